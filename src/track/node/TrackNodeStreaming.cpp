/*
 * Streams the views of a track node tree in and out around a position along the track. A call on
 * any node is restated as a distance at the root, and the walk then goes down through the
 * children, taking off each node's length on the way. A node wholly outside the object range gives
 * back its views; one inside it hands the ranges to its layer managers while its theme is pushed
 * on the asset pools.
 */
#include <algorithm>

#include "spline/pool/ThemePoolGroup.h"
#include "track/builder/TrackBuilder.h"
#include "track/node/TrackNode.h"

namespace game {

namespace {

/// Keeps the node's theme pushed on the asset pools while its views take and return instances.
class ThemeScope {
public:
    // Pushing needs both pointers, so if either is missing m_Pools stays null and the destructor
    // pops nothing.
    ThemeScope(ThemePoolGroup* pools, const ResourceMan::Context* context)
        : m_Pools(pools != nullptr && context != nullptr ? pools : nullptr) {
        if (m_Pools != nullptr) m_Pools->PushThemeContext(*context);
    }
    ~ThemeScope() {
        if (m_Pools != nullptr) m_Pools->PopThemeContext();
    }
    // A copy would pop the same push twice.
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    ThemePoolGroup* m_Pools;
};

}  // namespace

void TrackNode::UpdateNodeTree(float distance, StreamingRanges ranges) {
    float distanceAtRoot = distance;
    TrackNode& root = FindRoot(distance, distanceAtRoot);
    // A model without its object would stand where nothing can collide with it.
    ranges.assetAhead = std::min(ranges.assetAhead, ranges.objectAhead);
    ranges.assetBehind = std::min(ranges.assetBehind, ranges.objectBehind);
    root.UpdateDownTree(distanceAtRoot, ranges);
}

void TrackNode::UpdateDownTree(float distance, const StreamingRanges& ranges) {
    UpdateViewAssetsInRange(distance, ranges);
    // Distances count from a node's start: 120 in a node of length 100 is 20 in its children, and
    // 70 is -30, still 30 short of them.
    const float childDistance = distance - GetApproxLength();
    for (const engine::Ref<TrackNode>& child : childNodes) {
        if (TrackNode* next = child.Get()) next->UpdateDownTree(childDistance, ranges);
    }
}

void TrackNode::UpdateViewAssetsInRange(float distance, const StreamingRanges& ranges) {
    // With length 50, objectAhead 200 and objectBehind 20, the node is in range from -200 to 70.
    const bool outOfRange = distance < -ranges.objectAhead || distance - GetApproxLength() > ranges.objectBehind;
    if (outOfRange) {
        for (int32_t id = 0; id < kLayerIdMax; ++id) {
            TrackNodeLayerMgr* manager = layerMgrs[static_cast<size_t>(id)].Get();
            if (!Selects(ranges.layers, id) || manager == nullptr || !manager->HasLayer()) continue;
            manager->ReturnAllViewObjects();
        }
        return;
    }
    ThemePoolGroup* pools = parentBuilder.Get() != nullptr ? parentBuilder->layerAssetPools.Get() : nullptr;
    const ThemeScope scope(pools, m_ThemeContext);
    for (int32_t id = 0; id < kLayerIdMax; ++id) {
        TrackNodeLayerMgr* manager = layerMgrs[static_cast<size_t>(id)].Get();
        if (!Selects(ranges.layers, id) || manager == nullptr || !manager->HasLayer() || pools == nullptr) continue;
        manager->UpdateViewAssetsInRange(*pools, distance, ranges.objectAhead, ranges.objectBehind, ranges.assetAhead,
                                         ranges.assetBehind, ranges.rangeType);
    }
}

}  // namespace game
