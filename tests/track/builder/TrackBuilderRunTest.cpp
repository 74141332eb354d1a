#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/YieldTimer.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/ThemePoolGroup.h"
#include "spline/pool/TrackAssetFactory.h"
#include "spline/resources/ResMan.h"
#include "spline/walk/TrackSplineWalker.h"
#include "support/TestWorld.h"
#include "track/TrackTestSupport.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/TrackBuilderData.h"
#include "track/builder/TrackSet.h"
#include "track/matrix/TrackLayerMatrix.h"
#include "track/matrix/TrackLayerMatrixData.h"
#include "track/node/TrackNodeFixture.h"
#include "track/piece/TrackRefSpline.h"
#include "track/queue/TrackQueue.h"

namespace test {

/// The run-time view that the fake track objects ask for.
class FakeView : public engine::Component {
    DESCRIBED(FakeView);
};
DESCRIBE(FakeView, engine::Component) {}

}  // namespace test

namespace {

using game::TrackBuilder;
using game::TrackNode;
using game::ResourceMan::Context;
using game::ResourceMan::ResMan;

constexpr const char* kPiece = "Pieces/Straight.template";
constexpr const char* kFloor = "Layers/Floor.layer";
constexpr const char* kRock = "Models/Rock.model";
constexpr const char* kLamps = "Layers/Lamps.layer";
// A variant family: the layer names variant 3, and the night theme holds variants 0, 1 and 3.
constexpr const char* kLamp = "Models/Lamp.3.model";
constexpr int kInstances = 5;
constexpr float kPieceLength = 40;
// The loading budget of a frame in the main menu.
constexpr float kFrameBudget = 1.0f / 120;
constexpr int kQueueCapacity = 128;
// Enough for the start and a 300 m run of 40 m pieces.
constexpr int kQueuedPieces = 12;

/// A content folder with three themes as the baker writes them: "Core" holds a straight piece, its reference, a
/// floor layer of rocks, a lamp layer, the two matrices and a rock; "Day" holds its own rock, "Night" the lamps.
class SmallTheme {
public:
    SmallTheme() : m_Root(std::filesystem::temp_directory_path() / ("rr-track-theme-" + std::to_string(::getpid()))) {}
    ~SmallTheme() { std::filesystem::remove_all(m_Root); }

    std::string Path() const { return m_Root.string(); }

    /// Written once the world exists: templates are made live, saved, and loaded back where others refer to them.
    void Write(engine::World& world) {
        game::StaticTrackRef& madeRef = test::MakeStraightRef({.length = kPieceLength});
        Save("Core/Refs/Straight.ref", madeRef.GetSceneObject());
        auto& reference =
            *world.GetResources().LoadTemplate("Core/Refs/Straight.ref")->GetComponent<game::StaticTrackRef>();

        game::StaticTrack& piece = game::StaticTrack::Create();
        piece.GetSceneObject().SetName("Straight");
        piece.SetReference(&reference);
        piece.initialized = true;
        Save(std::string("Core/") + kPiece, piece.GetSceneObject());

        game::TrackLayer& floor = test::MakeLayer(&reference, {test::Config("Any", 0, 1000)}, "Floor");
        test::AddObject(floor, game::kNewObjectConfigs, "Align", kRock);
        test::AddObject(floor, game::kNewObjectConfigs, "Align", kRock).m_Distance = 20;
        Save(std::string("Core/") + kFloor, floor.GetSceneObject());

        auto& baseMesh = *engine::SceneObject::Create("BaseMesh")->AddComponent<game::TrackLayerMatrixData>();
        baseMesh.trackSets.push_back({"Straight", {kPiece}});
        baseMesh.layers.push_back({kFloor, false, {true}});
        Save("Core/Matrices/BaseMesh.matrix", baseMesh.GetSceneObject());
        game::TrackLayer& lamps = test::MakeLayer(&reference, {test::Config("Any", 0, 1000)}, "Lamps");
        test::AddObject(lamps, game::kNewObjectConfigs, "Align", kLamp);
        Save(std::string("Core/") + kLamps, lamps.GetSceneObject());
        auto& decoration = *engine::SceneObject::Create("Decoration")->AddComponent<game::TrackLayerMatrixData>();
        decoration.trackSets.push_back({"Straight", {kPiece}});
        decoration.layers.push_back({kLamps, false, {true}});
        Save("Core/Matrices/Decoration.matrix", decoration.GetSceneObject());

        Save(std::string("Core/") + kRock, *engine::SceneObject::Create("Rock"));
        Save(std::string("Day/") + kRock, *engine::SceneObject::Create("Day Rock"));
        for (const char* lamp : {"Lamp.0", "Lamp.1", "Lamp.3"}) {
            Save(std::string("Night/Models/") + lamp + ".model", *engine::SceneObject::Create(lamp));
        }

        Text("Core/index",
             "7\nRefs/Straight.ref\nPieces/Straight.template\nLayers/Floor.layer\nLayers/Lamps.layer\n"
             "Matrices/BaseMesh.matrix\nMatrices/Decoration.matrix\nModels/Rock.model");
        Text("Day/index", "1\nModels/Rock.model");
        Text("Night/index", "3\nModels/Lamp.0.model\nModels/Lamp.1.model\nModels/Lamp.3.model");
    }

private:
    void Save(const std::string& relative, const engine::SceneObject& root) {
        Text(relative, engine::SceneLoader::Save({&root}).Dump());
    }
    void Text(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path m_Root;
};

/// Steps a set-up task as its host does, a frame per yield, and measures the longest step.
struct Stepper {
    float longestStep = 0;  // seconds of wall-clock time
    int frames = 0;

