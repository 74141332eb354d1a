// The scroll view's over-allowance, the looping carousel's copies and centring, the grid's rise into place, and
// the click that sounds as a list travels.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/UISystem.h"
#include "run/audio/AudioPoolClip.h"
#include "run/audio/AudioPoolManager.h"
#include "run/audio/AudioPoolRandomClip.h"
#include "ui/UIFixture.h"
#include "ui/lists/BKGrid.h"
#include "ui/lists/BKGridWrap.h"
#include "ui/lists/BKScrollView.h"
#include "ui/lists/ListShaping.h"

namespace {

using game::BKGrid;
using game::BKGridWrap;
using game::BKScrollView;

/// A clipped panel of 200 x 200 units with a scroll view, and a content object under it.
class ListsTest : public test::UIFixture {
protected:
    // The clip region is centred on the panel's origin, so its edges lie at -100 and 100 on both
    // axes, and with no softness no faded border enters the tests' sums.
    ListsTest() {
        view = MakePanel("List", 5);
        engine::Panel& panel = *view->GetComponent<engine::Panel>();
        panel.SetClipping(engine::Clipping::SoftClip);
        panel.SetBaseClipRegion({0, 0, 200, 200});
        panel.SetClipSoftness({0, 0});
        // The scroll view sits on the panel's own object, so scrolling moves `view` itself; the
        // tests read the scroll position from its transform.
        scroll = view->AddComponent<BKScrollView>().Get();
        content = engine::SceneObject::Create("Content", view);
    }

