#include "track/node/TrackNodeLayerMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "run/boost/BoostPickupController.h"
#include "run/flow/GameController.h"
#include "spline/deform/DeformToSpline.h"
#include "track/endless/EndlessFixture.h"
#include "track/matrix/TrackLayerMeta.h"
#include "track/node/TrackOptimiser.h"
#include "track/piece/DynamicTrackRef.h"
#include "trackobjects/base/TrackObjectTrackViewFactory.h"

namespace test {

/// A plain obstacle shown only in the sky.
class SkyTestObject : public game::TrackObjectData {
    DESCRIBED(SkyTestObject);

public:
    game::eTrackObjectSkyMode m_Sky = game::eTrackObjectSkyMode::SkyPartial;
    game::eTrackObjectSkyMode skyMode() const override { return m_Sky; }
};

DESCRIBE(SkyTestObject, game::TrackObjectData) {
    FIELD(m_Sky);
}

}  // namespace test

namespace {

using game::TrackNode;
using game::TrackNodeLayerMgr;
using ViewState = TrackNodeLayerMgr::ViewState;
/// Objects stream from 180 m ahead to 30 m behind the player, their models from 150 m ahead to 20 m behind.
constexpr TrackNode::StreamingRanges kStreamingRanges{
    .objectAhead = 180, .objectBehind = 30, .assetAhead = 150, .assetBehind = 20};

/// Four objects along the plain lane-item layer, the middle two one contiguous group.
void AddObjects(test::EndlessFixture& f) {
    game::TrackLayer& layer = *f.laneItems.layers.at("Lane/Plain1");
    for (float z : {10.0f, 50.0f, 80.0f, 95.0f}) {
        test::FakeTrackObject& object = test::AddObject(layer, game::kNewObjectConfigs);
        object.GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
        object.m_RangeMin = -5;
        object.m_RangeMax = 20;
        if (z == 50.0f || z == 80.0f) object.m_Group = "Gate";
    }
}

struct ManagerFixture {
    test::EndlessFixture f{6, AddObjects};
    game::TrackLayerMeta* meta = f.laneItems.matrix->FindLayerEntry("Lane/Plain1");
    TrackNode& node = f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
    TrackNodeLayerMgr& manager = node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
};

TEST(TrackNodeLayerMgr, HoldsOneSlotPerObjectAndRepetition) {
    ManagerFixture m;
    ASSERT_NE(m.meta, nullptr);
    EXPECT_EQ(m.manager.parentNode.Get(), &m.node);
    m.manager.SetLayer(m.meta, &m.f.theme.day, 0);
    EXPECT_EQ(m.manager.maxLayerViews(), 4);
    EXPECT_EQ(m.manager.layerTrackCache()->iterations, 1);
    EXPECT_FLOAT_EQ(m.manager.GetPositionForViewId(1), 50);  // a static piece places by local z
    EXPECT_EQ(m.manager.GetDataForViewId(3), m.meta->GetConfigCache(0).orderedTrackObjectData[3]);

    m.manager.SetLayer(m.meta, &m.f.theme.day, -1);  // no configuration: nothing to show
    EXPECT_EQ(m.manager.maxLayerViews(), 0);
    m.manager.SetLayer(m.meta, &m.f.theme.day, 7);
    EXPECT_TRUE(m.f.world.Log().Contains(engine::LogLevel::Error,
                                         "Provided Layer Config:7 is out of range of Layer's configuration count:2"));
    EXPECT_EQ(m.manager.maxLayerViews(), 0);

    TrackNode& start = m.f.pools.Find("Pieces/Start.template")[0]->TakeFromPool();
    TrackNodeLayerMgr& elsewhere = start.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    elsewhere.SetLayer(m.meta, &m.f.theme.day, 0);
    EXPECT_TRUE(m.f.world.Log().Contains(engine::LogLevel::Error, "Cannot set layer to track - "));
    EXPECT_TRUE(m.f.world.Log().Contains(engine::LogLevel::Error, "TrackTemplate: Pieces/Start.template"));
    EXPECT_EQ(elsewhere.maxLayerViews(), 0);
    EXPECT_EQ(elsewhere.layerTrackCache(), nullptr);
}

TEST(TrackNodeLayerMgr, DestroyingTakesEverythingBehindAndWholeGroupsUntilTheLayerGoes) {
    ManagerFixture m;
    m.manager.SetLayer(m.meta, &m.f.theme.day, 0);
    // The player at 50 m, clearing 5 m ahead: 10 m lies behind, 50 m in range, 80 m joins through its group.
    m.manager.DestroyViewsInRange(50, 5, 5, game::TrackLayer::RangeType::Partial,
                                  TrackNodeLayerMgr::DestroyType::SkateboardCollision);
    EXPECT_EQ(m.manager.viewState(0), ViewState::Destroyed);
    EXPECT_EQ(m.manager.viewState(1), ViewState::Destroyed);
    EXPECT_EQ(m.manager.viewState(2), ViewState::Destroyed);
    EXPECT_EQ(m.manager.viewState(3), ViewState::None);

    m.manager.DestroyGroup("");  // no group: nothing
    EXPECT_EQ(m.manager.viewState(3), ViewState::None);

    // A slot without a view names its object's data as what the line is about, and the text stays as given.
    m.manager.DebugLogDestroytems("Destroyed under the boost", 3);
    const engine::LogEntry& said = m.f.world.Log().Entries().back();
    EXPECT_EQ(said.text, "Destroyed under the boost");
    EXPECT_FALSE(said.context.empty());
    EXPECT_EQ(said.context, m.manager.GetDataForViewId(3)->GetDataObject().GetName());

    m.manager.ClearLayer();
    m.manager.SetLayer(m.meta, &m.f.theme.day, 0);
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(m.manager.viewState(slot), ViewState::None);

    // The node's destruction walk passes each child its distance less the parent's length.
    m.f.StartRun();
    TrackNode& second = *m.f.builder->activeTracks[1];
    TrackNodeLayerMgr& laneItems = second.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    laneItems.SetLayer(m.meta, &m.f.theme.day, 0);
    m.f.builder->activeTracks[2]->GetLayerMgr(TrackNode::LayerMgrId::LaneItem).ClearLayer();
    second.DestroyViewsInRangeFromTreeRoot(60, 5, 5, game::TrackLayer::RangeType::Partial,
                                           TrackNode::LayerMgrFlags::LaneItem,
                                           TrackNodeLayerMgr::DestroyType::SkateboardCollision);
    // 60 m into the second node is 160 m past the root; everything up to 65 m of the second node goes.
    EXPECT_EQ(laneItems.viewState(1), ViewState::Destroyed);
    EXPECT_EQ(laneItems.viewState(3), ViewState::None);
}

TEST(TrackNodeLayerMgr, ADynamicPieceRepeatsTheLayerAlongItsPath) {
    test::TestWorld world;
    auto& reference = test::MakeReference<game::DynamicTrackRef>();
    game::TrackLayer& layer = test::MakeLayer(&reference, {test::Config("A", 0, 100)});
    layer.SetDynamicLength(100);
    layer.dynamicFillMode = static_cast<int32_t>(game::DeformToSpline::Mode::RepeatAndScale);
    for (int j = 0; j < 10; ++j) {
        test::AddObject(layer, game::kNewObjectConfigs).m_Distance = 5.0f + 10.0f * static_cast<float>(j);
    }
    // 330 m of path: three repetitions, each stretched by 1.1.
    game::TrackNodePool& pool = test::MakePool<test::TestDynamicPiece>(&reference, game::TrackCategory::Random, 330);
    pool.trackTemplateInfo.trackTemplatePath = "Pieces/Long.template";
    TrackNode& node = *pool.available[0];
    node.parentPool = engine::Ref<game::TrackNodePool>(&pool);
    node.isDynamicTrack = true;
    game::TrackLayerMeta meta;
    meta.Initialise("Lane/Long", layer, game::DecorationLevel::Good, engine::Random(1));
    meta.AddTrack("Pieces/Long.template", pool.trackTemplate.Get(), *node.trackInstance);
    TrackNodeLayerMgr& manager = world.Make<TrackNodeLayerMgr>("LayerMgr:LaneItem");
    manager.parentNode = engine::Ref<TrackNode>(&node);

    manager.SetLayer(&meta, nullptr, 0);
    ASSERT_EQ(manager.layerTrackCache()->iterations, 3);
    EXPECT_EQ(manager.maxLayerViews(), 30);
    EXPECT_EQ(manager.GetDataForViewId(24), meta.GetConfigCache(0).orderedTrackObjectData[4]);
    // Object 4 (45 m into its stretch) of the third repetition.
    EXPECT_NEAR(manager.GetPositionForViewId(24), 1.1f * (200 + 45), 1e-3f);
}

struct WindowCase {
    float playerDistance;  // past the node's start
    bool nearShown;
    bool wideShown;
};

TEST(TrackNode, ObjectsHoldViewsInsideBothTheNodesAndTheirOwnWindows) {
    // On a 100 m node: a near object at 50 m reaching 5 m before and 20 m after it, and one that reaches 500 m
    // either way, so that only the node's own window limits it.
    test::EndlessFixture f{
        6, [](test::EndlessFixture& fixture) {
            game::TrackLayer& layer = *fixture.laneItems.layers.at("Lane/Plain1");
            engine::Ref<engine::SceneObject> parent(&layer.trackObjects().GetSceneObject());
            for (auto [z, reach] : {std::pair{50.0f, 0.0f}, std::pair{0.0f, 500.0f}}) {
                auto& data = *engine::SceneObject::Create("Barrier", parent)->AddComponent<game::TrackObjectData>();
                data.GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
                data.SetPoolingRangeMin(reach > 0 ? -reach : -5);
                data.SetPoolingRangeMax(reach > 0 ? reach : 20);
            }
        }};
    f.AddViewPool(4);
    TrackNode& node = f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
    node.parentBuilder = engine::Ref<game::TrackBuilder>(f.builder);
    node.AddTrackLayers(20, &f.theme.day, f.laneItems.matrix->FindLayerEntry("Lane/Plain1"), nullptr, nullptr, nullptr,
                        0, -1, -1, -1);
    TrackNodeLayerMgr& manager = node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    ASSERT_EQ(manager.maxLayerViews(), 2);
    const int32_t near = manager.GetDataForViewId(0)->poolingRangeMax() == 20 ? 0 : 1;

    for (const WindowCase& c : {WindowCase{-190, false, false},  // the node starts beyond 180 m ahead
                                WindowCase{-170, false, true},   // the node streams
                                WindowCase{-136, false, true},   // 186 m before the near object, beyond its reach
                                WindowCase{-134, true, true},    // within 185 m before it
                                WindowCase{99, true, true},      // 49 m past it
                                WindowCase{101, false, true},    // 51 m past: more than 30 m past its reach
                                WindowCase{129, false, true},    // the node's end 29 m behind
                                WindowCase{131, false, false}}) {
        node.UpdateViewAssetsInRange(c.playerDistance, kStreamingRanges);
        EXPECT_EQ(manager.views[static_cast<size_t>(near)] != nullptr, c.nearShown) << c.playerDistance;
        EXPECT_EQ(manager.views[static_cast<size_t>(1 - near)] != nullptr, c.wideShown) << c.playerDistance;
    }
}

// More objects in the window than views in the pool: each waiting object says so once, not once a frame.
TEST(TrackNodeLayerMgr, AnObjectWaitingForAViewReportsTheExhaustedPoolOnce) {
    test::EndlessFixture f{
        6, [](test::EndlessFixture& fixture) {
            game::TrackLayer& layer = *fixture.laneItems.layers.at("Lane/Plain1");
            engine::Ref<engine::SceneObject> parent(&layer.trackObjects().GetSceneObject());
            for (float z : {10.0f, 20.0f, 30.0f}) {
                auto& data = *engine::SceneObject::Create("Barrier", parent)->AddComponent<game::TrackObjectData>();
                data.GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
                data.SetPoolingRangeMin(-500);
                data.SetPoolingRangeMax(500);
            }
        }};
    f.AddViewPool(1);
    TrackNode& node = f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
    node.parentBuilder = engine::Ref<game::TrackBuilder>(f.builder);
    node.AddTrackLayers(20, &f.theme.day, f.laneItems.matrix->FindLayerEntry("Lane/Plain1"), nullptr, nullptr, nullptr,
                        0, -1, -1, -1);
    TrackNodeLayerMgr& manager = node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    const auto update = [&] { node.UpdateViewAssetsInRange(0, kStreamingRanges); };
    const auto waitingLines = [&] {
        return std::ranges::count_if(f.world.Log().Entries(), [](const engine::LogEntry& entry) {
            return entry.level == engine::LogLevel::Error && entry.text.find("exhausted") != std::string::npos;
        });
    };
    for (int frame = 0; frame < 5; ++frame) update();
    EXPECT_EQ(manager.activeViewCount(), 1);
    EXPECT_EQ(waitingLines(), 2) << "one line for each of the two waiting";

    // A layer set again starts afresh: its waiting objects say so again.
    node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem).ClearLayer();
    node.AddTrackLayers(20, &f.theme.day, f.laneItems.matrix->FindLayerEntry("Lane/Plain1"), nullptr, nullptr, nullptr,
                        0, -1, -1, -1);
    update();
    update();
    EXPECT_EQ(waitingLines(), 4);
}

