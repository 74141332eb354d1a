/*
 * Exercises pooled track nodes: how a pool is warmed and gives nodes out, how nodes link into a
 * tree, and how depth, root and travel queries read that tree. Each test opens a TestWorld first,
 * and most then take nodes from a fixture pool whose default straight piece is 40 long.
 * ConnectChild and Disconnect change two layers at once, the node tree and the connection points
 * of the pieces, so the linking test reads both.
 */
#include "track/node/TrackNode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/YieldTimer.h"
#include "support/TestWorld.h"
#include "track/node/TrackNodeFixture.h"

namespace {

using game::TrackConnectionDirection;
using game::TrackNode;

// A quaternion and its negation describe the same rotation, so their dot product may be 1 or -1;
// taking the absolute value accepts either.
void ExpectSameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST(TrackNode, PoolBuildsNamedNodesAndHandsThemOutLastInFirstOut) {
    test::TestWorld world;
    game::TrackNodePool& pool = test::MakeFilledPool(nullptr, 2);
    // The node in the last slot is the one handed out first, which is why "Straight 2" comes back
    // before "Straight 1" below.
    TrackNode& second = *pool.available[1];
    EXPECT_EQ(second.GetSceneObject().GetName(), "Straight 2");
    EXPECT_EQ(second.trackInstance->GetSceneObject().GetName(), "Straight 2");
    EXPECT_EQ(second.trackInstance->GetTransform().GetParent(), &second.GetTransform());
    EXPECT_EQ(second.trackInstance->parentNode.Get(), &second);
    EXPECT_TRUE(second.trackInstance->HasInstance());
    for (const char* name : {"LayerMgr:BaseMesh", "LayerMgr:Decoration", "LayerMgr:LaneItem", "LayerMgr:BoostLayer"}) {
        EXPECT_NE(second.GetSceneObject().FindChild(name), nullptr) << name;
    }
    // With one input and one output, the approximate length of the pool and the length of
    // connection pair 0 to 0 are the same 40.
    EXPECT_NEAR(pool.approxTrackLength, 40, 1e-4f);
    EXPECT_NEAR(second.connectionLengths[0][0], 40, 1e-4f);
    test::ExpectNear(second.connectionDeltaPositions[0][0], engine::Vector3(0, 0, 40));

    EXPECT_EQ(&pool.TakeFromPool(), &second);
    TrackNode& first = pool.TakeFromPool();
    EXPECT_EQ(first.GetSceneObject().GetName(), "Straight 1");
    // Both nodes are out now. An empty pool throws from TakeFromPool and from Peek alike, so
    // neither can be used to test for emptiness.
    EXPECT_THROW(pool.TakeFromPool(), std::out_of_range);
    EXPECT_THROW(pool.Peek(), std::out_of_range);

    // Returning a node switches it off and parents it under the pool, then puts it back at the end
    // that Peek and the next take read from.
    pool.ReturnToPool(first);
    EXPECT_FALSE(first.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(first.GetSceneObject().GetParent(), &pool.GetSceneObject());
    EXPECT_EQ(&pool.Peek(), &first);
}

TEST(TrackNode, WarmingWithoutATemplateLogsAndLeavesThePoolEmpty) {
    test::TestWorld world;
    game::TrackNodePool& pool = world.Make<game::TrackNodePool>("TrackPool: Missing");
    pool.Initialise(nullptr, game::TrackTemplateInfo{"Pieces/Missing.template", 3});
    engine::Task warm = pool.WarmPools(engine::YieldTimer::NeverYield(), {});
    // The warming is a stepped task, so it is run to its end here before the pool is looked at.
    // The missing template ends in a log entry, not an exception.
    while (warm.MoveNext()) {
    }
    EXPECT_TRUE(pool.available.empty());
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error, "Cannot find track template at: Pieces/Missing.template"));
}

TEST(TrackNode, ChildPieceIsMovedOntoTheParentsOutput) {
    test::TestWorld world;
    // The output is turned by 90 degrees, so the child has to be rotated as well as moved for the
    // ends to meet.
    game::TrackNodePool& pool = test::MakeFilledPool(nullptr, 2, {.outputHeading = 90});
    TrackNode& parent = pool.TakeFromPool();
    TrackNode& child = pool.TakeFromPool();
    parent.trackInstance->GetTransform().SetPosition(engine::Vector3(5, 0, 7));
    child.trackInstance->GetTransform().SetPosition(engine::Vector3(-30, 2, 100));
    // ConnectChild moves the child's piece only. The node's own transform is remembered here to
    // show that it stays where it was.
    const engine::Vector3 childNodeAt = child.GetTransform().GetPosition();

    parent.ConnectChild(child, 0, 0);
    engine::Vector3 outPos, inPos;
    engine::Quaternion outRot, inRot;
    parent.trackInstance->GetConnectionPosRot(TrackConnectionDirection::Output, 0, outPos, outRot);
    child.trackInstance->GetConnectionPosRot(TrackConnectionDirection::Input, 0, inPos, inRot);
    test::ExpectNear(inPos, outPos);
    ExpectSameRotation(inRot, outRot);
    test::ExpectNear(child.GetTransform().GetPosition(), childNodeAt);
    EXPECT_EQ(child.parentNode.Get(), &parent);
    EXPECT_TRUE(parent.trackInstance->outputConnections[0]->HasConnection());
    // The restored samples moved with the piece: the child's lanes start where the parent's end.
    test::ExpectNear((*child.trackInstance->alignmentSplines)[0]->InterpolateFast(0), outPos, 1e-3f);

    // Called on the child, yet it also empties the parent's child slot and frees the parent
    // piece's output.
    child.Disconnect();
    EXPECT_EQ(child.parentNode.Get(), nullptr);
    EXPECT_EQ(parent.GetAnyChildNode(), nullptr);
    EXPECT_FALSE(parent.trackInstance->outputConnections[0]->HasConnection());
}

