/*
 * Checks how QueueConstructor fills a TrackQueue with combinations of piece, lane item, base mesh
 * and decoration, and how it reports a query it can't meet. A test adds its pieces, then its
 * layers, then calls Build to fill the matrices, and only then enqueues. Results are read from the
 * queue, the returned length, the running count and the log. A last test covers the limits and
 * item order of TrackQueue by itself.
 */
#include "track/queue/QueueConstructor.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/TestWorld.h"
#include "track/TrackTestSupport.h"
#include "track/builder/TrackBuilder.h"
#include "track/matrix/TrackLayerMatrix.h"

namespace {

using game::LayerCategory;
using game::LayerType;
using game::TrackCategory;
using game::TrackLayer;
using game::TrackLayerMatrix;

/// A builder with a lane-item matrix and one theme's base-mesh and decoration matrices over a few pieces.
struct QueueFixture {
    // Members are initialised in the order they are declared, so the world must stay above the
    // builder and the three kinds, which are made in it.
    test::TestWorld world;
    game::TrackRefBase& reference = test::MakeReference();
    std::unique_ptr<game::ResourceMan::Context> day = test::MakeContext({"Core", "Day"});
    game::TrackBuilder& builder = world.Make<game::TrackBuilder>("Builder");
    game::TrackQueue queue{128};
    game::QueueConstructor constructor{512};
    // A fixed seed makes each run draw the same sequence.
    engine::Random random{7};
    // Running total that EnqueueTracks updates by reference; it carries over from one call to the
    // next within a test.
    int32_t added = 0;
    TrackLayerMatrix::PoolMap pools;
    std::vector<std::string> paths;

    // One matrix with the data it is filled from, and the layers by path so that Build can resolve
    // them.
    struct Kind {
        game::TrackLayerMatrixData* data;
        TrackLayerMatrix* matrix;
        std::map<std::string, TrackLayer*> layers;
    };
    Kind laneItems = MakeKind("LaneItems"), baseMeshes = MakeKind("BaseMeshes"), decorations = MakeKind("Decorations");

