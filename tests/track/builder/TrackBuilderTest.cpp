/*
 * Exercises a track builder that takes pieces from pools and joins them into a chain, each new one
 * starting where the last ends. Most tests use a fixture with one pool of five 40 m pieces and one
 * theme marked ready, so expected positions are multiples of 40 along z. They follow a node from
 * its pool into the active chain and back again when the current node moves on or everything is
 * destroyed. Others check lookups by position, the errors for themes or layers that are not ready,
 * and the stepped tasks that build pools and unload assets.
 */
#include "track/builder/TrackBuilder.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/validation/ValidationException.h"
#include "engine/log/Log.h"
#include "engine/time/YieldTimer.h"
#include "support/TestWorld.h"
#include "track/builder/TrackBuilderRangeTester.h"
#include "track/matrix/TrackLayerMatrix.h"
#include "track/node/TrackNodeFixture.h"

namespace {

using game::TrackNode;

constexpr const char* kPath = "Pieces/Straight.template";

/// A builder whose one theme context has its matrices and pools ready, over one pool of straight 40 m pieces.
struct ChainFixture {
    // The order matters: the pool has to be in trackPools before the maps are constructed, because
    // they are what finds a pool by its path. The tests compare against the default of five
    // instances when they count what is back in the pool.
    explicit ChainFixture(int instances = 5) {
        builder = &world.Make<game::TrackBuilder>("Builder");
        pool = &test::MakeFilledPool(builder, instances, {}, kPath);
        builder->trackPools.push_back(engine::Ref<game::TrackNodePool>(pool));
        builder->ConstructTrackPoolMaps();
        context.toString = "Day";
        // The entry names the theme but gives no base mesh or decoration matrix. Tests that need
        // one add it, and others rely on its absence.
        builder->themedLayerMatrices.Add(&context, {.theme = &context});
        // Readiness has two parts, the matrices above and this list. AddTrack refuses an item when
        // either is missing.
        builder->loadedAssetThemes = std::vector<const game::ResourceMan::Context*>{&context};
        item.trackTemplatePath = kPath;
        item.themeContext = &context;
        item.speed = 20;
    }

    TrackNode* Add() { return builder->AddTrack(item, 0); }

    test::TestWorld world;
    game::TrackBuilder* builder = nullptr;
    game::TrackNodePool* pool = nullptr;
    game::ResourceMan::Context context;
    game::TrackQueueItem item;
};

TEST(TrackBuilder, RefusesItemsOfThemesThatAreNotReady) {
    ChainFixture f;
    game::ResourceMan::Context other;
    other.toString = "Night";
    f.item.themeContext = &other;
    EXPECT_EQ(f.Add(), nullptr);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "Layer Meta is not loaded for theme context:Night"));

    // The matrices are found this time, so the second refusal can come from the missing asset list
    // alone.
    f.item.themeContext = &f.context;
    f.builder->loadedAssetThemes.reset();  // as while the pools are being updated
    EXPECT_EQ(f.Add(), nullptr);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "Assets Pools are not loaded for Theme Context:Day"));
    // A refused item must not cost a node: the pool still holds all five and nothing joined the
    // chain.
    EXPECT_EQ(f.pool->available.size(), 5u);
    EXPECT_TRUE(f.builder->activeTracks.empty());
}

TEST(TrackBuilder, ChainsPiecesEndToEnd) {
    ChainFixture f;
    // Both nodes are noted before adding, since AddTrack takes from the back of this list and so
    // changes it.
    TrackNode& firstOnStack = *f.pool->available.back();
    TrackNode& secondOnStack = *f.pool->available[f.pool->available.size() - 2];
    TrackNode* first = f.Add();
    TrackNode* second = f.Add();
    EXPECT_EQ(first, &firstOnStack);
    EXPECT_EQ(second, &secondOnStack);
    // Adding extends the far end only. The first node becomes current and stays so until
    // SetCurrentNode moves it.
    EXPECT_EQ(f.builder->current(), first);
    EXPECT_EQ(first->GetSceneObject().GetParent()->GetName(), "Active Pooled Tracks");
    EXPECT_TRUE(second->GetSceneObject().IsActiveInHierarchy());
    EXPECT_NEAR(first->speed, 20, 0);
    test::ExpectNear(first->GetTransform().GetLocalPosition(), engine::Vector3(0));
    test::ExpectNear(second->trackInstance->GetTransform().GetPosition(), engine::Vector3(0, 0, 40));
    f.Add();
    // Three nodes with the first one current give 3, so the current node is included in the count.
    EXPECT_EQ(f.builder->FindLayersAhead(), 3);
    EXPECT_EQ(f.builder->FindActiveNodeWithTrack(*second->trackInstance), second);

    EXPECT_THROW(f.builder->AddTrack(f.item, 1), std::out_of_range);  // a chain has one tip
}

