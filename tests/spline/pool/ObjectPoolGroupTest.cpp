/*
 * Checks a group that keeps one asset pool per type and grows or shrinks all of them in a task
 * that can pause. One test follows the whole life of such a group: adding pools, building them
 * with pauses, emptying them without a pause, and destroying them with their holders.
 */
#include "spline/pool/ObjectPoolGroup.h"

#include <stdexcept>

#include "core/CoreTest.h"
#include "engine/time/YieldTimer.h"

namespace {

using engine::Ref;
using engine::SceneObject;

class CoinView : public engine::Component {
    DESCRIBED(CoinView);
};
DESCRIBE(CoinView, engine::Component) {}

class RockView : public engine::Component {
    DESCRIBED(RockView);
};
DESCRIBE(RockView, engine::Component) {}

using ObjectPoolGroupTest = test::CoreTest;

TEST_F(ObjectPoolGroupTest, PoolsByTypeGrowAndShrinkPausingOnlyBetweenPools) {
    auto& group = world.Make<game::ObjectPoolGroup>("Layer Object Pools");
    Ref<SceneObject> coin = SceneObject::Create("CoinView");
    Ref<SceneObject> rock = SceneObject::Create("RockView");
    game::AssetPool& coins = group.AddAssetPool(CoinView::StaticType(), *coin->AddComponent<CoinView>(), 3);
    group.AddAssetPool(RockView::StaticType(), *rock->AddComponent<RockView>(), 1);
    // A type can have one pool only, so a second one is refused even with a different kind of
    // reference.
    EXPECT_THROW(group.AddAssetPool(CoinView::StaticType(), *coin, 1), std::invalid_argument);
    EXPECT_EQ(coins.parentTransform()->GetSceneObject().GetName(), "CoinView");

    std::vector<float> reported;
    engine::Task task =
        group.UpdateInstanceCounts(engine::YieldTimer::AlwaysYield(), [&reported](float p) { reported.push_back(p); });
    int pauses = 0;
    while (task.MoveNext()) ++pauses;
    // Four instances are built in all, 3 and 1, but even a timer that asks for a pause every time
    // gets one per pool and not one per instance.
    EXPECT_EQ(pauses, 2) << "one pause after each pool";
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.5f}));
    game::AssetPool* found = nullptr;
    ASSERT_TRUE(group.TryGetValue(CoinView::StaticType(), found));
    EXPECT_EQ(found->actualInstances(), 3);
    EXPECT_NE(found->allAssets()[0]->GetAsset<CoinView>(), nullptr);

    group.ResetAllTargetInstances();
    // The targets are 0 now, so the same update that built the instances removes them. An empty
    // progress callback is accepted.
    task = group.UpdateInstanceCounts(engine::YieldTimer::NeverYield(), {});
    EXPECT_FALSE(task.MoveNext()) << "never yields: done in one step";
    EXPECT_EQ(found->actualInstances(), 0);
    EXPECT_TRUE(group.HasAssetPool(CoinView::StaticType())) << "pools are never removed here";

    // The holder is referenced before the pools go, because found must not be used after
    // DestroyPools. Unlike AssetPool::Destroy, this call removes the holders too.
    Ref<SceneObject> holder(&found->parentTransform()->GetSceneObject());
    group.DestroyPools();
    world.Step();
    EXPECT_FALSE(holder);
    EXPECT_FALSE(group.HasAssetPool(CoinView::StaticType()));
}

}  // namespace