    Kind MakeKind(std::string_view name) {
        return {&world.Make<game::TrackLayerMatrixData>(name), &world.Make<TrackLayerMatrix>(name), {}};
    }
    void AddPiece(const std::string& path, TrackCategory kinds, float length) {
        auto& pool = test::MakePool(&reference, kinds, length, path);
        // The pool is registered twice: here for the matrices that Build fills, and below in the
        // builder's own dictionary under the same path.
        pools.Add(path, &pool);
        if (!builder.trackPoolsDict)
            builder.trackPoolsDict = std::make_unique<decltype(builder.trackPoolsDict)::element_type>();
        builder.trackPoolsDict->Add(path, engine::Ref<game::TrackNodePool>(&pool));
        paths.push_back(path);
    }
    /// A layer on the pieces named (all when empty).
    TrackLayer& AddLayer(Kind& kind, const std::string& path, LayerCategory categories,
                         const std::vector<std::string>& onPieces = {}) {
        TrackLayer& layer = test::MakeLayer(&reference, {test::Config("A", 0, 100)}, path);
        layer.categoryFlags = categories;
        kind.layers[path] = &layer;
        kind.data->layers.push_back({path, false, {}});
        // An empty list means the pieces added so far, so pieces must be added before the layers
        // that should cover them.
        const auto& pieces = onPieces.empty() ? paths : onPieces;
        kind.data->trackSets.push_back({path, pieces});
        // Each layer brings its own track set, so the grid has one row per layer and one column
        // per set. Older rows are widened with false and the new row is enabled only in its last
        // column; a third layer gets false, false, true.
        for (auto& entry : kind.data->layers) entry.enabled.resize(kind.data->trackSets.size(), false);
        kind.data->layers.back().enabled.back() = true;
        return layer;
    }
    // Call this after the last AddPiece and AddLayer, since the matrices are filled from what has
    // been collected by then.
    void Build() {
        for (Kind* kind : {&laneItems, &baseMeshes, &decorations}) {
            // The callback finds a layer by path with at(), so a path that AddLayer never
            // registered throws instead of yielding null.
            kind->matrix->SetData({day.get()}, *kind->data, pools, game::DecorationLevel::Good,
                                  [kind](const std::string& path) { return kind->layers.at(path); });
        }
        // Lane items sit on the builder itself, whereas base meshes and decorations are stored
        // under the theme context.
        builder.laneItemMatrix = engine::Ref<TrackLayerMatrix>(laneItems.matrix);
        builder.themedLayerMatrices.Add(day.get(), {day.get(), engine::Ref<TrackLayerMatrix>(baseMeshes.matrix),
                                                    engine::Ref<TrackLayerMatrix>(decorations.matrix)});
    }
    float Enqueue(const game::QueueConstructor::Query& query) {
        return constructor.EnqueueTracks(queue, added, random, builder, *day, query);
    }
    // A limit of -1 is not applied: Count(3) stops by count alone, and Count(-1, 100) by length
    // alone.
    static game::QueueConstructor::Query Count(int32_t count, float length = -1) {
        game::QueueConstructor::Query query;
        query.targetCount = count;
        query.targetLength = length;
        return query;
    }
};

TEST(QueueConstructorTest, LimitsOfLengthAndCount) {
    QueueFixture f;
    f.AddPiece("P/A", TrackCategory::Random, 40);
    f.AddLayer(f.laneItems, "L/Lane", LayerCategory::Grind);
    f.AddLayer(f.baseMeshes, "L/Base", LayerCategory::None);
    f.Build();

    // A target length of 0 is a real limit that is already reached, unlike -1, so nothing is
    // queued.
    EXPECT_EQ(f.Enqueue(QueueFixture::Count(-1, 0)), 0);
    EXPECT_EQ(f.queue.count(), 0);

    EXPECT_FLOAT_EQ(f.Enqueue(QueueFixture::Count(1)), 40);
    ASSERT_EQ(f.queue.count(), 1);
    EXPECT_EQ(f.added, 1);
    EXPECT_EQ(f.queue[0].trackTemplatePath, "P/A");
    EXPECT_EQ(f.queue[0].laneitem, "L/Lane");
    EXPECT_EQ(f.queue[0].baseMesh, "L/Base");
    // The decoration matrix has no layers, and the piece is queued all the same with an empty
    // decoration.
    EXPECT_EQ(f.queue[0].decoration, "");
    EXPECT_EQ(f.queue[0].themeContext, f.day.get());
    EXPECT_EQ(f.queue[0].speed, -1);

    // Lengths stop at the first total that reaches the target.
    EXPECT_FLOAT_EQ(f.Enqueue(QueueFixture::Count(-1, 100)), 120);
    EXPECT_EQ(f.added, 4);
}

TEST(QueueConstructorTest, LaneItemLayersRepeatInShuffledOrder) {
    QueueFixture f;
    f.AddPiece("P/A", TrackCategory::Random, 40);
    for (const char* path : {"L/a", "L/b", "L/c"}) f.AddLayer(f.laneItems, path, LayerCategory::Grind);
    f.AddLayer(f.baseMeshes, "L/Base", LayerCategory::None);
    f.Build();

    f.Enqueue(QueueFixture::Count(5));
    ASSERT_EQ(f.queue.count(), 5);
    std::set<std::string> firstRound;
    for (int i = 0; i < 3; ++i) firstRound.insert(f.queue[i].laneitem);
    EXPECT_EQ(firstRound.size(), 3u);
    // The shuffled order is unknown here, so later entries are compared with earlier ones: after
    // the three layers are used up, the same order starts again.
    EXPECT_EQ(f.queue[3].laneitem, f.queue[0].laneitem);
    EXPECT_EQ(f.queue[4].laneitem, f.queue[1].laneitem);
    int repeats = 0;
    for (const auto& entry : f.world.Log().Entries()) {
        if (entry.text.find("had to repeat laneItem layers") != std::string::npos) ++repeats;
    }
    // Entries 3 and 4 both reuse a layer, but the log reports it once.
    EXPECT_EQ(repeats, 1);
}

TEST(QueueConstructorTest, BaseMeshesAreDealtInTurnPerPiece) {
    QueueFixture f;
    f.AddPiece("P/A", TrackCategory::Random, 40);
    f.AddLayer(f.laneItems, "L/Lane", LayerCategory::Grind);
    f.AddLayer(f.baseMeshes, "L/Base1", LayerCategory::None);
    f.AddLayer(f.baseMeshes, "L/Base2", LayerCategory::None);
    f.AddLayer(f.decorations, "L/Deco", LayerCategory::None);
    f.Build();

    f.Enqueue(QueueFixture::Count(3));
    ASSERT_EQ(f.queue.count(), 3);
    // Which base mesh comes first is left open; the two must alternate, so the third placement
    // returns to the first one's mesh.
    EXPECT_NE(f.queue[0].baseMesh, f.queue[1].baseMesh);
    EXPECT_EQ(f.queue[2].baseMesh, f.queue[0].baseMesh);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.queue[i].decoration, "L/Deco");
}