    void Run(engine::Task task) {
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            const bool more = task.MoveNext();
            longestStep =
                std::max(longestStep, std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
            if (!more) return;
            ++frames;
        }
    }
};

/// Every pool instance is free, node and asset pools alike.
void ExpectEverythingBack(const TrackBuilder& builder) {
    for (const auto& pool : builder.trackPools) EXPECT_EQ(static_cast<int>(pool->available.size()), pool->capacity());
    for (const game::TrackAssetPoolGroup* group : builder.layerAssetPools->GetThemedPoolGroups()) {
        for (const auto& [path, pool] : group->GetUniquePoolsEnumerator()) {
            EXPECT_EQ(pool->freeInstances(), pool->actualInstances()) << path;
        }
    }
    for (const auto& [type, pool] : builder.layerObjectPools->assetPools()) {
        EXPECT_EQ(pool->freeInstances(), pool->actualInstances()) << type->Name();
    }
}

/// A builder over the small theme, with the endless ranges, before anything is built.
class TrackBuilderRun : public ::testing::Test {
protected:
    TrackBuilderRun() {
        theme.Write(*world);
        ResMan::Instance(resMan);
        for (const char* name : {"Core", "Day", "Night"}) resMan->LoadThemeIndex(name);
        set.entries = {game::TrackTemplateInfo{kPiece, kInstances}};
        data.trackSet = engine::Ref<game::TrackSet>(&set);
        data.baseMeshMatrixPath = "Matrices/BaseMesh.matrix";
        data.decorationMatrixPath = "Matrices/Decoration.matrix";
        builder.data = engine::Ref<game::TrackBuilderData>(&data);
        builder.objectRangeAhead = 180;
        builder.objectRangeBehind = 30;
        builder.assetRangeAhead = 150;
        builder.assetRangeBehind = 20;
    }

    void Build(std::vector<const Context*> contexts, game::ProgressCallback progress = {}) {
        setUp.Run(
            builder.BuildAll(*core, contexts, contexts, game::DecorationLevel::Good, budget, std::move(progress)));
    }
    void UpdatePools(std::vector<const Context*> contexts) {
        setUp.Run(builder.UpdatePoolsForThemes(std::move(contexts), budget, {}));
    }
    game::TrackAssetPoolGroup& Pools(std::string_view themeName) {
        game::TrackAssetPoolGroup* group = nullptr;
        EXPECT_TRUE(builder.layerAssetPools->TryGetAssetPoolGroup(themeName, group)) << themeName;
        return *group;
    }

    SmallTheme theme;
    test::TestWorld world{test::TestWorld::Options{.contentFolder = theme.Path()}};
    std::shared_ptr<ResMan> resMan = std::make_shared<ResMan>(false);
    const std::unique_ptr<Context> core = test::MakeContext({"Core"});
    const std::unique_ptr<Context> day = test::MakeContext({"Core", "Day"});
    const std::unique_ptr<Context> night = test::MakeContext({"Core", "Night"});
    game::TrackSet& set = world.Make<game::TrackSet>("Track Set");
    game::TrackBuilderData& data = world.Make<game::TrackBuilderData>("Builder Data");
    TrackBuilder& builder = world.Make<TrackBuilder>("Builder");
    std::shared_ptr<engine::YieldTimer> budget = std::make_shared<engine::YieldTimer>(kFrameBudget);
    Stepper setUp;
};

TEST_F(TrackBuilderRun, WarmingWithoutATimerFillsThePoolInOneStepReportingTheNodesBeforeEach) {
    game::TrackNodePool& pool = world.Make<game::TrackNodePool>("TrackPool: Straight");
    pool.Initialise(&builder, game::TrackTemplateInfo{kPiece, 3});
    std::vector<float> progress;
    engine::Task warm = pool.WarmPools(nullptr, [&](float p) { progress.push_back(p); });
    EXPECT_FALSE(warm.MoveNext());
    EXPECT_EQ(pool.available.size(), 3u);
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3}));
}

