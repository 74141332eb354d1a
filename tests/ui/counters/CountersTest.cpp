/*
 * Tests the counters and bars that show changing numbers: a timed score value, a label that counts
 * up in steps, a bar clipped by a panel and a bar made of segments. The timed value is advanced by
 * hand through Update, while the scene components run on the frames of a test world. The fixtures
 * wire up the references that the components need, and the tests then compare texts, anchors and
 * positions with figures worked out from the inputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "support/TestWorld.h"
#include "ui/counters/BlurCounter.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/counters/UIUtil.h"
#include "ui/counters/VariableSegmentedProgress.h"

using namespace engine;
using game::UIUtil;

namespace {

TEST(TimedScoreUpdateTest, AnimatesFromTheShownValueAndRestartsOnEachRaise) {
    UIUtil::TimedIntScoreUpdate total(0.5f, 0);
    total.IncrementScore(100);
    total.Update(0.25f);
    EXPECT_EQ(total.GetCurrentValue(), 50);
    // The second raise adds to the target, not to the value shown: the target becomes 200, while
    // the animation restarts from 50. Half of the new half second gives 50 + 150 / 2 = 125.
    total.IncrementScore(100);
    total.Update(0.25f);
    EXPECT_EQ(total.GetCurrentValue(), 125) << "from 50 to 200 over a fresh half second";
    total.Update(0.3f);
    EXPECT_EQ(total.GetCurrentValue(), 200);
    EXPECT_TRUE(total.IsComplete());
}

TEST(TimedScoreUpdateTest, TruncatesTowardsZeroAndResetKeepsTheRemainingTime) {
    UIUtil::TimedIntScoreUpdate multiplier(3, 0);
    multiplier.SetCurrentScore(3);
    multiplier.IncrementScore(5);
    std::vector<int> shown;
    for (int frame = 0; frame < 4; ++frame) {
        multiplier.Update(0.8f);
        shown.push_back(multiplier.GetCurrentValue());
    }
    // Each update adds 0.8 s of a 3 s run. After 0.8 s the value is 3 + 5 * 0.267 = 4.33, shown as
    // 4; after 1.6 s it is 5.67, shown as 5. The fourth update passes the end at 3.2 s and stops
    // at 8.
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 7, 8})) << "3 + 5 * t, truncated";

    multiplier.IncrementScore(10);
    multiplier.Update(1);
    // Reset clears the score but not the timer. Only 2 of the 3 seconds have passed after the next
    // update, so the value is 0 and yet the count is not complete.
    multiplier.Reset();
    multiplier.Update(1);
    EXPECT_EQ(multiplier.GetCurrentValue(), 0);
    EXPECT_FALSE(multiplier.IsComplete());
}

class BlurCounterTest : public ::testing::Test {
protected:
    BlurCounterTest() {
        Ref<SceneObject> object = SceneObject::Create("Counter");
        counter = object->AddComponent<game::BlurCounter>().Get();
        primary = SceneObject::Create("Value", object)->AddComponent<Label>().Get();
        blur = SceneObject::Create("Blur", object)->AddComponent<Label>().Get();
        counter->m_PrimaryLabel = Ref<Label>(primary);
        counter->m_BlurLabels = {Ref<Label>(blur)};
        // A primary alpha other than 1 lets the tests tell a running count from one that has
        // ended.
        counter->m_AlphaCounting = 0.5f;
    }

    test::TestWorld world;
    game::BlurCounter* counter = nullptr;
    Label* primary = nullptr;
    Label* blur = nullptr;
};

TEST_F(BlurCounterTest, CountsInStepsAndCallsBackWhenDone) {
    int completions = 0;
    // The last argument caps the number of steps. A count of 30 stays below the cap of 50 and so
    // takes 30 steps of one, each 1.5 / 30 = 0.05 s. The first step is shown within the call,
    // which is why the label already reads 1.
    counter->CountUp(0, 30, 1.5f, [&] { ++completions; }, 50);
    EXPECT_EQ(primary->GetText(), "1");
    EXPECT_TRUE(blur->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(primary->GetAlpha(), 0.5f);
    std::vector<std::string> seen{primary->GetText()};
    // The count needs about 90 frames; the limit of 100 ends the loop if the callback never comes.
    for (int frame = 0; frame < 100 && completions == 0; ++frame) {
        world.Step();
        if (seen.back() != primary->GetText()) seen.push_back(primary->GetText());
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen.size(), 30u) << "one figure every 0.05 s";
    EXPECT_EQ(primary->GetText(), "30");
    EXPECT_FALSE(blur->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(primary->GetAlpha(), 1);
}

TEST_F(BlurCounterTest, ACountWithStepsShorterThanAFrameEndsOnTime) {
    int completions = 0;
    // 50 steps of 0.018 s, each a little longer than a frame of 1/60 s.
    counter->CountUp(0, 1000, 0.9f, [&] { ++completions; }, 50);
    int frames = 0;
    while (completions == 0 && frames < 200) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(completions, 1);
    // If each step waited for a whole number of frames, 0.018 s would round up to two frames and
    // the count would take 100. The time left over from one step has to carry into the next.
    EXPECT_NEAR(frames, 54, 1) << "0.9 s at 60 frames a second";
    EXPECT_EQ(primary->GetText(), "1,000");
}

TEST_F(BlurCounterTest, ACountWithNothingToDoCompletesAtOnce) {
    // An empty range and a falling one are treated alike: the target is shown and the callback
    // runs inside the call, with no frame stepped.
    for (auto [from, to] : {std::pair{0, 0}, std::pair{50, 20}}) {
        int completions = 0;
        counter->CountUp(from, to, 1, [&] { ++completions; }, 50);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(primary->GetText(), std::to_string(to));
        EXPECT_FALSE(counter->IsCounting());
    }
}

TEST_F(BlurCounterTest, InstantCompletionCallsBackOnlyWhenAsked) {
    int completions = 0;
    counter->CountUp(0, 1000, 2, [&] { ++completions; }, 50);
    counter->CompleteCountInstant(false);
    EXPECT_EQ(primary->GetText(), "1,000");
    EXPECT_EQ(completions, 0);
    // 200 frames are more than 3 s, longer than the 2 s count, so a task that was still alive
    // would have called back by now.
    world.Step(200);
    EXPECT_EQ(completions, 0) << "the count's task stopped";

    counter->CountUp(0, 1000, 2, [&] { ++completions; }, 50);
    counter->CompleteCountInstant(true);
    EXPECT_EQ(completions, 1);
}

TEST(BlurCounterErrorTest, ACountWithoutALabelOnlyLogs) {
    test::TestWorld world;
    game::BlurCounter& counter = world.Make<game::BlurCounter>();
    int completions = 0;
    counter.CountUp(0, 10, 1, [&] { ++completions; }, 50);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Unable to count value without a primary value label."));
    EXPECT_FALSE(counter.IsCounting());
    // The wait outlasts the 1 s asked for, which shows that a refused count drops its callback for
    // good instead of calling it late.
    world.Step(100);
    EXPECT_EQ(completions, 0);
}

class ClippedProgressBarTest : public ::testing::Test {
protected:
    ClippedProgressBarTest() {
        Ref<SceneObject> object = SceneObject::Create("Bar");
        Sprite& back = *object->AddComponent<Sprite>();
        back.SetDimensions(200, 20);
        Ref<SceneObject> clip = SceneObject::Create("Clip", object);
        panel = clip->AddComponent<Panel>().Get();
        // The object is switched off while the component is added, so the clipping panel is
        // already set when the bar is first enabled.
        object->SetActive(false);
        bar = object->AddComponent<game::ClippedProgressBar>().Get();
        bar->m_ClippingPanel = Ref<Panel>(panel);
        object->SetActive(true);
    }

    test::TestWorld world;
    game::ClippedProgressBar* bar = nullptr;
    Panel* panel = nullptr;
};

TEST_F(ClippedProgressBarTest, ClampsAndShowsAtTheNextFrame) {
    bar->SetValue(1.7f, 0);
    EXPECT_FALSE(bar->IsAnimating());
    world.Step();
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_EQ(panel->RightAnchor().absolute, 0);
    bar->value(0.25f);
    world.Step();
    // The right anchor moves inwards by the unfilled share of the width: (1 - 0.25) * 200 = 150,
    // negative because it is measured from the right edge.
    EXPECT_EQ(panel->RightAnchor().absolute, -150) << "three quarters of 200 units clipped";
}

TEST_F(ClippedProgressBarTest, AnAnimatedChangeStartsFromTheValueShown) {
    bar->SetValue(0.4f, 0);
    world.Step();
    // No frame runs between this call and the next, so the 0 is never drawn. The animation must
    // start from the 0.4 on screen: halfway to 0.5 is 0.45, whereas a start from 0 would give
    // 0.25.
    bar->SetValue(0, 0);
    bar->SetValue(0.5f, 1.5f);
    EXPECT_TRUE(bar->IsAnimating());
    world.StepSeconds(0.75f);
    EXPECT_NEAR(bar->value(), 0.45f, 0.02f) << "halfway from 0.4, not from 0";
    bar->ForceAnimationEnd();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

class SegmentedProgressTest : public ::testing::Test {
protected:
    SegmentedProgressTest() {
        Ref<SceneObject> root = SceneObject::Create("Bar");
        Sprite& area = *root->AddComponent<Sprite>();
        area.SetDimensions(20, 100);
        Ref<SceneObject> segment = SceneObject::Create("Segment", root);
        segment->AddComponent<Sprite>();
        Ref<SceneObject> divider = SceneObject::Create("Divider", root);
        segments = SceneObject::Create("Segments", root);
        dividers = SceneObject::Create("Dividers", root);
        bar = root->AddComponent<game::VariableSegmentedProgress>().Get();
        bar->m_SegmentTemplate = segment;
        bar->m_DividerTemplate = divider;
        bar->m_SegmentGroup = Ref<Transform>(&segments->GetTransform());
        bar->m_DividerGroup = Ref<Transform>(&dividers->GetTransform());
        bar->m_Widget = Ref<Widget>(&area);
        // The padding and the 100-unit height of the area sprite together fix the layout figures
        // that the tests expect.
        bar->m_SegmentPadding = 4;
    }

    test::TestWorld world;
    game::VariableSegmentedProgress* bar = nullptr;
    Ref<SceneObject> segments;
    Ref<SceneObject> dividers;
};

TEST_F(SegmentedProgressTest, LaysOutSegmentsAndDividersOverTheHeight) {
    bar->SegmentCount(3);
    ASSERT_EQ(segments->GetChildCount(), 3u);
    ASSERT_EQ(dividers->GetChildCount(), 2u);
    // Segment positions are 33 apart and each segment is 31 tall, which leaves 2 units between
    // neighbours. A divider stands midway between two segments: (-33.5 - 0.5) / 2 = -17 and (-0.5
    // + 32.5) / 2 = 16. There is always one divider fewer than there are segments.
    const float segmentY[] = {-33.5f, -0.5f, 32.5f};
    for (size_t i = 0; i < 3; ++i) {
        SceneObject& segment = segments->GetChild(i);
        EXPECT_EQ(segment.GetName(), "Segment_" + std::to_string(i));
        EXPECT_FLOAT_EQ(segment.GetTransform().GetLocalPosition().y, segmentY[i]);
        EXPECT_EQ(segment.FindComponent<Sprite>()->GetHeight(), 31);
    }
    EXPECT_FLOAT_EQ(dividers->GetChild(0).GetTransform().GetLocalPosition().y, -17);
    EXPECT_FLOAT_EQ(dividers->GetChild(1).GetTransform().GetLocalPosition().y, 16);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Log, "Segment count does not match current state Count(3)"));
}

TEST_F(SegmentedProgressTest, ClampsCountAndValueAndLightsTheFirstSegments) {
    bar->SegmentCount(0);
    EXPECT_EQ(bar->SegmentCount(), 1);
    bar->SegmentCount(5);
    // The value is limited by the current segment count, so the count has to be set first.
    bar->Value(7);
    EXPECT_EQ(bar->Value(), 5);
    bar->Value(2);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(segments->GetChild(i).IsActiveSelf(), i < 2) << i;
    // The next segment is the first unlit one. With a value of 2, children 0 and 1 are lit and the
    // location is that of child 2.
    EXPECT_EQ(bar->GetNextSegmentWorldLocation(), segments->GetChild(2).GetTransform().GetPosition());
}

}  // namespace
