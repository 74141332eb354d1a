/*
 * Builds a track layer matrix from small made-up layers and pools and checks which layers and
 * tracks it pairs up. A fixture gathers pools, track sets and layer templates, then a SetData call
 * turns them into metas, from which the tests read caches, rejection reasons and configurations.
 * Later tests cover themes, the instance counts needed for pooling, and the rule of one enabled
 * flag per track set.
 */
#include "track/matrix/TrackLayerMatrix.h"

#include <gtest/gtest.h>

#include <map>

#include "core/validation/ValidationException.h"
#include "engine/time/YieldTimer.h"
#include "support/TestWorld.h"
#include "track/TrackTestSupport.h"
#include "track/piece/DynamicTrackRef.h"

namespace {

using game::SkippedReason;
using game::TrackLayer;
using game::TrackLayerMatrix;
using game::TrackLayerMatrixData;

/// Layer templates by path, and a matrix to build from them.
struct MatrixFixture {
    // Stays the first member: data and matrix are made from it in their initialisers, and members
    // are initialised in the order they are declared.
    test::TestWorld world;
    std::map<std::string, TrackLayer*> layers;
    TrackLayerMatrix::PoolMap pools;
    TrackLayerMatrixData& data = world.Make<TrackLayerMatrixData>("Matrix Data");
    TrackLayerMatrix& matrix = world.Make<TrackLayerMatrix>("Matrix");
    std::unique_ptr<game::ResourceMan::Context> day = test::MakeContext({"Core", "Day"});

    void AddSet(std::string name, std::vector<std::string> tracks) {
        data.trackSets.push_back({std::move(name), std::move(tracks)});
    }
    // The enabled flags go by the order of the AddSet calls, one per set. A null layer plays a
    // template that cannot be loaded, because Build hands that null to the matrix.
    void AddLayer(const std::string& path, TrackLayer* layer, std::vector<bool> enabled, bool ignore = false) {
        layers[path] = layer;
        data.layers.push_back({path, ignore, std::move(enabled)});
    }
    // An empty list is replaced by the day context, so a test that wants no context at all has to
    // call SetData itself.
    void Build(std::vector<const game::ResourceMan::Context*> contexts = {}) {
        if (contexts.empty()) contexts.push_back(day.get());
        matrix.SetData(contexts, data, pools, game::DecorationLevel::Good, [this](const std::string& path) {
            auto found = layers.find(path);
            return found != layers.end() ? found->second : nullptr;
        });
    }
    // Use it only for a path that was indexed: the expectation does not stop the test, and the
    // pointer is dereferenced straight after.
    game::TrackLayerMeta& Meta(std::string_view path) {
        game::TrackLayerMeta* meta = nullptr;
        EXPECT_TRUE(matrix.TryGetMeta(path, meta)) << path;
        return *meta;
    }
};

TEST(TrackLayerMatrixTest, IndexesFitsAndRecordsWhyOtherTracksMiss) {
    MatrixFixture f;
    // Two separate references: a track fits a layer here when both were made with the same one, so
    // P/Fit matches the layers and P/Other does not.
    auto& refA = test::MakeReference("A");
    auto& refB = test::MakeReference("B");
    f.pools.Add("P/Fit", &test::MakePool(&refA, game::TrackCategory::Random, 30));
    f.pools.Add("P/Other", &test::MakePool(&refB, game::TrackCategory::Random, 30));
    // A pool whose template failed to load is registered without nodes.
    f.pools.Add("P/Empty", &f.world.Make<game::TrackNodePool>("Empty Pool"));
    f.AddSet("First", {"P/Fit", "P/Other"});
    f.AddSet("Second", {"P/Fit", "P/Empty", "P/Missing"});

    TrackLayer& used = test::MakeLayer(&refA, {test::Config("A", 0, 20)});
    f.AddLayer("L/Used", &used, {true, true});
    f.AddLayer("L/NoSet", &test::MakeLayer(&refA, {test::Config("A", 0, 20)}), {false, false});
    f.AddLayer("L/Absent", nullptr, {true, true});
    f.AddLayer("L/Ignored", &test::MakeLayer(&refA, {test::Config("A", 0, 20)}), {true, true}, true);
    // The last argument marks the configuration as ignored. With no other configuration left, the
    // layer gets no meta.
    f.AddLayer("L/AllIgnored", &test::MakeLayer(&refA, {test::Config("A", 0, 20, false, true)}), {true, true});
    f.Build();

    // Of the five layers only L/Used passes: the others have no set, no template, the ignore mark,
    // or nothing but ignored configurations.
    ASSERT_EQ(f.matrix.layerMetas.size(), 1u);
    game::TrackLayerMeta& meta = f.Meta("L/Used");
    EXPECT_FALSE(f.matrix.HasMeta("L/NoSet"));
    // P/Fit is listed in both enabled sets but is cached once.
    EXPECT_EQ(meta.trackLayerCaches.size(), 1u);
    // The meta works on its own inactive copy, so changes made while indexing do not reach the
    // template passed in.
    EXPECT_NE(meta.layerTemplate, &used);
    EXPECT_FALSE(meta.layerTemplate->GetSceneObject().IsActiveInHierarchy());

    game::TrackLayerCache* fit = nullptr;
    SkippedReason reasons{};
    EXPECT_TRUE(meta.TryGetTrackLayerCache("P/Fit", fit, reasons));
    EXPECT_FLOAT_EQ(fit->trackLength, 30);
    EXPECT_EQ(fit->iterations, 1);
    EXPECT_EQ(meta.maxLayerRepetition, 1);
    // A pool without nodes gives the same reason as a path with no pool. P/Unlisted is in no set,
    // so no reason was recorded for it and the answer is Unknown.
    const std::pair<const char*, SkippedReason> rejected[] = {
        {"P/Other", SkippedReason::NoCompatibleTracks},
        {"P/Empty", SkippedReason::ValidTracksArentInTrackSet},
        {"P/Missing", SkippedReason::ValidTracksArentInTrackSet},
        {"P/Unlisted", SkippedReason::Unknown},
    };
    for (const auto& [path, expected] : rejected) {
        EXPECT_FALSE(meta.TryGetTrackLayerCache(path, fit, reasons));
        EXPECT_EQ(reasons, expected) << path;
    }
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "ResMan Unable to load TrackLayer: L/Absent"));
}