TEST_F(TrackBuilderRun, BuildsFromAThemeLaysAChainAndGivesEverythingBack) {
    std::vector<float> progress;
    Build({day.get()}, [&](float p) { progress.push_back(p); });
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1);
    // With one context the matrices report half way after the shared ones and done after the theme's.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end());
    EXPECT_NE(std::find(progress.begin(), progress.end(), 2.0f / 3), progress.end());
    ASSERT_EQ(builder.trackPools.size(), 1u);
    EXPECT_EQ(builder.trackPools[0]->available.size(), static_cast<size_t>(kInstances));
    EXPECT_FLOAT_EQ(builder.trackPools[0]->approxTrackLength, kPieceLength);
    const TrackBuilder::ThemedLayerMatrices* themed = builder.themedLayerMatrices.Find(day.get());
    ASSERT_NE(themed, nullptr);
    EXPECT_EQ(themed->group->GetSceneObject().GetName(), "Core+Day");
    EXPECT_TRUE(themed->baseMesh->HasMeta(kFloor));
    ASSERT_EQ(themed->baseMesh->assetReqs.size(), 1u);
    // Two rocks every 40 m over the asset window of (150 + 20) x 0.9 m, and as many views over 210 m.
    EXPECT_EQ(themed->baseMesh->assetReqs[0].maxInstances, 8);
    EXPECT_EQ(themed->baseMesh->objReqs[0].maxInstances, 11);

    EXPECT_FALSE(builder.IsAssetThemeLoaded(*day));
    UpdatePools({day.get()});
    EXPECT_TRUE(builder.IsAssetThemeLoaded(*day));
    // The strongest theme holding the rock pools it, twice the need.
    EXPECT_EQ(Pools("Day").GetAssetPool(kRock).actualInstances(), 16);
    EXPECT_EQ(Pools("Core").GetUniquePoolsCount(), 0);  // the lamps are in no theme of the day
    ASSERT_EQ(builder.layerObjectPools->assetPools().size(), 1u);
    // One view type for both matrices: the floor's 11 and the lamps' 6 views summed, then doubled.
    EXPECT_EQ(builder.layerObjectPools->assetPools().At(0).second->actualInstances(), 34);
    setUp.Run(builder.InitialisePoolObjects(engine::Vector3(0, 0, 20), false, budget, {}));
    // One unit of work past the budget at most, with room for a slow machine.
    EXPECT_LT(setUp.longestStep, 0.25f);
    EXPECT_GT(setUp.frames, 0);

    // The run's pieces wait in a queue, as the sequencer keeps them, and leave it as the chain needs them.
    game::TrackQueue queue(kQueueCapacity);
    const auto enqueue = [&] {
        game::TrackQueueItem& item = queue.PushBack();
        item.trackTemplatePath = kPiece;
        item.themeContext = day.get();
        item.speed = 20;
        item.baseMesh = kFloor;
    };
    for (int i = 0; i < kQueuedPieces; ++i) enqueue();
    const auto topUp = [&] {
        while (builder.FindLayersAhead() < data.trackNodesAhead + 1) {
            ASSERT_GT(queue.count(), 0);
            ASSERT_NE(builder.AddTrack(queue.PopFront(), 0), nullptr);
        }
    };
    topUp();
    ASSERT_EQ(builder.activeTracks.size(), 3u);
    EXPECT_EQ(builder.activeTracks[0]->layerMgrs[0]->meta(), themed->baseMesh->layerMetaDict.At(0).second);
    // A walk along the middle lane crosses both joins without a gap.
    engine::KitSpline* reached = nullptr;
    float reachedDistance = 0;
    const float left = game::TrackSplineWalker::WalkSpline((*builder.activeTracks[0]->trackInstance->laneSplines)[1], 0,
                                                           2.5f * kPieceLength, reached, reachedDistance);
    EXPECT_FLOAT_EQ(left, 0);
    EXPECT_EQ(reached, (*builder.activeTracks[2]->trackInstance->laneSplines)[1]);
    EXPECT_NEAR(reachedDistance, 0.5f * kPieceLength, 1e-3f);

    // The player runs 300 m: the chain moves along under it, culling all but one node behind.
    float lastZ = 0;
    for (float z = 0; z <= 300; z += 2.5f) {
        TrackNode* node = nullptr;
        float travel = 0;
        ASSERT_TRUE(builder.FindClosestNodeFast(z, node, travel)) << z;
        if (node != builder.current()) {
            builder.SetCurrentNode(node, data.trackNodesBehind);
            topUp();
        }
        builder.UpdateFromCurrentNode(travel, TrackNode::LayerMgrFlags::All);
        EXPECT_LE(builder.activeTracks.size(), 4u);
        lastZ = z;
    }
    EXPECT_GT(lastZ, kPieceLength * kInstances);  // every node was laid more than once

    // Each join is closed: a piece's alignment starts where the one before it ends.
    for (size_t i = 1; i < builder.activeTracks.size(); ++i) {
        const auto end = builder.activeTracks[i - 1]->trackInstance->GetCachedSpline("Align");
        const auto start = builder.activeTracks[i]->trackInstance->GetCachedSpline("Align");
        ASSERT_NE(end, nullptr);
        ASSERT_NE(start, nullptr);
        test::ExpectNear(start->GetFirstControlPointPos(), end->GetLastControlPointPos());
    }
    EXPECT_EQ(builder.layerAssetPools->stateStackCount(), 0);  // every push was popped

    builder.CullActiveTracks();
    ExpectEverythingBack(builder);
    builder.DestroyAll();
    EXPECT_TRUE(builder.trackPools.empty());
    EXPECT_EQ(builder.themedLayerMatrices.size(), 0u);
    EXPECT_EQ(builder.GetSceneObject().FindChild("Layer Asset Pools"), nullptr);
}

