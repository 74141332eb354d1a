/*
 * Checks how a layer manager streams pooled views for the objects of its layer, first on a single
 * node and then over a long run. SetLayer gives the manager its objects, UpdateViewAssetsInRange
 * binds views to those inside the window around the player and returns the others, and ClearLayer
 * lets go of the rest. The view pools hang on the builder and are filled to a fixed size before a
 * test starts. Their count of used instances is therefore the measure of whether each view that
 * was lent came back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/ObjectPoolGroup.h"
#include "spline/pool/ThemePoolGroup.h"
#include "track/endless/EndlessFixture.h"
#include "track/matrix/TrackLayerMeta.h"
#include "track/node/TrackNodeLayerMgr.h"
#include "track/piece/TrackBase.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/base/TrackObjectModel.h"
#include "trackobjects/base/TrackObjectTrackView.h"
#include "trackobjects/trigger/TriggerObjectData.h"
#include "trackobjects/trigger/TriggerObjectTrackView.h"

namespace {

using game::TrackNode;
using game::TrackNodeLayerMgr;

/// Obstacles on the plain lane-item layer at 20 m and 60 m, served by a pool of plain views.
struct Streaming {
    // The callback puts the obstacles into the layer while the fixture is being set up, so they
    // are there before the constructor body adds the pools.
    test::EndlessFixture f{6, [](test::EndlessFixture& fixture) {
                               game::TrackLayer& layer = *fixture.laneItems.layers.at("Lane/Plain1");
                               for (float z : {20.0f, 60.0f}) test::EndlessFixture::AddObstacle(layer, z);
                           }};
    game::AssetPool* viewPool = nullptr;

    Streaming() {
        engine::Ref<engine::SceneObject> views = engine::SceneObject::Create("Views");
        f.builder->layerObjectPools = views->AddComponent<game::ObjectPoolGroup>();
        f.builder->layerAssetPools = engine::SceneObject::Create("Assets")->AddComponent<game::ThemePoolGroup>();
        engine::Ref<engine::SceneObject> referenceObject = engine::SceneObject::Create("View");
        game::TrackObjectTrackView& reference = *referenceObject->AddComponent<game::TrackObjectTrackView>();
        viewPool = &f.builder->layerObjectPools->AddAssetPool(reference.GetType(), reference, 4);
        // The pool grows in steps, and the call returns false once nothing is left to do. Looping
        // here means the views exist before the test asks for one; 4 are enough for the two
        // obstacles.
        while (viewPool->UpdateInstanceCountNextStep()) {
        }
    }
};

// Moves the player through three positions and follows the number of bound views: 1, then 2, then
// 0.
TEST(TrackNodeLayerMgr, BindsPooledViewsInRangeAndGivesThemBackBehind) {
    Streaming s;
    game::TrackLayerMeta* meta = s.f.laneItems.matrix->FindLayerEntry("Lane/Plain1");
    TrackNode& node = s.f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
    // The node is taken straight from its pool and not placed by the builder, so its link to the
    // builder is set by hand.
    node.parentBuilder = engine::Ref<game::TrackBuilder>(s.f.builder);
    TrackNodeLayerMgr& manager = node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    manager.SetLayer(meta, &s.f.theme.day, 0);
    ASSERT_EQ(manager.maxLayerViews(), 2);

    // The player 150 m before the piece: only the object at 20 m lies within 180 m ahead.
    manager.UpdateViewAssetsInRange(*s.f.builder->layerAssetPools, -150, 180, 30, 150, 20,
                                    game::TrackLayer::RangeType::Partial);
    EXPECT_EQ(manager.activeViewCount(), 1);
    ASSERT_NE(manager.views[0], nullptr);
    EXPECT_EQ(manager.views[1], nullptr);
    auto* view = dynamic_cast<game::TrackObjectTrackView*>(manager.views[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->iData(), manager.GetDataForViewId(0));
    EXPECT_EQ(view->GetTransform().GetParent(), &manager.GetTransform());
    // The node need not stand at the world's origin, so the expected 20 m is counted from its
    // track instance.
    EXPECT_NEAR(view->GetTransform().GetPosition().z, node.trackInstance->GetTransform().GetPosition().z + 20, 1e-2);
    EXPECT_EQ(s.viewPool->usedInstances(), 1);

    // 100 m past the piece's start both lie more than 30 m behind: both views go back.
    manager.UpdateViewAssetsInRange(*s.f.builder->layerAssetPools, 30, 180, 30, 150, 20,
                                    game::TrackLayer::RangeType::Partial);
    // At 30 m the window runs from 0 to 210 m and holds both objects, at 20 m and 60 m. The next
    // call moves it to 70 to 280 m, which leaves both behind.
    EXPECT_EQ(manager.activeViewCount(), 2);
    manager.UpdateViewAssetsInRange(*s.f.builder->layerAssetPools, 100, 180, 30, 150, 20,
                                    game::TrackLayer::RangeType::Partial);
    EXPECT_EQ(manager.activeViewCount(), 0);
    EXPECT_EQ(s.viewPool->usedInstances(), 0);
    // The pool keeps the instance, so the pointer can still be read after the return; the cleared
    // data shows that the view is unbound.
    EXPECT_EQ(view->iData(), nullptr);
}

// Works on view states alone. No view is bound here, so a state has to be kept per object even
// when it has no view.
TEST(TrackNodeLayerMgr, ClearingSparesWhatTheObjectsAskToBeSpared) {
    Streaming s;
    game::TrackLayerMeta* meta = s.f.laneItems.matrix->FindLayerEntry("Lane/Plain1");
    TrackNode& node = s.f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
    TrackNodeLayerMgr& manager = node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    manager.SetLayer(meta, &s.f.theme.day, 0);
    auto& kept = dynamic_cast<game::TrackObjectData&>(*manager.GetDataForViewId(1));
    kept.indestructable(true);
    // 100 m either way around 60 m spans -40 to 160 m. Both obstacles are inside it, so range
    // cannot be what spares the second one.
    manager.DestroyViewsInRange(60, 100, 100, game::TrackLayer::RangeType::Partial,
                                TrackNodeLayerMgr::DestroyType::SkateboardCollision);
    EXPECT_EQ(manager.viewState(0), TrackNodeLayerMgr::ViewState::Destroyed);
    EXPECT_EQ(manager.viewState(1), TrackNodeLayerMgr::ViewState::None);
    // Plain obstacles survive the flight of a boost.
    manager.ClearLayer();
    // Setting the layer again has to wipe the Destroyed state of object 0, or the last check would
    // fail whatever the boost did. Object 1 is still indestructable, so object 0 is the one that
    // tells about the boost.
    manager.SetLayer(meta, &s.f.theme.day, 0);
    manager.DestroyViewsInRange(60, 100, 100, game::TrackLayer::RangeType::Partial,
                                TrackNodeLayerMgr::DestroyType::UnderBoost);
    EXPECT_EQ(manager.viewState(0), TrackNodeLayerMgr::ViewState::None);
}

/// Obstacles and triggers on every lane-item layer, each kind served by a pool of views of its own.
struct LongRun {
    static constexpr int32_t kViewsPerKind = 48;

    test::EndlessFixture f{
        6, [](test::EndlessFixture& fixture) {
            for (auto& [path, layer] : fixture.laneItems.layers) {
                engine::Ref<engine::SceneObject> parent(&layer->trackObjects().GetSceneObject());
                for (int i = 0; i < 4; ++i) {
                    // Gives 10, 35, 60 and 85 m. Even indices make plain obstacles, at 10 and 60
                    // m, and odd ones make triggers, at 35 and 85 m.
                    const float z = 10.0f + 25.0f * static_cast<float>(i);
                    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Object", parent);
                    // The two branches have different types, so the first is cast to the shared
                    // base and the second converts to it.
                    game::TrackObjectData& data =
                        i % 2 == 0 ? static_cast<game::TrackObjectData&>(*object->AddComponent<game::TrackObjectData>())
                                   : *object->AddComponent<game::TriggerObjectData>();
                    data.GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
                    data.splineName("Align");
                    data.layerSplineDist(z);
                    data.SetPoolingRangeMin(-1);
                    data.SetPoolingRangeMax(1);
                }
            }
        }};
    std::vector<game::AssetPool*> viewPools;

    LongRun() {
        engine::Ref<engine::SceneObject> views = engine::SceneObject::Create("Views");
        f.builder->layerObjectPools = views->AddComponent<game::ObjectPoolGroup>();
        f.builder->layerAssetPools = engine::SceneObject::Create("Assets")->AddComponent<game::ThemePoolGroup>();
        AddViewPool(*engine::SceneObject::Create("Plain")->AddComponent<game::TrackObjectTrackView>());
        AddViewPool(*engine::SceneObject::Create("Trigger")->AddComponent<game::TriggerObjectTrackView>());
    }

    // The pool is added under the reference's own type, which gives each kind of view a separate
    // pool. It is filled completely before the run starts.
    void AddViewPool(engine::Component& reference) {
        game::AssetPool& pool =
            f.builder->layerObjectPools->AddAssetPool(reference.GetType(), reference, kViewsPerKind);
        while (pool.UpdateInstanceCountNextStep()) {
        }
        viewPools.push_back(&pool);
    }
};

// Looks for views or objects that slowly leak. After 1000 warm-up steps of 2 m, another 9000 steps
// add 18 km, and the count of live objects must end where it stood after the warm-up.
TEST(TrackNodeLayerMgr, TwentyKilometresOfStreamingGiveEveryViewBack) {
    LongRun run;
    run.f.StartRun();
    for (int i = 0; i < 1000; ++i) run.f.Run(2);  // 2 km: the chain and its views are at their working size
    const size_t objectsAfterWarmUp = engine::World::Get().LiveReferents();

    std::vector<int32_t> mostInUse(run.viewPools.size(), 0);
    for (int i = 0; i < 9000; ++i) {
        run.f.Run(2);
        for (size_t k = 0; k < run.viewPools.size(); ++k) {
            // The peak is kept because the count at the end of the run would not show how close
            // the pool came to running dry.
            mostInUse[k] = std::max(mostInUse[k], run.viewPools[k]->usedInstances());
        }
    }

    for (size_t k = 0; k < run.viewPools.size(); ++k) {
        EXPECT_GT(mostInUse[k], 0) << k;  // the kind was streamed at all
        // The peak must stay strictly below 48: a peak of exactly 48 could not be told apart from
        // a demand the pool was unable to meet.
        EXPECT_LT(mostInUse[k], LongRun::kViewsPerKind) << k;
        EXPECT_EQ(run.viewPools[k]->actualInstances(), LongRun::kViewsPerKind) << k;  // no view was made mid-run
    }
    EXPECT_EQ(engine::World::Get().LiveReferents(), objectsAfterWarmUp);
    EXPECT_FALSE(run.f.world.Log().Contains(engine::LogLevel::Error, "Object Pool"));
    EXPECT_FALSE(run.f.world.Log().Contains(engine::LogLevel::Error, "(object:"));  // an exhausted pool
    EXPECT_FALSE(run.f.world.Log().Contains(engine::LogLevel::Error, "Skipping"));
    EXPECT_FALSE(run.f.world.Log().Contains(engine::LogLevel::Exception, ""));

    // Resetting every layer hands every view back.
    for (const auto& node : run.f.builder->activeTracks) {
        // Nodes still in the chain hold bound views, so their layers have to be cleared before the
        // pools can be expected to show 0 in use.
        for (int32_t id = 0; id < 4; ++id) node->GetLayerMgr(static_cast<TrackNode::LayerMgrId>(id)).ClearLayer();
    }
    for (game::AssetPool* pool : run.viewPools) EXPECT_EQ(pool->usedInstances(), 0);
}

}  // namespace
