/*
 * Searches a tree of track nodes and clears layer views from one node or from the whole tree.
 * FindNode starts at the root whichever node it is called on, and tests descendants with an
 * evaluator. View destruction from the root restates the distance there and recurses with each
 * node's length taken off. Child slots may be empty, so the walks check each one, and a slot's
 * index is its output id.
 */
#include "track/node/TrackNode.h"

#include "engine/scene/WorldStatic.h"

namespace game {

namespace {

// Shared by every search; the target of the last one goes with the world that held it.
engine::WorldStatic<TrackNode::EvaluateIsTrackBase> isTrackBase;
engine::WorldStatic<TrackNode::EvaluateHasEmptyOutputs> hasEmptyOutputs;

}  // namespace

TrackNode::EvaluateIsTrackBase& TrackNode::EvaluatorIsTrackBase() {
    return *isTrackBase;
}

TrackNode::EvaluateHasEmptyOutputs& TrackNode::EvaluatorHasEmptyOutputs() {
    return *hasEmptyOutputs;
}

TrackNode* TrackNode::FindNode(IEvaluator& test) {
    return FindRoot().FindNodeInDescendants(test);
}

// Tests all direct children before going deeper, then takes each child's subtree in turn; the node
// itself is not tested. With children A and B the order is A, B, everything below A, then
// everything below B. The links must not form a loop, or the recursion would not end.
TrackNode* TrackNode::FindNodeInDescendants(IEvaluator& test) {
    for (const auto& slot : childNodes) {
        if (slot.Get() != nullptr && test.Evaluate(*slot)) return slot.Get();
    }
    for (const auto& slot : childNodes) {
        if (slot.Get() == nullptr) continue;
        if (TrackNode* found = slot->FindNodeInDescendants(test)) return found;
    }
    return nullptr;
}

TrackNode* TrackNode::FindNodeWithTrack(const TrackBase& track) {
    // Reset retargets the one shared evaluator, so a second search by track started inside this
    // one would change what this one looks for.
    return FindNode(EvaluatorIsTrackBase().Reset(&track));
}

int32_t TrackNode::GetOutputIdOfChild(const TrackNode& child) const {
    for (size_t i = 0; i < childNodes.size(); ++i) {
        if (childNodes[i].Get() == &child) return static_cast<int32_t>(i);
    }
    return -1;
}

// Both lookups are checked: an id outside the table, including a negative one that wraps to a huge
// size_t, throws std::out_of_range.
float TrackNode::GetConnectionLength(int32_t inputId, int32_t outputId) const {
    return connectionLengths.at(static_cast<size_t>(inputId)).at(static_cast<size_t>(outputId));
}

void TrackNode::FinaliseNodeMovement() {
    if (TrackBase* piece = trackInstance.Get()) piece->RestoreSplineLocalCache();
}

void TrackNode::ReturnAllViewObjects(LayerMgrFlags layers) {
    for (int32_t id = 0; id < kLayerIdMax; ++id) {
        TrackNodeLayerMgr* manager = layerMgrs[static_cast<size_t>(id)].Get();
        if (manager != nullptr && manager->HasLayer() && Selects(layers, id)) manager->ReturnAllViewObjects();
    }
}

void TrackNode::DestroyViewsInRange(float trackToVrokDistance, float destroyDistanceAhead, float destroyDistanceBehind,
                                    TrackLayer::RangeType rangeType, LayerMgrFlags layers,
                                    TrackNodeLayerMgr::DestroyType destroyType) {
    for (int32_t id = 0; id < kLayerIdMax; ++id) {
        TrackNodeLayerMgr* manager = layerMgrs[static_cast<size_t>(id)].Get();
        if (manager == nullptr || !manager->HasLayer() || !Selects(layers, id)) continue;
        manager->DestroyViewsInRange(trackToVrokDistance, destroyDistanceAhead, destroyDistanceBehind, rangeType,
                                     destroyType);
    }
}

void TrackNode::DestroyViewsInRangeDownTree(float trackToVrokDistance, float destroyDistanceAhead,
                                            float destroyDistanceBehind, TrackLayer::RangeType rangeType,
                                            LayerMgrFlags layers, TrackNodeLayerMgr::DestroyType destroyType) {
    DestroyViewsInRange(trackToVrokDistance, destroyDistanceAhead, destroyDistanceBehind, rangeType, layers,
                        destroyType);
    // A position 80 along a node of length 50 is 30 along each of its children.
    const float childDistance = trackToVrokDistance - GetApproxLength();
    for (const auto& slot : childNodes) {
        if (slot.Get() != nullptr) {
            slot->DestroyViewsInRangeDownTree(childDistance, destroyDistanceAhead, destroyDistanceBehind, rangeType,
                                              layers, destroyType);
        }
    }
}

void TrackNode::DestroyViewsInRangeFromTreeRoot(float trackToVrokDistance, float destroyDistanceAhead,
                                                float destroyDistanceBehind, TrackLayer::RangeType rangeType,
                                                LayerMgrFlags layers, TrackNodeLayerMgr::DestroyType destroyType) {
    float distanceAtRoot = trackToVrokDistance;
    // The given distance is relative to this node, so it is restated for the root before the walk
    // down takes off the lengths again.
    TrackNode& root = FindRoot(trackToVrokDistance, distanceAtRoot);
    root.DestroyViewsInRangeDownTree(distanceAtRoot, destroyDistanceAhead, destroyDistanceBehind, rangeType, layers,
                                     destroyType);
}

}  // namespace game
