#pragma once
#include <cstdint>
#include <memory>

#include "engine/containers/OrderedMap.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/time/Task.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/ProgressCallback.h"

namespace engine {
class YieldTimer;
}

namespace game {

/// Pools keyed by the kind of object they hold, such as the run-time views of track objects: one pool per type.
class ObjectPoolGroup final : public engine::Component {
    DESCRIBED(ObjectPoolGroup);

public:
    ~ObjectPoolGroup() override;

    /// A pool of copies of `reference`, its holder named after it. A type registered twice throws.
    AssetPool& AddAssetPool(const engine::TypeInfo& type, const engine::Referent& reference, int32_t targetCount);
    /// Steps every pool to its target, growing or shrinking, checking the budget between pools.
    engine::Task UpdateInstanceCounts(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);

    bool TryGetAssetPool(const engine::TypeInfo& type, AssetPool*& pool) const;
    bool TryGetValue(const engine::TypeInfo& type, AssetPool*& pool) const { return TryGetAssetPool(type, pool); }
    bool HasAssetPool(const engine::TypeInfo& type) const { return m_AssetPools.Contains(&type); }
    const engine::OrderedMap<const engine::TypeInfo*, std::unique_ptr<AssetPool>>& assetPools() const {
        return m_AssetPools;
    }

    /// Destroys every pool with its holder and empties the map.
    void DestroyPools();
    void ResetAllTargetInstances();

private:
    engine::OrderedMap<const engine::TypeInfo*, std::unique_ptr<AssetPool>> m_AssetPools;
};

}  // namespace game
