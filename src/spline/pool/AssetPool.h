#pragma once
#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IAssetFactory.h"
#include "spline/pool/IAssetPool.h"

namespace game {

/// Interchangeable instances of one asset, built ahead of the run so that nothing is created or destroyed while
/// the player runs. A user takes a token, places and shows the instance, and returns the token; free instances
/// are parked, inactive, under the pool's holder. The pool grows and shrinks one instance per step, so building
/// it can be spread over frames.
class AssetPool final : public IAssetPool {
public:
    /// Copies of `reference`, named after it.
    AssetPool(const engine::Referent& reference, int32_t targetCount, engine::Ref<engine::Transform> holder);
    AssetPool(std::unique_ptr<IAssetFactory> factory, std::string poolName, int32_t targetCount,
              engine::Ref<engine::Transform> holder);
    ~AssetPool() override;
    AssetPool(const AssetPool&) = delete;
    AssetPool& operator=(const AssetPool&) = delete;

    /// One step towards the target: one instance made or destroyed. True while further steps remain.
    bool UpdateInstanceCountNextStep();
    /// The most recently returned free instance; throws `std::runtime_error` when none is free.
    AssetToken& Take(std::source_location where = std::source_location::current());
    void Return(AssetToken& token) override;
    /// Destroys every instance and empties the pool; the holder stays.
    void Destroy();
    /// The number of instances destroyed behind the pool's back, each logged.
    int32_t CheckForLostAssets();

    int32_t targetInstanceCount() const { return m_TargetInstanceCount; }
    void targetInstanceCount(int32_t count) { m_TargetInstanceCount = count; }
    engine::Transform* parentTransform() const { return m_ParentTransform.Get(); }
    void parentTransform(engine::Ref<engine::Transform> holder) { m_ParentTransform = holder; }
    IAssetFactory* assetFactory() const { return m_AssetFactory.get(); }
    void assetFactory(std::unique_ptr<IAssetFactory> factory) { m_AssetFactory = std::move(factory); }
    /// The most instances in use at once since the last reset.
    int32_t highWatermark() const { return m_HighWatermark; }
    void highWatermark(int32_t count) { m_HighWatermark = count; }
    void ResetHighWatermark() { m_HighWatermark = 0; }
    const std::string& poolName() const { return m_PoolName; }

    int32_t actualInstances() const { return static_cast<int32_t>(m_AllAssets.size()); }
    int32_t freeInstances() const { return static_cast<int32_t>(m_FreeAssets.size()); }
    int32_t usedInstances() const { return actualInstances() - freeInstances(); }
    /// Negative when the pool is too large.
    int32_t instancesToBuild() const { return m_TargetInstanceCount - actualInstances(); }
    int32_t UpdateInstanceStepsRemaining() const;

    /// Every token the pool owns, oldest first.
    const std::vector<std::unique_ptr<AssetToken>>& allAssets() const { return m_AllAssets; }
    /// The free tokens; the last is taken next.
    const std::vector<AssetToken*>& freeAssets() const { return m_FreeAssets; }

    /// When on, takes and returns check for lost instances first and takes record where they were made.
    bool debugLostAssets = false;

private:
    void Init(std::unique_ptr<IAssetFactory> factory, std::string poolName, int32_t targetCount,
              engine::Ref<engine::Transform> holder);
    bool Shrink();
    bool Grow();

    engine::Ref<engine::Transform> m_ParentTransform;
    int32_t m_TargetInstanceCount = 0;
    int32_t m_HighWatermark = 0;
    std::unique_ptr<IAssetFactory> m_AssetFactory;
    std::vector<AssetToken*> m_FreeAssets;
    std::vector<std::unique_ptr<AssetToken>> m_AllAssets;
    std::string m_PoolName;
};

}  // namespace game