TEST_F(TrackBuilderRun, PoolsFollowTheThemesTheyAreUpdatedFor) {
    Build({day.get(), night.get()});
    UpdatePools({day.get(), night.get()});
    // One pool for the family under the layer's own path, over the variants that exist; the others point at it.
    game::TrackAssetPoolGroup& nightPools = Pools("Night");
    ASSERT_EQ(nightPools.GetUniquePoolsCount(), 1);
    game::AssetPool& lamps = nightPools.GetAssetPool(kLamp);
    EXPECT_EQ(&nightPools.GetAssetPool("Models/Lamp.0.model"), &lamps);
    EXPECT_EQ(&nightPools.GetAssetPool("Models/Lamp.1.model"), &lamps);
    EXPECT_FALSE(nightPools.HasAssetPool("Models/Lamp.2.model"));
    EXPECT_EQ(dynamic_cast<game::TrackAssetFactory&>(*lamps.assetFactory()).referenceCount(), 3);
    EXPECT_GT(lamps.actualInstances(), 0);
    // The night takes the core rock: both contexts' needs meet in one pool, sized by the larger.
    const int coreRocks = Pools("Core").GetAssetPool(kRock).actualInstances();
    EXPECT_EQ(coreRocks, Pools("Day").GetAssetPool(kRock).actualInstances());

    // Nothing counts as loaded while an update runs, not even the themes that stay.
    engine::Task update = builder.UpdatePoolsForThemes({day.get()}, engine::YieldTimer::AlwaysYield(), {});
    ASSERT_TRUE(update.MoveNext());
    EXPECT_FALSE(builder.IsAssetThemeLoaded(*day));
    EXPECT_EQ(builder.loadedAssetThemesCount(), 0);
    game::TrackQueueItem item;
    item.trackTemplatePath = kPiece;
    item.themeContext = day.get();
    EXPECT_EQ(builder.AddTrack(item, 0), nullptr);
    setUp.Run(std::move(update));
    EXPECT_TRUE(builder.IsAssetThemeLoaded(*day));
    EXPECT_FALSE(builder.IsAssetThemeLoaded(*night));
    // What only the night needed is gone; the day's pools stay as they were.
    EXPECT_EQ(nightPools.GetUniquePoolsCount(), 0);
    EXPECT_EQ(Pools("Core").GetUniquePoolsCount(), 0);
    EXPECT_EQ(Pools("Day").GetAssetPool(kRock).actualInstances(), coreRocks);
}

TEST_F(TrackBuilderRun, MissingThemeMatrixDataIsNamedAndStopsTheBuild) {
    data.decorationMatrixPath = "Matrices/Absent.matrix";
    EXPECT_THROW(Build({day.get()}), std::runtime_error);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "TrackBuilder could not load decorationMatrixPath supplied by TrackBuilder data: "
                                     "\n decorationMatrixPath: Matrices/Absent.matrix\n TrackBuilderData: Builder "
                                     "Data\n ThemeContext: Core+Day\n"));
    EXPECT_EQ(builder.themedLayerMatrices.size(), 0u);
    EXPECT_EQ(resMan->contextStackCount(), 0u);  // the context was popped on the way out
}

}  // namespace
