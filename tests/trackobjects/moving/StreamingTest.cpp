#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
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

namespace {

using game::TrackNode;
using game::TrackNodeLayerMgr;

/// Obstacles on the plain lane-item layer at 20 m and 60 m, served by a pool of plain views.
struct Streaming {
    test::EndlessFixture f{
        6, [](test::EndlessFixture& fixture) {
            game::TrackLayer& layer = *fixture.laneItems.layers.at("Lane/Plain1");
            for (float z : {20.0f, 60.0f}) {
                engine::Ref<engine::SceneObject> parent(&layer.trackObjects().GetSceneObject());
                auto& data = *engine::SceneObject::Create("Barrier", parent)->AddComponent<game::TrackObjectData>();
                data.GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
                data.splineName("Align");
                data.layerSplineDist(z);
                data.SetPoolingRangeMin(-1);
                data.SetPoolingRangeMax(1);
            }
        }};
    game::AssetPool* viewPool = nullptr;

    Streaming() {
        engine::Ref<engine::SceneObject> views = engine::SceneObject::Create("Views");
        f.builder->layerObjectPools = views->AddComponent<game::ObjectPoolGroup>();
        f.builder->layerAssetPools = engine::SceneObject::Create("Assets")->AddComponent<game::ThemePoolGroup>();
        engine::Ref<engine::SceneObject> referenceObject = engine::SceneObject::Create("View");
        game::TrackObjectTrackView& reference = *referenceObject->AddComponent<game::TrackObjectTrackView>();
        viewPool = &f.builder->layerObjectPools->AddAssetPool(reference.GetType(), reference, 4);
        while (viewPool->UpdateInstanceCountNextStep()) {
        }
    }
};

TEST(TrackNodeLayerMgr, BindsPooledViewsInRangeAndGivesThemBackBehind) {
    Streaming s;
    game::TrackLayerMeta* meta = s.f.laneItems.matrix->FindLayerEntry("Lane/Plain1");
    TrackNode& node = s.f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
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
    EXPECT_NEAR(view->GetTransform().GetPosition().z, node.trackInstance->GetTransform().GetPosition().z + 20, 1e-2);
    EXPECT_EQ(s.viewPool->usedInstances(), 1);

    // 100 m past the piece's start both lie more than 30 m behind: both views go back.
    manager.UpdateViewAssetsInRange(*s.f.builder->layerAssetPools, 30, 180, 30, 150, 20,
                                    game::TrackLayer::RangeType::Partial);
    EXPECT_EQ(manager.activeViewCount(), 2);
    manager.UpdateViewAssetsInRange(*s.f.builder->layerAssetPools, 100, 180, 30, 150, 20,
                                    game::TrackLayer::RangeType::Partial);
    EXPECT_EQ(manager.activeViewCount(), 0);
    EXPECT_EQ(s.viewPool->usedInstances(), 0);
    EXPECT_EQ(view->iData(), nullptr);
}

TEST(TrackNodeLayerMgr, ClearingSparesWhatTheObjectsAskToBeSpared) {
    Streaming s;
    game::TrackLayerMeta* meta = s.f.laneItems.matrix->FindLayerEntry("Lane/Plain1");
    TrackNode& node = s.f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
    TrackNodeLayerMgr& manager = node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    manager.SetLayer(meta, &s.f.theme.day, 0);
    auto& kept = dynamic_cast<game::TrackObjectData&>(*manager.GetDataForViewId(1));
    kept.indestructable(true);
    manager.DestroyViewsInRange(60, 100, 100, game::TrackLayer::RangeType::Partial,
                                TrackNodeLayerMgr::DestroyType::SkateboardCollision);
    EXPECT_EQ(manager.viewState(0), TrackNodeLayerMgr::ViewState::Destroyed);
    EXPECT_EQ(manager.viewState(1), TrackNodeLayerMgr::ViewState::None);
    // Plain obstacles survive the flight of a boost.
    manager.ClearLayer();
    manager.SetLayer(meta, &s.f.theme.day, 0);
    manager.DestroyViewsInRange(60, 100, 100, game::TrackLayer::RangeType::Partial,
                                TrackNodeLayerMgr::DestroyType::UnderBoost);
    EXPECT_EQ(manager.viewState(0), TrackNodeLayerMgr::ViewState::None);
}

}  // namespace