TEST(TrackLayerMatrixTest, OnceNoScaleLayersNeedSimilarDynamicLengths) {
    // The same two lengths are tried with both fill modes: mode 1 keeps 54 m and refuses 56 m as
    // not similar enough, while mode 2 accepts both.
    for (const int fillMode : {1, 2}) {
        MatrixFixture f;
        auto& reference = test::MakeReference<game::DynamicTrackRef>();
        f.pools.Add("P/54", &test::MakePool<test::TestDynamicPiece>(&reference, game::TrackCategory::Random, 54));
        f.pools.Add("P/56", &test::MakePool<test::TestDynamicPiece>(&reference, game::TrackCategory::Random, 56));
        f.AddSet("Set", {"P/54", "P/56"});
        TrackLayer& layer = test::MakeLayer(&reference, {test::Config("A", 0, 20)});
        layer.dynamicFillMode = fillMode;
        f.AddLayer("L", &layer, {true});
        f.Build();

        game::TrackLayerMeta& meta = f.Meta("L");
        EXPECT_TRUE(meta.HasCacheForTrack("P/54"));
        EXPECT_EQ(meta.HasCacheForTrack("P/56"), fillMode != 1) << fillMode;
        if (fillMode == 1) EXPECT_EQ(*meta.rejectedTrackReasons.Find("P/56"), SkippedReason::NoSimilarTrackLengths);
    }
}

TEST(TrackLayerMatrixTest, ConfigurationsAreDealtBySpeed) {
    MatrixFixture f;
    auto& reference = test::MakeReference();
    f.pools.Add("P", &test::MakePool(&reference, game::TrackCategory::Random, 30));
    f.AddSet("Set", {"P"});
    // A covers speeds 0 to 10, B covers 10 to 20, and C covers the whole range but is ignored.
    f.AddLayer("L",
               &test::MakeLayer(&reference, {test::Config("A", 0, 10), test::Config("B", 10, 20),
                                             test::Config("C", 0, 20, false, true)}),
               {true});
    f.Build();

    game::TrackLayerMeta& meta = f.Meta("L");
    // C keeps a cache but stays out of the order, hence 3 caches and 2 entries to deal.
    EXPECT_EQ(meta.configOrder.size(), 2u);
    EXPECT_EQ(meta.configCaches.size(), 3u);
    // At speed 15 only B fits. Four draws from an order of two entries all succeed, so a dealt
    // configuration remains available for later draws.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(meta.DequeueConfigIdx(15), 1);
    // No range reaches 25, which gives -1 and a logged error instead of a configuration.
    EXPECT_EQ(meta.DequeueConfigIdx(25), -1);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "configuration for all speeds. Speed:25 Layer: L"));
}

TEST(TrackLayerMatrixTest, MirroredConfigurationsJoinTheOrder) {
    MatrixFixture f;
    auto& reference = test::MakeReference();
    f.pools.Add("P", &test::MakePool(&reference, game::TrackCategory::Random, 30));
    f.AddSet("Set", {"P"});
    // The fourth argument asks for a mirrored twin, so two authored configurations become four.
    TrackLayer& layer = test::MakeLayer(&reference, {test::Config("A", 0, 10, true), test::Config("B", 10, 20, true)});
    // The mask 0b01 puts both objects in the first configuration only.
    test::AddObject(layer, 0b01).m_Group = "Rail";
    test::AddObject(layer, 0b01).m_Group = "Rail";
    f.AddLayer("L", &layer, {true});
    f.Build();

    game::TrackLayerMeta& meta = f.Meta("L");
    EXPECT_EQ(meta.configCaches.size(), 4u);
    EXPECT_EQ(meta.configOrder.size(), 4u);
    EXPECT_EQ(layer.configurationCount(), 2);  // the template itself stays as authored
    const auto* rail = meta.GetConfigCache(0).GetDataIndexesForGroup("Rail");
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(*rail, (std::vector<int32_t>{0, 1}));
    // Mirrored twins come after the authored configurations: index 2 is the twin of index 0 and
    // carries the same two objects.
    EXPECT_EQ(meta.GetConfigCache(2).orderedTrackObjectData.size(), 2u);
    EXPECT_EQ(meta.GetConfigCache(0).GetDataIndexesForGroup("Other"), nullptr);
}

