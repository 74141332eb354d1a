/*
 * Runs the builder's present step over two asset pools, one with two free rocks and one with no
 * trees. The task is driven by hand, with a world step after each yield, as a game loop would do.
 * The component on the rock records what it sees during the calls, and the test reads those
 * records once the task has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/YieldTimer.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/ThemePoolGroup.h"
#include "support/TestWorld.h"
#include "track/builder/ILoadPresentMessages.h"
#include "track/builder/TrackBuilder.h"

namespace {

/// Counts the present calls and where it stood when shown.
class Presentable : public engine::Component, public game::ILoadPresentMessages {
    DESCRIBED(Presentable);

public:
    void OnWillPresentForLoad() override {
        ++m_Will;
        // Position and active state are captured during the call, because the asset is inactive
        // again by the time the test can look.
        m_ShownAt = GetTransform().GetPosition();
        m_ShownActive = GetSceneObject().IsActiveInHierarchy();
    }
    void OnDidPresentForLoad() override { ++m_Did; }

    int m_Will = 0;
    int m_Did = 0;
    bool m_ShownActive = false;
    engine::Vector3 m_ShownAt{0};
};

DESCRIBE(Presentable, engine::Component) {}

game::AssetPool& FilledPool(game::TrackAssetPoolGroup& group, engine::SceneObject& reference, const char* path,
                            int count) {
    game::AssetPool& pool = group.AddAssetPool(reference, path, count);
    // Each call does one step of filling and returns false when nothing is left, so the pool is at
    // its full count on return.
    while (pool.UpdateInstanceCountNextStep()) {
    }
    return pool;
}

TEST(TrackBuilder, PresentsEveryFreePooledAssetForAFrameAndPutsItBack) {
    test::TestWorld world;
    game::TrackBuilder& builder = world.Make<game::TrackBuilder>("Builder");
    game::ThemePoolGroup& assets = world.Make<game::ThemePoolGroup>("Layer Asset Pools");
    builder.layerAssetPools = engine::Ref<game::ThemePoolGroup>(&assets);
    engine::Ref<engine::SceneObject> rock = engine::SceneObject::Create("Rock");
    // Added before the pool is filled from this object, as each pooled rock is expected to carry
    // its own counter.
    rock->AddComponent<Presentable>();
    engine::Ref<engine::SceneObject> tree = engine::SceneObject::Create("Tree");
    game::TrackAssetPoolGroup& day = assets.CreatePoolGroup("Day");
    game::AssetPool& rocks = FilledPool(day, *rock, "Models/Rock.template", 2);
    game::AssetPool& trees = FilledPool(day, *tree, "Models/Tree.template", 0);  // nothing free: shows nothing

    std::vector<float> progress;
    engine::Task present = builder.InitialisePoolObjects(
        engine::Vector3(0, 0, 20), true, engine::YieldTimer::NeverYield(), [&](float p) { progress.push_back(p); });
    int frames = 0;
    // The last MoveNext returns false and is not counted, so frames equals the number of yields.
    while (present.MoveNext()) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 2);  // one frame per pool when everything is shown to the camera
    // Two pools give 1/2 and 2/2, and a closing 1 follows. The empty pool still counts towards the
    // total.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1, 1}));
    EXPECT_EQ(rocks.freeInstances(), 2);
    EXPECT_EQ(trees.freeInstances(), 0);
    for (const auto& token : rocks.allAssets()) {
        const Presentable& shown = *token->assetSceneObject()->FindComponent<Presentable>();
        // Exactly one call of each kind per rock: none is skipped and none is shown twice.
        EXPECT_EQ(shown.m_Will, 1);
        EXPECT_EQ(shown.m_Did, 1);
        EXPECT_TRUE(shown.m_ShownActive);
        EXPECT_EQ(shown.m_ShownAt, engine::Vector3(0, 0, 20));
        EXPECT_FALSE(token->assetSceneObject()->IsActiveInHierarchy());
    }
}

}  // namespace