struct SkyCase {
    float boostStart;
    float boostLength;
    bool partialShown;
    bool completeShown;
};

TEST(TrackNodeLayerMgr, SkyObjectsShowOnlyAlongTheFlight) {
    // One object of each sky mode at 50 m spanning 45 to 55 m of the run; the player at the piece's start.
    test::EndlessFixture f{
        6, [](test::EndlessFixture& fixture) {
            game::TrackLayer& layer = *fixture.laneItems.layers.at("Lane/Plain1");
            engine::Ref<engine::SceneObject> parent(&layer.trackObjects().GetSceneObject());
            for (auto mode : {game::eTrackObjectSkyMode::SkyPartial, game::eTrackObjectSkyMode::SkyComplete}) {
                auto& data = *engine::SceneObject::Create("Coins", parent)->AddComponent<test::SkyTestObject>();
                data.m_Sky = mode;
                data.GetTransform().SetLocalPosition(engine::Vector3(0, 0, 50));
                data.SetPoolingRangeMin(-5);
                data.SetPoolingRangeMax(5);
            }
        }};
    f.AddViewPool(4);
    game::TrackObjectTrackViewFactory::Instance().AddViewType("SkyTestObject", "TrackObjectTrackView");
    game::GameController& game = f.world.Make<game::GameController>("Game");
    game.endlessController = engine::Ref<game::EndlessTrackController>(&f.controller);
    game::BoostPickupController& boost = f.world.Make<game::BoostPickupController>("Boost");

    TrackNode& node = f.pools.Find("Pieces/A.template")[0]->TakeFromPool();
    TrackNodeLayerMgr& manager = node.GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
    manager.SetLayer(f.laneItems.matrix->FindLayerEntry("Lane/Plain1"), &f.theme.day, 0);
    ASSERT_EQ(manager.maxLayerViews(), 2);
    const int32_t partial = manager.GetDataForViewId(0)->skyMode() == game::eTrackObjectSkyMode::SkyPartial ? 0 : 1;
    const auto stream = [&] {
        manager.UpdateViewAssetsInRange(*f.builder->layerAssetPools, 0, 180, 30, 150, 20,
                                        game::TrackLayer::RangeType::Partial);
    };

    stream();  // no flight: nothing in the sky
    EXPECT_EQ(manager.activeViewCount(), 0);

    boost.skyCoinCoolDown = 1;
    for (const SkyCase& c : {SkyCase{55, 100, true, false},  // the flight starts where the object ends
                             SkyCase{20, 25, true, false},   // and ends where it starts
                             SkyCase{45, 10, true, true},    // exactly its span
                             SkyCase{40, 30, true, true},    // around it
                             SkyCase{46, 50, true, false},   // over most of it
                             SkyCase{56, 50, false, false}}) {
        boost.startDistanceUnscaled(c.boostStart);
        boost.boostLength = c.boostLength;
        stream();
        EXPECT_EQ(manager.views[static_cast<size_t>(partial)] != nullptr, c.partialShown) << c.boostStart;
        EXPECT_EQ(manager.views[static_cast<size_t>(1 - partial)] != nullptr, c.completeShown) << c.boostStart;
    }
}

