/*
 * Drives the layer browsing and bulk editing tools with real child objects and checks both the
 * state they leave and the lines they log. Apart from the coin curve test, the tests start from a
 * Shelf, whose children are the layers, and set the helper's public fields as inputs before
 * calling a tool. Browsing and searching share one index, which must agree with the child that is
 * shown. The bulk tools walk the layers instead and report through the world's log.
 */
#include "track/layer/LayerDevelopmentHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/TestWorld.h"
#include "track/layer/TrackLayer.h"
#include "trackobjects/jumppath/JumpPathData.h"
#include "trackobjects/placeholder/PlaceholderPickupData.h"

namespace {

using game::LayerDevelopmentHelper;

/// A helper over layer templates with these difficulties, named "Layer 0", "Layer 1"...
struct Shelf {
    // Children are created in the order of the vector, so a position in it is the child index and
    // also the number in the name. An empty vector gives a helper with no layers.
    explicit Shelf(const std::vector<float>& difficulties) {
        helper = &world.Make<LayerDevelopmentHelper>("Layers");
        for (size_t i = 0; i < difficulties.size(); ++i) {
            engine::Ref<engine::SceneObject> child = engine::SceneObject::Create(
                "Layer " + std::to_string(i), engine::Ref<engine::SceneObject>(&helper->GetSceneObject()));
            child->AddComponent<game::TrackLayer>()->difficultyRating = difficulties[i];
        }
    }
    bool Shown(int child) const { return helper->GetSceneObject().GetChildren()[child]->IsActiveSelf(); }

    test::TestWorld world;
    // Set in the constructor body, once world exists to make the helper in. The Shelf has to
    // outlive each use of this pointer.
    LayerDevelopmentHelper* helper = nullptr;
};

TEST(LayerDevelopmentHelper, CyclesWrapAtBothEnds) {
    Shelf shelf({1, 2, 1, 3});
    shelf.helper->index = 3;
    shelf.helper->CycleNext();
    EXPECT_EQ(shelf.helper->index, 0);
    EXPECT_TRUE(shelf.Shown(0));
    EXPECT_FALSE(shelf.Shown(3));
    EXPECT_EQ(shelf.helper->currentName, "Layer 0");
    shelf.helper->CyclePrevious();
    EXPECT_EQ(shelf.helper->index, 3);
    EXPECT_FLOAT_EQ(shelf.helper->currentDifficulty, 3);
    EXPECT_EQ(shelf.helper->GetCurrent(),
              shelf.helper->GetSceneObject().GetChildren()[3]->FindComponent<game::TrackLayer>());
    // With four children the last valid index is 3. One past it must give null, not a read beyond
    // the child list.
    shelf.helper->index = 4;
    EXPECT_EQ(shelf.helper->GetCurrent(), nullptr);
}

TEST(LayerDevelopmentHelper, SearchesSelectTheFirstMatchAndCountThemAll) {
    struct Case {
        int from;
        bool forwards;
        float difficulty;
        int selected;
        int count;
    };
    // A search starts beside the current child and wraps, while the count covers the whole shelf.
    // From 0 forwards, difficulty 1 selects child 2, yet the count is 2 because child 0 matches as
    // well. From 1 backwards, difficulty 3 passes child 0 and wraps to child 3. Difficulty 5
    // matches nothing, so the index stays at 0.
    for (const Case c :
         {Case{0, true, 1, 2, 2}, Case{3, false, 1, 2, 2}, Case{1, false, 3, 3, 1}, Case{0, true, 5, 0, 0}}) {
        // A new shelf for each case keeps the index and count of one search out of the next.
        Shelf shelf({1, 2, 1, 3});
        shelf.helper->index = c.from;
        shelf.helper->searchDifficulty = c.difficulty;
        c.forwards ? shelf.helper->CylcleDifficultyNext() : shelf.helper->CylcleDifficultyPrevious();
        EXPECT_EQ(shelf.helper->index, c.selected) << c.from << " " << c.difficulty;
        EXPECT_EQ(shelf.helper->searchCount, c.count) << c.from << " " << c.difficulty;
    }

    // Backwards never comes back to the shown child: from child 1 the only match is child 0.
    Shelf names({0, 0, 0});
    names.helper->index = 1;
    names.helper->searchName = "Layer 0";
    names.helper->CycleNamePrevious();
    EXPECT_EQ(names.helper->index, 0);
    EXPECT_TRUE(names.Shown(0));
    names.helper->searchName.clear();  // matches nothing
    names.helper->CycleNameNext();
    EXPECT_EQ(names.helper->searchCount, 0);
    EXPECT_EQ(names.helper->index, 0);
}

TEST(LayerDevelopmentHelper, CoinPathOffsetsSnapToLanesAndHalves) {
    test::TestWorld world;
    const float inf = std::numeric_limits<float>::infinity();
    const engine::AnimationCurve curve{{0, 0.1f, 1, 2},  {1, 1.4f, 0, 0},  {2, 2.95f, 0, 0},
                                       {3, -1.6f, 0, 0}, {4, -3.1f, 0, 0}, {5, 0.75f, inf, -inf}};
    int32_t snapped = 0;
    // The first five values lie within the tolerance of 0.2 from a lane or a half: 1.4 goes to 1.5
    // and -3.1 to -3. The last, 0.75, is too far from both 0 and 1.5; it becomes 0, is logged and
    // is left out of the snapped count, hence 5 and not 6.
    const engine::AnimationCurve clean = LayerDevelopmentHelper::SnapCoinPathCurve(curve, 0.2f, snapped);
    ASSERT_EQ(clean.Length(), 6);
    const float expected[] = {0, 1.5f, 3, -1.5f, -3, 0};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(clean[i].value, expected[i]) << i;
    EXPECT_EQ(snapped, 5);
    // The first key went in with tangents 1 and 2 and comes out with both signs turned.
    EXPECT_FLOAT_EQ(clean[0].inTangent, -1);
    EXPECT_FLOAT_EQ(clean[0].outTangent, -2);
    EXPECT_EQ(clean[5].inTangent, inf);  // a step stays a step
    EXPECT_EQ(clean[5].outTangent, -inf);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "FOUND INCORRECT KEY VAlUE!!!!!!...5...0.75"));
}