TEST(TrackBuilder, TheFirstNodeStandsAtTheBuilderWithItsSplinesMovedAlong) {
    ChainFixture f;
    // The builder is moved before the first piece is laid, so the node and its splines both have
    // to take up the offset of -40.
    f.builder->GetTransform().SetPosition(engine::Vector3(0, 0, -40));
    TrackNode* first = f.Add();
    test::ExpectNear(first->GetTransform().GetPosition(), engine::Vector3(0, 0, -40));
    // Read without a refresh, as the player is stood at the start of a run.
    test::ExpectNear((*first->trackInstance->alignmentSplines)[0]->InterpolateFast(0), engine::Vector3(0, 0, -40));
}

TEST(TrackBuilder, ANamedLayerItsMatrixLacksThrowsAfterTheNodeIsLaid) {
    ChainFixture f;
    game::TrackLayerMatrix& baseMeshes = f.world.Make<game::TrackLayerMatrix>("Day Base Meshes");
    // This matrix has a name but no layers, so the lookup must fail and the name must appear in
    // the message.
    f.builder->themedLayerMatrices.Find(&f.context)->baseMesh = engine::Ref<game::TrackLayerMatrix>(&baseMeshes);
    f.item.baseMesh = "Layers/Floor.layer";
    // The text is checked as well as the type, which EXPECT_THROW alone would not allow.
    try {
        f.Add();
        ADD_FAILURE() << "expected a throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "[TrackBuilder] AddTrack: BaseMesh TrackLayerMatrix does not specify layer:Layers/Floor.layer can "
                     "be used on Pieces/Straight.template. ( Layer Meta not found in themed Matrix:Day Base Meshes for "
                     "theme context:Day)");
    }
    EXPECT_EQ(f.builder->activeTracks.size(), 1u);  // taken, joined and shown, without layers

    // Cleared so that the next item gets past the base mesh step; otherwise it would throw there
    // again.
    f.item.baseMesh.clear();
    f.item.laneitem = "Layers/Coins.layer";  // no lane-item matrix: nothing is looked up
    ASSERT_NE(f.Add(), nullptr);
    for (const auto& manager : f.builder->activeTracks.back()->layerMgrs) EXPECT_FALSE(manager->HasLayer());

    f.item.laneitem.clear();
    f.item.decoration = "Layers/Trees.layer";  // the theme has no decoration matrix: an explicit error
    // std::logic_error and std::runtime_error are unrelated types, so this tells a theme without a
    // matrix from a matrix without the layer.
    EXPECT_THROW(f.Add(), std::logic_error);
}

