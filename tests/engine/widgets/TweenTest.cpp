/*
 * Plays tweens in the fixture's world and checks where they end, when they stop and when their
 * finish handlers run. Tests build a move with `MakeMove`, advance it with `StepSeconds`, then
 * read the object's local x and the `finished` count. Nothing calls play on a new tween: it is
 * enabled from creation and starts with the first step, so delay, style and time scale are set
 * before stepping. A small subclass at the end records the factor that reaches `OnUpdate`.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Tween.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenColor.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenRotation.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class TweenTest : public test::WidgetFixture {
protected:
    // Moves along x from 0 to 100, so `X` reads as percent of the way. The handler counts into the
    // fixture's one `finished`, shared by all tweens made here.
    TweenPosition& MakeMove(float duration = 1) {
        TweenPosition& tween = Make<TweenPosition>("Mover");
        tween.from = glm::vec3(0);
        tween.to = glm::vec3(100, 0, 0);
        tween.SetDuration(duration);
        tween.AddOnFinished([this] { ++finished; });
        return tween;
    }
    float X(const Tween& tween) const { return tween.GetTransform().GetLocalPosition().x; }

    int finished = 0;
};

TEST_F(TweenTest, PlaysToItsEndOnceThenDisablesItselfAndKeepsItsHandlers) {
    TweenPosition& tween = MakeMove(0.5f);
    world.StepSeconds(0.25f);
    // 0.25 s of 0.5 s is 50; the tolerance of 4 units is 0.02 s of play.
    EXPECT_NEAR(X(tween), 50, 4);
    EXPECT_TRUE(tween.IsEnabled());
    world.StepSeconds(0.5f);
    // 0.75 s have passed for a 0.5 s move, so an exact 100 also shows that it stops at its end
    // without overshooting.
    EXPECT_FLOAT_EQ(X(tween), 100);
    EXPECT_FALSE(tween.IsEnabled());
    EXPECT_EQ(finished, 1);

    // Back the other way: the same handler fires again at the start.
    tween.PlayReverse();
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(X(tween), 0);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(tween.GetDirection(), TweenDirection::Reverse);
}

TEST_F(TweenTest, PlayKeepsProgressAndResetIsRelativeToTheDirection) {
    TweenPosition& tween = MakeMove(1);
    world.StepSeconds(0.5f);
    tween.PlayReverse();
    EXPECT_NEAR(tween.GetFactor(), 0.5f, 0.05f) << "play sets the direction and keeps the progress";

    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(tween.GetFactor(), 1) << "the beginning of a reversed tween is its end";
    tween.PlayForward();
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(tween.GetFactor(), 0);
}

TEST_F(TweenTest, DisablingRunsNoHandlerAndDelayWaits) {
    TweenPosition& tween = MakeMove(0.2f);
    tween.SetDelay(0.5f);
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(X(tween), 0) << "still in its delay";
    tween.SetEnabled(false);
    // Delay and move together take 0.7 s, so a tween still running would have finished within this
    // second.
    world.StepSeconds(1);
    EXPECT_EQ(finished, 0);

    tween.PlayForward();
    world.StepSeconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
    TweenPosition& unscaled = MakeMove(0.5f);
    // Made without `MakeMove`, so it has no handler and sets its own target and duration.
    TweenPosition& scaled = Make<TweenPosition>("Scaled");
    scaled.to = glm::vec3(100, 0, 0);
    scaled.SetDuration(0.5f);
    scaled.SetIgnoreTimeScale(false);
    world->SetTimeScale(0);
    world.StepSeconds(1);
    // `MakeMove` leaves the time scale setting alone, so this also pins the default: a tween
    // ignores the time scale.
    EXPECT_FLOAT_EQ(X(unscaled), 100);
    EXPECT_FLOAT_EQ(X(scaled), 0);
}

TEST_F(TweenTest, LoopAndPingPongNeverFinish) {
    TweenPosition& loop = MakeMove(0.5f);
    loop.SetStyle(TweenStyle::Loop);
    TweenPosition& pingPong = MakeMove(0.5f);
    pingPong.SetStyle(TweenStyle::PingPong);
    // One and a half durations: the loop is halfway through its second pass, the ping-pong halfway
    // back. Both read 50, so only the direction tells them apart.
    world.StepSeconds(0.75f);
    EXPECT_NEAR(X(loop), 50, 4);
    EXPECT_NEAR(X(pingPong), 50, 4);
    EXPECT_EQ(pingPong.GetDirection(), TweenDirection::Reverse);
    world.StepSeconds(2);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(loop.IsEnabled());
}

TEST_F(TweenTest, PlayingOnAnInactiveObjectIsAllowedAndRunsOnceActive) {
    TweenPosition& tween = MakeMove(0.1f);
    tween.SetEnabled(false);
    // `Make` puts the tween's object under the panel, so this makes it inactive through its
    // parent.
    panelObject->SetActive(false);
    tween.PlayForward();
    EXPECT_TRUE(tween.IsEnabled());
    world.StepSeconds(0.5f);
    EXPECT_EQ(finished, 0);
    panelObject->SetActive(true);
    world.StepSeconds(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, EachKindAnimatesItsValueAndFinishingNamesTheCurrentTween) {
    Sprite& sprite = Make<Sprite>("Sprite");
    SceneObject& object = sprite.GetSceneObject();
    TweenAlpha::Begin(object, 0.2f, 0.25f);
    TweenColor::Begin(object, 0.2f, {1, 0, 0, 1});
    TweenScale::Begin(object, 0.2f, glm::vec3(2));
    TweenRotation::Begin(object, 0.2f, {0, 0, 90});
    Tween* current = nullptr;
    TweenPosition& move = TweenPosition::Begin(object, 0.2f, {10, 20, 0});
    move.AddOnFinished([&current] { current = Tween::Current(); });
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sprite.GetColour().x, 1);
    EXPECT_FLOAT_EQ(sprite.GetColour().y, 0);
    EXPECT_EQ(sprite.GetTransform().GetLocalScale(), glm::vec3(2));
    EXPECT_NEAR(glm::degrees(glm::angle(sprite.GetTransform().GetLocalRotation())), 90, 0.01f);
    EXPECT_EQ(sprite.GetTransform().GetLocalPosition(), glm::vec3(10, 20, 0));
    EXPECT_EQ(current, &move);
    // `Current` names a tween only while its handlers run.
    EXPECT_EQ(Tween::Current(), nullptr);
}

// A tween of the game's own: the family is open.
class TweenCounter final : public Tween {
    DESCRIBED(TweenCounter);

public:
    // Starts outside 0 to 1, so a missing update can't pass for a factor.
    float last = -1;

protected:
    void OnUpdate(float factor, bool) override { last = factor; }
};
DESCRIBE(TweenCounter, Tween) {}

TEST_F(TweenTest, SubclassesGetTheShapedFactor) {
    TweenCounter& counter = Make<TweenCounter>("Counter");
    counter.SetDuration(1);
    counter.SetMethod(TweenMethod::EaseIn);
    world.StepSeconds(0.5f);
    // At half time the ease gives 1 - sin(45°), about 0.29, where a linear tween would give 0.5.
    EXPECT_GT(counter.last, 0.2f);
    EXPECT_LT(counter.last, 0.4f) << "ease-in is slow at first";
    counter.SetCurve(AnimationCurve::Linear(0, 0, 0.5f, 1));
    counter.Sample(0.25f, false);
    // The ease turns 0.25 into about 0.076 and the curve doubles it to 0.152. The curve first
    // would give 0.5, then about 0.29.
    EXPECT_NEAR(counter.last, (1 - std::sin(0.5f * glm::pi<float>() * 0.75f)) * 2, 1e-4f) << "the curve after the ease";
}

}  // namespace