TEST(QueueConstructorTest, TrackCategoriesAreTestedOneFitAtATime) {
    QueueFixture f;
    f.AddPiece("P/Start", TrackCategory::Start, 40);
    f.AddPiece("P/Random", TrackCategory::Random, 40);
    // The single lane-item layer fits both pieces, so choosing the layer doesn't settle the piece;
    // the category filter must still drop the start piece.
    f.AddLayer(f.laneItems, "L/Both", LayerCategory::Grind);
    f.AddLayer(f.baseMeshes, "L/Base", LayerCategory::None);
    f.Build();

    auto query = QueueFixture::Count(4);
    query.trackCatsRequire = TrackCategory::Random;
    query.trackCatsExclude = TrackCategory::Start;
    f.Enqueue(query);
    ASSERT_EQ(f.queue.count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.queue[i].trackTemplatePath, "P/Random");
}

TEST(QueueConstructorTest, PiecesWithoutABaseMeshAreNotOffered) {
    QueueFixture f;
    f.AddPiece("P/Bare", TrackCategory::Random, 40);
    f.AddPiece("P/Floored", TrackCategory::Random, 40);
    f.AddLayer(f.laneItems, "L/Lane", LayerCategory::Grind);
    // The lane items cover both pieces but the base mesh only one, so "P/Bare" has no complete
    // combination.
    f.AddLayer(f.baseMeshes, "L/Base", LayerCategory::None, {"P/Floored"});
    f.Build();

    f.Enqueue(QueueFixture::Count(6));
    ASSERT_EQ(f.queue.count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.queue[i].trackTemplatePath, "P/Floored");

    auto bareOnly = QueueFixture::Count(1);
    // No lane-item path contains this text, so no combination is left and the call returns 0 with
    // an error.
    bareOnly.laneItemPathContains = "Nothing";
    EXPECT_EQ(f.Enqueue(bareOnly), 0);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "No track and layer combinations available"));
}

TEST(QueueConstructorTest, AMissingBaseMeshLeavesTheItemsQueued) {
    QueueFixture f;
    f.AddPiece("P/A", TrackCategory::Random, 40);
    f.AddLayer(f.laneItems, "L/Lane", LayerCategory::Grind);
    // Offered by availability, which ignores themes, then refused by the theme test.
    f.AddLayer(f.baseMeshes, "L/NightBase", LayerCategory::None).requiredThemes = {"Day", "Night"};
    f.Build();
    // Changed after Build on purpose: the matrix has already taken the layer in, and only the
    // later theme test, run for the day context, turns it down.
    f.baseMeshes.matrix->layerMetas[0]->layerTemplate->requiredThemes = {"Night"};

    // A result of 0 doesn't mean an untouched queue. Both entries were pushed before the base mesh
    // step failed, and they stay there, though added remains 0.
    EXPECT_EQ(f.Enqueue(QueueFixture::Count(2)), 0);
    EXPECT_EQ(f.added, 0);
    EXPECT_EQ(f.queue.count(), 2);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "No BaseMeshes layer & Track combination"));
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "L/NightBase"));
}