TEST(TrackNode, SearchesSkipTheRootAndFindChildrenBySlot) {
    test::EndlessFixture f;
    f.StartRun();
    TrackNode& root = *f.builder->activeTracks[0];
    TrackNode& second = *f.builder->activeTracks[1];
    TrackNode& third = *f.builder->activeTracks[2];
    EXPECT_EQ(third.FindNodeWithTrack(*root.trackInstance), nullptr);
    EXPECT_EQ(root.FindNodeWithTrack(*third.trackInstance), &third);
    EXPECT_EQ(root.GetOutputIdOfChild(second), 0);
    EXPECT_EQ(root.GetOutputIdOfChild(third), -1);
    EXPECT_EQ(root.FindNodeInDescendants(TrackNode::EvaluatorHasEmptyOutputs()), &third);
    EXPECT_FLOAT_EQ(root.GetConnectionLength(0, 0), test::EndlessFixture::kPieceLength);
}

TEST(TrackOptimiser, ADataTypeOutsideTheTableIsAllowedAndLogged) {
    test::TestWorld world;
    game::TrackOptimiser& optimiser = world.Make<game::TrackOptimiser>();
    EXPECT_EQ(game::TrackOptimiser::Instance().Get(), &optimiser);
    EXPECT_EQ(optimiser.enableLimits, std::vector<int32_t>(11, 0));  // authored limits are needed
    test::FakeTrackObject& data = world.Make<test::FakeTrackObject>("Rock");
    EXPECT_TRUE(optimiser.CanEnableThisFrame(data));
    optimiser.OnTrackObjectEnabled(data);
    EXPECT_EQ(optimiser.PeekFrameInfo().totalEnabled, 0);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[Track] TrackOptimiser Unknown type: "));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "For object:Rock"));

    optimiser.CountEnabled(4);
    optimiser.CountEnabled(4);
    EXPECT_EQ(optimiser.DequeueFrameInfo().totalEnabled, 0);
    EXPECT_EQ(optimiser.frameHistoryMax.enabled[4], 2);
    optimiser.Reset();
    EXPECT_EQ(optimiser.frameHistoryMax.enabled[4], 0);
}

}  // namespace