TEST(LayerDevelopmentHelper, TheRetiredShadowToolRefusesWhileLayersArePresent) {
    Shelf shelf({1});
    shelf.helper->shadowCount = 3;
    EXPECT_THROW(shelf.helper->ApplyShadowChanges(), std::runtime_error);
    // The count is reset even though the call throws, so a refused run leaves no old count behind.
    EXPECT_EQ(shelf.helper->shadowCount, 0);

    Shelf empty({});
    empty.helper->ApplyShadowChanges();
    EXPECT_TRUE(empty.world.Log().Contains(engine::LogLevel::Log, "[TrackBuilder] No changes were made."));
}

TEST(LayerDevelopmentHelper, PickupPlaceholdersLoseTheFirstEntryOfTheNamedModel) {
    Shelf shelf({1, 2});
    const auto child = [&](int i) {
        return engine::Ref<engine::SceneObject>(shelf.helper->GetSceneObject().GetChildren()[i]);
    };
    // A slot deep inside the first layer, hidden, and a jump arc; the second layer never names the model.
    engine::Ref<engine::SceneObject> group = engine::SceneObject::Create("Group", child(0));
    // A search that skipped inactive objects would miss the slot below, and the count of 2 would
    // drop to 1.
    group->SetActive(false);
    auto& slot = *engine::SceneObject::Create("Slot", group)->AddComponent<game::PlaceholderPickupData>();
    slot.validPickupModels = {"Coin", "Magnet", "Coin", "Magnet"};
    auto& jump = *engine::SceneObject::Create("Jump", child(0))->AddComponent<game::JumpPathData>();
    jump.placeholderPickups = {"Magnet"};
    auto& other = *engine::SceneObject::Create("Slot", child(1))->AddComponent<game::PlaceholderPickupData>();
    other.validPickupModels = {"Gem"};

    shelf.helper->EditPickPlaceholders();  // no model named: nothing goes
    EXPECT_EQ(slot.validPickupModels.size(), 4u);
    EXPECT_TRUE(shelf.world.Log().Contains(engine::LogLevel::Log, "[TrackBuilder] Found: 0 Objects"));

    shelf.helper->pickupName = "Magnet";
    shelf.helper->EditPickPlaceholders();
    // One entry goes per object and run: the Magnet at position 1 is removed, the one at the end
    // stays, and the order of the rest is kept.
    EXPECT_EQ(slot.validPickupModels, (std::vector<std::string>{"Coin", "Coin", "Magnet"}));
    EXPECT_TRUE(jump.placeholderPickups.empty());
    EXPECT_EQ(other.validPickupModels, std::vector<std::string>{"Gem"});
    EXPECT_TRUE(shelf.world.Log().Contains(engine::LogLevel::Log, "Layer: Layer 0"));
    // The slot and the jump arc make 2. The Gem slot was visited without a change and does not
    // count.
    EXPECT_TRUE(shelf.world.Log().Contains(engine::LogLevel::Log, "[TrackBuilder] Found: 2 Objects"));
    EXPECT_TRUE(shelf.helper->applyVisuals);
}

}  // namespace
