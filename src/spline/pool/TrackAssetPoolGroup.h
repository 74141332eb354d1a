#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/containers/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/time/Task.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/ProgressCallback.h"

namespace engine {
class YieldTimer;
}

namespace game {

/// The pools of one theme, by resource path. Variant paths can be linked to share their base path's pool. Each
/// pool parks its instances under a child object named after the path's file.
class TrackAssetPoolGroup final : public engine::Component {
    DESCRIBED(TrackAssetPoolGroup);

public:
    /// Bit flags: which pools an update touches.
    enum class UpdateType : int32_t { Add = 1, Destroy = 2, All = 3 };

    ~TrackAssetPoolGroup() override;

    /// A pool of copies of `reference`, named after it. A path registered twice throws.
    AssetPool& AddAssetPool(const engine::Referent& reference, std::string_view path, int32_t targetCount);
    /// A pool named after the path.
    AssetPool& AddAssetPool(std::unique_ptr<IAssetFactory> factory, std::string_view path, int32_t targetCount);
    /// Makes `linkedPath` answer with the pool of `basePath`; throws when there is none, or when the link exists.
    void AddAssetPoolMap(std::string_view basePath, std::string_view linkedPath);

    void ResetAllTargetInstances();
    void ResetHighWatermarkUsage();

    /// Whether an update of `type` touches a pool that must build `instancesToBuild` (negative: destroy).
    static bool ShouldUpdate(UpdateType type, int32_t instancesToBuild);
    /// Steps the pools towards their targets within the timer's budget per frame. `Destroy` alone also removes
    /// the pools whose target is 0 (their holders stay, empty).
    engine::Task UpdateInstanceCounts(UpdateType type, std::shared_ptr<engine::YieldTimer> timer,
                                      ProgressCallback progress);

    /// Linked paths answer too.
    bool TryGetAssetPool(std::string_view path, AssetPool*& pool) const;
    bool HasAssetPool(std::string_view path) const { return m_PoolMap.Contains(path); }
    /// An unknown path throws `std::out_of_range`.
    AssetPool& GetAssetPool(std::string_view path) const;

    /// The pools by their own paths, links left out.
    const engine::OrderedMap<std::string, std::unique_ptr<AssetPool>>& GetUniquePoolsEnumerator() const {
        return m_UniquePools;
    }
    int32_t GetUniquePoolsCount() const { return static_cast<int32_t>(m_UniquePools.size()); }
    /// Every path, links included.
    const engine::OrderedMap<std::string, AssetPool*>& GetAssetPoolEnumerator() const { return m_PoolMap; }

    /// Destroys every pool with its holder and empties both maps.
    void DestroyPools();

private:
    AssetPool& Register(std::string_view path, std::unique_ptr<AssetPool> pool);
    engine::Ref<engine::Transform> MakeHolder(std::string_view path);

    engine::OrderedMap<std::string, std::unique_ptr<AssetPool>> m_UniquePools;
    engine::OrderedMap<std::string, AssetPool*> m_PoolMap;
};

}  // namespace game