TEST(TrackLayerMatrixTest, ThemeTestsDecideIndexing) {
    MatrixFixture f;
    auto& reference = test::MakeReference();
    f.pools.Add("P", &test::MakePool(&reference, game::TrackCategory::Random, 30));
    f.AddSet("Set", {"P"});
    TrackLayer& excluded = test::MakeLayer(&reference, {test::Config("A", 0, 20)});
    excluded.excludeThemes = {"Night"};
    TrackLayer& required = test::MakeLayer(&reference, {test::Config("A", 0, 20)});
    required.requiredThemes = {"Day"};
    f.AddLayer("L/Excluded", &excluded, {true});
    f.AddLayer("L/Required", &required, {true});

    // Called directly because Build would put the day context in place of the empty list. Without
    // any context even the layer that merely excludes Night is left out.
    f.matrix.SetData({}, f.data, f.pools, game::DecorationLevel::Good,
                     [&f](const std::string& path) { return f.layers[path]; });
    EXPECT_TRUE(f.matrix.layerMetas.empty());

    // The same matrix is filled a second time. Under Day, one layer has its required theme and the
    // other does not meet its excluded one.
    f.Build();
    EXPECT_TRUE(f.matrix.HasMeta("L/Excluded"));
    EXPECT_TRUE(f.matrix.HasMeta("L/Required"));
}

TEST(TrackLayerMatrixTest, PoolRequirementsReportProgressAndTakeTheLargestNeed) {
    MatrixFixture f;
    auto& reference = test::MakeReference();
    f.pools.Add("P", &test::MakePool(&reference, game::TrackCategory::Random, 50));
    f.AddSet("Set", {"P"});
    for (int layerIndex = 0; layerIndex < 3; ++layerIndex) {
        TrackLayer& layer = test::MakeLayer(&reference, {test::Config("A", 0, 20)});
        // Layers 0, 1 and 2 get one, two and three objects, so their needs differ and the largest
        // can be told from the sum.
        for (int i = 0; i <= layerIndex; ++i) test::AddObject(layer, 1);
        f.AddLayer("L/" + std::to_string(layerIndex), &layer, {true});
    }
    f.Build();

    std::vector<float> progress;
    engine::Task task =
        f.matrix.BuildPoolRequirements(game::DecorationLevel::Good, 100, 100, engine::YieldTimer::AlwaysYield(),
                                       [&progress](float p) { progress.push_back(p); });
    // The timer yields at every chance, which gives one step per layer. Progress is the share done
    // before each layer, so it starts at 0 and 1 is not reported.
    int steps = 0;
    while (task.MoveNext()) ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3}));
    ASSERT_EQ(f.matrix.assetReqs.size(), 1u);
    // Three objects over 50 m seen across 100 m: 6 instances.
    EXPECT_EQ(f.matrix.assetReqs[0].maxInstances, 6);
    EXPECT_EQ(f.matrix.assetReqs[0].layerInstanceMap.size(), 3u);
    ASSERT_EQ(f.matrix.objReqs.size(), 1u);

    // Layers within one matrix share instances by taking the largest need, but separate matrices
    // add up: 6 + 6 = 12.
    const auto combined = TrackLayerMatrix::CombineAssetRequirements({&f.matrix, &f.matrix});
    EXPECT_EQ(combined.Find("Models/Rock")->maxInstances, 12);
    const auto types = TrackLayerMatrix::CombineTypeRequirements({&f.matrix, &f.matrix});
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types.At(0).second.type, f.matrix.objReqs[0].type);
    EXPECT_EQ(types.At(0).second.maxInstances, 2 * f.matrix.objReqs[0].maxInstances);
    // Resetting also clears the counts held in the metas, not just the totals of the matrix.
    f.matrix.ResetPoolRequirements();
    EXPECT_TRUE(f.matrix.layerMetas[0]->assetCounts.empty());
}

TEST(TrackLayerMatrixTest, EntryCountsMustMatchTheTrackSets) {
    MatrixFixture f;
    f.AddSet("One", {});
    f.AddSet("Two", {});
    // One flag against two track sets is refused; adding the second flag makes the counts equal.
    f.data.layers.push_back({"L", false, {true}});
    EXPECT_THROW(f.data.ValidateEntryCount(), game::ValidationException);
    f.data.layers.back().enabled.push_back(false);
    EXPECT_NO_THROW(f.data.ValidateEntryCount());
}

}  // namespace
