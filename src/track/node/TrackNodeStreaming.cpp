#include <algorithm>

#include "spline/pool/ThemePoolGroup.h"
#include "track/builder/TrackBuilder.h"
#include "track/node/TrackNode.h"

namespace game {

namespace {

/// Keeps the node's theme pushed on the asset pools while its views take and return instances.
class ThemeScope {
public:
    ThemeScope(ThemePoolGroup* pools, const ResourceMan::Context* context)
        : m_Pools(pools != nullptr && context != nullptr ? pools : nullptr) {
        if (m_Pools != nullptr) m_Pools->PushThemeContext(*context);
    }
    ~ThemeScope() {
        if (m_Pools != nullptr) m_Pools->PopThemeContext();
    }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    ThemePoolGroup* m_Pools;
};

}  // namespace

void TrackNode::UpdateNodeTree(float distance, float objectRangeAhead, float objectRangeBehind, float assetRangeAhead,
                               float assetRangeBehind, TrackLayer::RangeType rangeType, LayerMgrFlags layers) {
    float distanceAtRoot = distance;
    TrackNode& root = FindRoot(distance, distanceAtRoot);
    // A model without its object would stand where nothing can collide with it.
    assetRangeAhead = std::min(assetRangeAhead, objectRangeAhead);
    assetRangeBehind = std::min(assetRangeBehind, objectRangeBehind);
    root.UpdateDownTree(distanceAtRoot, objectRangeAhead, objectRangeBehind, assetRangeAhead, assetRangeBehind,
                        rangeType, layers);
}

void TrackNode::UpdateDownTree(float distance, float objectRangeAhead, float objectRangeBehind, float assetRangeAhead,
                               float assetRangeBehind, TrackLayer::RangeType rangeType, LayerMgrFlags layers) {
    UpdateViewAssetsInRange(distance, objectRangeAhead, objectRangeBehind, assetRangeAhead, assetRangeBehind, rangeType,
                            layers);
    const float childDistance = distance - GetApproxLength();
    for (const engine::Ref<TrackNode>& child : childNodes) {
        if (TrackNode* next = child.Get()) {
            next->UpdateDownTree(childDistance, objectRangeAhead, objectRangeBehind, assetRangeAhead, assetRangeBehind,
                                 rangeType, layers);
        }
    }
}

void TrackNode::UpdateViewAssetsInRange(float distance, float objectRangeAhead, float objectRangeBehind,
                                        float assetRangeAhead, float assetRangeBehind, TrackLayer::RangeType rangeType,
                                        LayerMgrFlags layers) {
    const bool outOfRange = distance < -objectRangeAhead || distance - GetApproxLength() > objectRangeBehind;
    if (outOfRange) {
        for (int32_t id = 0; id < kLayerIdMax; ++id) {
            TrackNodeLayerMgr* manager = layerMgrs[static_cast<size_t>(id)].Get();
            if (!Selects(layers, id) || manager == nullptr || !manager->HasLayer()) continue;
            manager->ReturnAllViewObjects();
        }
        return;
    }
    ThemePoolGroup* pools = parentBuilder.Get() != nullptr ? parentBuilder->layerAssetPools.Get() : nullptr;
    const ThemeScope scope(pools, m_ThemeContext);
    for (int32_t id = 0; id < kLayerIdMax; ++id) {
        TrackNodeLayerMgr* manager = layerMgrs[static_cast<size_t>(id)].Get();
        if (!Selects(layers, id) || manager == nullptr || !manager->HasLayer() || pools == nullptr) continue;
        manager->UpdateViewAssetsInRange(*pools, distance, objectRangeAhead, objectRangeBehind, assetRangeAhead,
                                         assetRangeBehind, rangeType);
    }
}

}  // namespace game