    engine::Ref<engine::SceneObject> view;
    // Borrowed from the component on `view`, so it is good only while that object lives.
    BKScrollView* scroll = nullptr;
    engine::Ref<engine::SceneObject> content;
};

TEST_F(ListsTest, ContentMayRestWithinTheOverAllowanceAndSpringsBackToItsEdge) {
    scroll->m_BoundsOverAllowance = 20;
    MakeSprite("Wide", content, {0, 0}, {400, 200});
    // The bounds must be measured anew after each change to the content or its place, or the next
    // check would work from the old ones.
    scroll->InvalidateBounds();
    // The content's left edge at -200; the clip's at -100. A move of 115 opens a gap of 15 at the left.
    scroll->MoveRelative({115, 0, 0});
    scroll->InvalidateBounds();
    EXPECT_FALSE(scroll->RestrictWithinBounds(true)) << "a gap of 15 is within the allowance";
    // The moves now add up to 130, so the content's left edge is at -70 and the gap is 30, 10 more
    // than allowed. The panel goes back by those 10, from 130 to 120. No step of the world
    // follows, so the whole correction must happen inside the call.
    scroll->MoveRelative({15, 0, 0});
    scroll->InvalidateBounds();
    EXPECT_TRUE(scroll->RestrictWithinBounds(true));
    EXPECT_NEAR(view->GetTransform().GetLocalPosition().x, 120, 0.01f) << "back to a gap of 20, not to the edge";
}

TEST_F(ListsTest, LegacyAxisWeightsBecomeTheMovementOnlyWhenGiven) {
    auto made = [this](glm::vec3 scale, engine::ScrollMovement movement) {
        auto object = MakePanel("Legacy", 0);
        // The object is inactive while the component is added and both values are set, so the view
        // first becomes active with the movement and the weights already in place.
        object->SetActive(false);
        BKScrollView& legacy = *object->AddComponent<BKScrollView>();
        legacy.SetMovement(movement);
        legacy.scale = scale;
        object->SetActive(true);
        return legacy.GetMovement();
    };
    // Weights of 0 across and 1 down replace the Horizontal that was set, and a weight on both
    // axes frees both. All zeros count as not given, so the last case keeps its Vertical.
    EXPECT_EQ(made({0, 1, 0}, engine::ScrollMovement::Horizontal), engine::ScrollMovement::Vertical);
    EXPECT_EQ(made({1, 1, 0}, engine::ScrollMovement::Horizontal), engine::ScrollMovement::Unrestricted);
    EXPECT_EQ(made({0, 0, 0}, engine::ScrollMovement::Vertical), engine::ScrollMovement::Vertical)
        << "an authored movement stays";
}

TEST_F(ListsTest, ACarouselWithTooFewItemsCopiesThemAndCentresOnTheFirstOfAName) {
    // The carousel centres through this component, and the test reads the result back from it.
    content->AddComponent<engine::CenterOnChild>();
    BKGridWrap& carousel = *content->AddComponent<BKGridWrap>();
    carousel.SetItemSize(100);
    for (std::string_view name : {"Character_490", "Character_491"}) MakeSprite(name, content, {0, 0}, {80, 80});
    // Two items cannot fill three places, so the pair is copied once: four children, while
    // ItemCount() still counts the two originals.
    carousel.m_OnScreenItems = 3;
    carousel.Init();
    EXPECT_EQ(content->GetChildren().size(), 4u);
    EXPECT_EQ(carousel.ItemCount(), 2);

    carousel.CenterOnChild(std::string_view("Character_491"));
    engine::SceneObject* centred = carousel.CenterOnChildComponent()->GetCenteredObject();
    ASSERT_NE(centred, nullptr);
    // A copy carries the name of its item, so two children answer to this one. The originals come
    // first among the children, which puts the wanted one at index 1.
    EXPECT_EQ(centred, content->GetChildren()[1]) << "the item itself, not its copy";
    carousel.CenterOnChild(std::string_view("Character_999"));
    EXPECT_EQ(carousel.CenterOnChildComponent()->GetCenteredObject(), centred) << "no such child: nothing";
}

TEST_F(ListsTest, ACarouselsCopiesCarryOnTheRowSoTheLoopMeetsEachItemInTurn) {
    // Laid out as the wardrobe lays its tiles: rightwards for a horizontal wheel, downwards for a vertical one.
    for (const auto movement : {engine::ScrollMovement::Horizontal, engine::ScrollMovement::Vertical}) {
        const bool across = movement == engine::ScrollMovement::Horizontal;
        SCOPED_TRACE(across ? "horizontal" : "vertical");
        // The carousel is never told its axis directly, so the scroll view's movement has to be
        // set before Init().
        scroll->SetMovement(movement);
        engine::Ref<engine::SceneObject> row = engine::SceneObject::Create("Row", view);
        row->AddComponent<engine::CenterOnChild>();
        BKGridWrap& carousel = *row->AddComponent<BKGridWrap>();
        carousel.SetItemSize(100);
        // Three items fall short of five places, so one set of copies makes six tiles.
        carousel.m_OnScreenItems = 5;
        float offset = 0;
        for (std::string_view name : {"A", "B", "C"}) {
            // A, B and C stand at 0, 100 and 200, one item size apart. Downwards means negative y,
            // so the vertical row runs 0, -100, -200.
            MakeSprite(name, row, across ? glm::vec2(offset, 0) : glm::vec2(0, -offset), {80, 80});
            offset += 100;
        }
        carousel.Init();
        const auto& ordered = carousel.GetOrderedChildren();
        std::string names;
        for (const auto& child : ordered) names += child->GetName();
        // If each copy were sorted next to its item, the names would read AABBCC and the loop
        // would show the same tile twice running.
        EXPECT_EQ(names, "ABCABC") << "no copy stands beside its own item";
        // The row goes at once, not at a later step, so the second pass starts with no tiles of
        // the first under the view. `ordered` belongs to the carousel and must not be used after
        // this.
        engine::SceneObject::DestroyImmediate(row);
    }
}

TEST_F(ListsTest, AddingAnItemLiftsTheWholeListFromOneContentHeightBelow) {
    BKGrid& grid = *content->AddComponent<BKGrid>();
    grid.m_Curve = engine::AnimationCurve{{0, 1}, {1, 1}};  // shapes nothing, so the content keeps its size
    grid.m_AlphaCurve = grid.m_Curve;
    MakeSprite("Row", content, {0, 0}, {180, 60});
    // Without this wait the resting place below would be read while the list was still moving.
    world.StepSeconds(2);  // the first rise
    MakeSprite("Row 2", content, {0, -70}, {180, 60});
    scroll->InvalidateBounds();
    // Both values are taken before the next step, in which the grid answers the new row by
    // shifting the view.
    const float resting = view->GetTransform().GetLocalPosition().y;
    const float height = scroll->GetBounds().Size().y;
    // The first row spans 30 to -30 and the second, centred at -70, spans -40 to -100, so together
    // they reach from 30 to -100.
    EXPECT_NEAR(height, 130, 1.0f);
    world.Step();
    EXPECT_NEAR(view->GetTransform().GetLocalPosition().y, resting - height, 1.0f);
    engine::SpringPanel* spring = view->GetComponent<engine::SpringPanel>().Get();
    ASSERT_NE(spring, nullptr);
    // The spring aims at the place where the list lay before, so the drop by one height is undone
    // as it runs.
    EXPECT_NEAR(spring->GetTarget().y, resting, 0.01f);
}

TEST_F(ListsTest, AClickSoundsForEveryTenthOfAUnitAtMostOnceAFrame) {
    auto pool = engine::SceneObject::Create("Sound Pool", scene)->AddComponent<game::AudioPoolManager>();
    world.Step();
    game::AudioPoolRandomClip sounds;
    game::AudioPoolClip click;
    // Ten samples at 44100 a second last about a quarter of a millisecond, so half a second is
    // ample for every click to end.
    click.m_Clip = std::make_shared<engine::AudioClip>("Click", std::vector<int16_t>(10), 1, 44100);
    sounds.m_Clips = {click};
    // Returns how many clicks a run of frames sets off. `clicker` and `last` carry the travel from
    // one frame to the next and start afresh in each run, and the position passed in is the total
    // so far, not the frame's own share.
    const auto travel = [&](float perFrame, int frames) {
        world.StepSeconds(0.5f);  // every earlier click has ended
        float clicker = 0;
        glm::vec3 last{0};
        for (int i = 1; i <= frames; ++i) {
            game::ListShaping::Click(clicker, last, {perFrame * static_cast<float>(i), 0, 0}, 0, &sounds);
        }
        // The world does not step during the loop, so no click has had time to end and the playing
        // sources are the clicks of this run.
        return std::ranges::count_if(pool->Sources(), [](const auto& source) { return source->IsPlaying(); });
    };
    // Ten frames of 0.05 cover half a unit, yet give four clicks and not five. At 1.0 a frame each
    // one crosses ten tenths but still sounds once, so ten frames give ten clicks and not a
    // hundred.
    EXPECT_EQ(travel(0.05f, 10), 4) << "every second frame, once the first tenth is past";
    EXPECT_EQ(travel(1.0f, 10), 10) << "a fast fling: one a frame";
}

}  // namespace