TEST(TrackBuilder, FindsTheNodeUnderAWorldZ) {
    ChainFixture f;
    TrackNode* node = nullptr;
    // Starts at a value the search would not give, so the 0 below proves that the output is
    // written even for an empty chain.
    float travel = -1;
    EXPECT_FALSE(f.builder->FindClosestNodeFast(10, node, travel));
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(travel, 0);

    TrackNode* first = f.Add();
    TrackNode* second = f.Add();
    struct Case {
        float z;
        TrackNode* node;
        float travel;
        bool inside;
    };
    // Two 40 m pieces cover z 0 to 80. At 10 the travel is 10 / 40 = 0.25; at 60 it is 20 / 40 =
    // 0.5 of the second piece. The joint at 40 belongs to the piece that starts there. Outside the
    // chain the result is false, but the nearest end node is still returned with travel held at 0
    // or 1.
    for (const Case c : {Case{-5, first, 0, false}, Case{10, first, 0.25f, true}, Case{40, second, 0, true},
                         Case{60, second, 0.5f, true}, Case{95, second, 1, false}}) {
        EXPECT_EQ(f.builder->FindClosestNodeFast(c.z, node, travel), c.inside) << c.z;
        EXPECT_EQ(node, c.node) << c.z;
        EXPECT_NEAR(travel, c.travel, 1e-5f) << c.z;
    }

    game::ClosestSplineResult closest;
    EXPECT_EQ(f.builder->FindClosestNode(engine::Vector3(3, 0.5f, 50), closest), second);
    // The nearest lane of the nearest piece; the distance is measured on the kit curve, which is not spaced
    // like the baked line, so it is not checked here.
    EXPECT_EQ(closest.spline->GetSceneObject().GetName(), "Lane2");
    EXPECT_TRUE(closest.spline->GetSceneObject().IsDescendantOf(second->GetSceneObject()));
}

TEST(TrackBuilder, MovingTheCurrentNodeCullsBehindIt) {
    ChainFixture f;
    std::vector<TrackNode*> chain;
    for (int i = 0; i < 4; ++i) chain.push_back(f.Add());

    // The second argument acts as the number of nodes kept behind the current one. Through this
    // test it goes 2, 1, 0, which leaves 4, 3 and then 1 of the four nodes.
    f.builder->SetCurrentNode(chain[1], 2);  // no grandparent: nothing culled
    EXPECT_EQ(f.builder->activeTracks.size(), 4u);
    f.builder->SetCurrentNode(chain[2], 1);  // the parent stays
    EXPECT_EQ(f.builder->activeTracks.size(), 3u);
    EXPECT_EQ(chain[0]->GetSceneObject().GetParent(), &f.pool->GetSceneObject());
    // The new first node must drop its parent link, or it would still point at a node that is back
    // in the pool.
    EXPECT_EQ(chain[1]->parentNode.Get(), nullptr);
    EXPECT_EQ(f.pool->playCount, 2);
    f.builder->SetCurrentNode(chain[3], 0);
    EXPECT_EQ(f.builder->activeTracks.size(), 1u);
    EXPECT_EQ(f.builder->activeTracks[0].Get(), chain[3]);

    // A null node empties the whole chain, whatever number is passed to keep.
    f.builder->SetCurrentNode(nullptr, 1);
    EXPECT_EQ(f.builder->current(), nullptr);
    EXPECT_TRUE(f.builder->activeTracks.empty());
    EXPECT_EQ(f.pool->available.size(), 5u);  // every node back
    EXPECT_EQ(f.builder->GetSceneObject().FindChild("Active Pooled Tracks"), nullptr);

    // A new run starts again from a fresh group.
    EXPECT_NE(f.Add(), nullptr);
    EXPECT_NE(f.builder->GetSceneObject().FindChild("Active Pooled Tracks"), nullptr);
}

TEST(TrackBuilder, PoolsOnlyEntriesWithInstancesAndRefusesEmptyPaths) {
    test::TestWorld world;
    game::TrackBuilder& builder = world.Make<game::TrackBuilder>("Builder");
    game::TrackBuilderData& data = world.Make<game::TrackBuilderData>("Data");
    game::TrackSet& set = world.Make<game::TrackSet>("Set");
    // A asks for no instances and must get no pool; B asks for two.
    set.entries = {game::TrackTemplateInfo{"Pieces/A.template", 0}, game::TrackTemplateInfo{"Pieces/B.template", 2}};
    data.trackSet = engine::Ref<game::TrackSet>(&set);
    builder.data = engine::Ref<game::TrackBuilderData>(&data);

    std::vector<float> progress;
    // The task does its work as MoveNext is called, so the loop has to run it to the end before
    // the pools are checked.
    engine::Task build =
        builder.BuildTrackPools(engine::YieldTimer::NeverYield(), [&](float p) { progress.push_back(p); });
    while (build.MoveNext()) {
    }
    ASSERT_EQ(builder.trackPools.size(), 1u);
    EXPECT_EQ(builder.trackPools[0]->GetSceneObject().GetName(), "TrackPool: B");
    EXPECT_EQ(builder.TryGetPool("Pieces/B.template"), builder.trackPools[0].Get());
    EXPECT_EQ(builder.TryGetPool("Pieces/A.template"), nullptr);
    // The group is inactive, so the pieces waiting under it are inactive in the hierarchy too.
    EXPECT_FALSE(builder.trackPoolsGroup().GetSceneObject().IsActiveSelf());

    set.entries.push_back(game::TrackTemplateInfo{"", 1});
    // The pools of the first build are removed, so that the empty list checked below can only be
    // the result of the refused one.
    builder.DestroyTrackPool();
    engine::Task refused = builder.BuildTrackPools(engine::YieldTimer::NeverYield(), {});
    // The exception comes out of MoveNext, not out of the call that creates the task.
    EXPECT_THROW(while (refused.MoveNext()){}, game::ValidationException);
    // The valid entry B is still in the set, yet no pool is left for it either.
    EXPECT_TRUE(builder.trackPools.empty());
}