TEST(QueueConstructorTest, BaseMeshOnlyQueriesDrawPiecesFromTheirPools) {
    QueueFixture f;
    f.AddPiece("P/Start", TrackCategory::Start, 25);
    f.AddPiece("P/Random", TrackCategory::Random, 40);
    f.AddLayer(f.baseMeshes, "L/Base", LayerCategory::None);
    f.Build();

    auto start = QueueFixture::Count(1);
    // Leaves lane items out of the requirement, which lets the query succeed although the
    // lane-item matrix is empty.
    start.layersRequired = LayerType::BaseMeshes;
    start.trackCatsRequire = TrackCategory::Start;
    // The two pieces differ in length, so 25 confirms that the start piece was measured.
    EXPECT_FLOAT_EQ(f.Enqueue(start), 25);
    ASSERT_EQ(f.queue.count(), 1);
    EXPECT_EQ(f.queue[0].trackTemplatePath, "P/Start");
    EXPECT_EQ(f.queue[0].laneitem, "");
    EXPECT_EQ(f.queue[0].baseMesh, "L/Base");
}

TEST(QueueConstructorTest, AnUnbuiltThemeOrNoLaneItemsQueuesNothing) {
    QueueFixture f;
    f.AddPiece("P/A", TrackCategory::Random, 40);
    f.AddLayer(f.laneItems, "L/Lane", LayerCategory::Grind);
    f.AddLayer(f.baseMeshes, "L/Base", LayerCategory::None);
    f.Build();

    const auto night = test::MakeContext({"Night"});
    // Calls the constructor directly because the helper passes the day context, and night has no
    // entry among the builder's themed matrices.
    EXPECT_EQ(f.constructor.EnqueueTracks(f.queue, f.added, f.random, f.builder, *night, QueueFixture::Count(1)), 0);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "TrackBuilder needs theme context:Night"));

    auto wrongKind = QueueFixture::Count(1);
    // The only lane-item layer has Grind alone, so it doesn't meet a requirement for both flags.
    wrongKind.laneItemsRequire = LayerCategory::Grind | LayerCategory::Trains;
    EXPECT_EQ(f.Enqueue(wrongKind), 0);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "LayerCategoryRequirementsNotMet"));
    EXPECT_EQ(f.queue.count(), 0);
    // The query's flags are listed by name, as the reasons are.
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "\n pLaneItemsRequire: Grind, Trains\n"));
    // The query never set this field, so the line shows its default.
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "\n pLayersRequired: LaneItems, BaseMeshes\n"));
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "\n pLaneItemsExclude: None\n"));
}

TEST(TrackQueueTest, KeepsOneSlotFreeAndMovesItems) {
    game::TrackQueue queue(4);
    for (const char* path : {"a", "b", "c"}) queue.PushBack().trackTemplatePath = path;
    // A queue of size 4 holds three items, so the fourth push throws.
    EXPECT_THROW(queue.PushBack(), std::length_error);
    // Moving a to index 2 closes the gap behind it: a, b, c becomes b, c, a.
    queue.Move(0, 2);
    EXPECT_EQ(queue[0].trackTemplatePath, "b");
    EXPECT_EQ(queue[2].trackTemplatePath, "a");
    EXPECT_EQ(queue.PopFront().trackTemplatePath, "b");
    queue.PushBack();
    // The pop left c and a, so the pushed item is at index 2, with an empty path and a length of
    // -1 until a caller fills it in.
    EXPECT_EQ(queue[2].trackTemplatePath, "");
    EXPECT_EQ(queue[2].approxLength, -1);
    // Indexing is checked against the three items held, not against the size of 4.
    EXPECT_THROW(queue[3], std::out_of_range);
}

}  // namespace