TEST(TrackNode, TreeSearchesOverAChain) {
    test::TestWorld world;
    game::TrackNodePool& pool = test::MakeFilledPool(nullptr, 4);
    std::vector<TrackNode*> chain;
    for (int i = 0; i < 4; ++i) chain.push_back(&pool.TakeFromPool());

    std::vector<TrackNode*> tips;
    chain[0]->FindTips(tips);
    EXPECT_EQ(tips, std::vector<TrackNode*>{chain[0]});  // a lone node with a free output

    for (int i = 0; i < 3; ++i) chain[i]->ConnectChild(*chain[i + 1], 0, 0);
    tips.clear();
    chain[0]->FindTips(tips);
    EXPECT_EQ(tips, std::vector<TrackNode*>{chain[3]});
    // A node counts itself: the head of the chain sees 4 levels and the last node sees 1.
    EXPECT_EQ(chain[0]->FindMaxDepth(0), 4);
    EXPECT_EQ(chain[3]->FindMaxDepth(0), 1);
    EXPECT_EQ(&chain[3]->FindRoot(), chain[0]);
    float atRoot = 0;
    // Distance 5 into the third node becomes a distance from the root by adding the two nodes
    // before it: 5 + 40 + 40 = 85.
    chain[2]->FindRoot(5, atRoot);
    EXPECT_NEAR(atRoot, 85, 1e-3f);

    std::vector<TrackNode*> previous{chain[3]};
    // The call appends to the list it is given and does not clear it, so the one entry put in
    // beforehand is still counted.
    EXPECT_EQ(chain[0]->FindAllPrevious(previous).size(), 1u);  // the root adds nothing
    previous.clear();
    // Ancestors come root first, and the node asked is not among them.
    EXPECT_EQ(chain[2]->FindAllPrevious(previous), (std::vector<TrackNode*>{chain[0], chain[1]}));
}

TEST(TrackNode, EachBranchIsMeasuredFromItsOwnParent) {
    test::TestWorld world;
    game::TrackNodePool& pool = test::MakeFilledPool(nullptr, 4);
    TrackNode& root = pool.TakeFromPool();
    TrackNode& longBranch = pool.TakeFromPool();
    TrackNode& longTip = pool.TakeFromPool();
    TrackNode& shortBranch = pool.TakeFromPool();
    // A fork: two nodes down the first output, one down the second.
    root.childNodes.resize(2);
    // The child slots are filled by hand, so only the tree is set up and no pieces are joined; the
    // depth search needs no more than that.
    root.childNodes[0] = engine::Ref<TrackNode>(&longBranch);
    root.childNodes[1] = engine::Ref<TrackNode>(&shortBranch);
    longBranch.childNodes[0] = engine::Ref<TrackNode>(&longTip);
    // The long way is root, longBranch, longTip = 3 and the short way is 2. A depth carried over
    // from the first branch into the second would give more than 3. Starting from 2 shifts the
    // result to 5.
    EXPECT_EQ(root.FindMaxDepth(0), 3);
    EXPECT_EQ(root.FindMaxDepth(2), 5);
}

TEST(TrackNode, StaticTravelAndDistanceUseTheLocalBounds) {
    test::TestWorld world;
    TrackNode& node = test::MakeFilledPool(nullptr, 1).TakeFromPool();
    node.trackInstance->GetTransform().SetPositionAndRotation(engine::Vector3(0, 0, 100),
                                                              engine::Quaternions::Euler(0, 90, 0));
    // Turned by 90 degrees, the piece runs along world x from 0 to 40 at z 100. So x = 20 is
    // halfway, and x = -10 lies before the start and is held at 0.
    EXPECT_NEAR(node.GetApproximateTravelInTrack(engine::Vector3(20, 0, 100)), 0.5f, 1e-4f);
    EXPECT_NEAR(node.GetApproximateTravelInTrack(engine::Vector3(-10, 0, 100)), 0, 1e-4f);
    EXPECT_NEAR(node.GetApproximateDistanceFromTravelInTrack(0.5f), 20, 1e-4f);
    // Travel beyond 1 is held at the end: 1.3 gives 40, not 52.
    EXPECT_NEAR(node.GetApproximateDistanceFromTravelInTrack(1.3f), 40, 1e-4f);
}

}  // namespace