TEST(TrackBuilder, DestroyAllReturnsToEmpty) {
    ChainFixture f;
    f.Add();
    f.Add();
    f.builder->DestroyAll();
    EXPECT_TRUE(f.builder->activeTracks.empty());
    EXPECT_TRUE(f.builder->trackPools.empty());
    EXPECT_EQ(f.builder->TryGetPool(kPath), nullptr);
    EXPECT_TRUE(f.builder->themedLayerMatrices.empty());
    EXPECT_FALSE(f.builder->IsAssetThemeLoaded(f.context));
    EXPECT_EQ(f.builder->loadedAssetThemesCount(), 0);
    EXPECT_EQ(f.builder->GetSceneObject().FindChild("Track Pools"), nullptr);
    EXPECT_EQ(f.Add(), nullptr);  // refused, not a crash
}

TEST(TrackBuilder, UnloadingWaitsAFifthOfASecondOfRealTime) {
    ChainFixture f;
    std::vector<float> progress;
    engine::Task unload = f.builder->UnloadUnusedAssets([&](float p) { progress.push_back(p); });
    int frames = 0;
    while (unload.MoveNext()) {
        // One world step goes with each step of the task, so the count is in frames. At sixty
        // frames a second, 0.2 s is twelve.
        f.world.Step();
        ++frames;
    }
    EXPECT_GE(frames, 12);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    // The last report stays below 1, so a listener cannot use 1 to detect the end; MoveNext
    // returning false marks it.
    EXPECT_LT(progress.back(), 1);
}

}  // namespace

TEST(TrackBuilder, TheRangeTesterFollowsItsOwnPositionAndNeverCulls) {
    ChainFixture f;
    std::vector<TrackNode*> chain;
    for (int i = 0; i < 3; ++i) chain.push_back(f.Add());
    game::TrackBuilderRangeTester& tester = f.world.Make<game::TrackBuilderRangeTester>("Tester");
    tester.target = engine::Ref<game::TrackBuilder>(f.builder);
    tester.objectRadius = 60;
    tester.assetRadius = 90;  // more than the object radius: clamped to it
    // Three pieces cover z 0 to 120, and 100 lies in the third, which starts at 80. The position
    // and radii take effect at the next world step.
    tester.GetTransform().SetPosition(engine::Vector3(0, 0, 100));
    f.world.Step();

    EXPECT_EQ(f.builder->current(), chain[2]);
    EXPECT_EQ(f.builder->activeTracks.size(), 3u);
    // One radius sets both directions: 60 for objects, and min(90, 60) = 60 for assets.
    EXPECT_EQ(f.builder->objectRangeAhead, 60);
    EXPECT_EQ(f.builder->objectRangeBehind, 60);
    EXPECT_EQ(f.builder->assetRangeAhead, 60);
    EXPECT_EQ(f.builder->assetRangeBehind, 60);

    tester.GetTransform().SetPosition(engine::Vector3(0, 0, 5));
    f.world.Step();
    EXPECT_EQ(f.builder->current(), chain[0]);  // back to the first node: nothing behind was culled
    EXPECT_EQ(f.builder->activeTracks.size(), 3u);
}
