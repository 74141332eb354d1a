/*
 * Holds one theme's pools in two maps: `m_UniquePools` owns each pool under its own path, and
 * `m_PoolMap` points to it from that path and from any linked ones. Lookups go through the second,
 * while resets, teardown and step totals go through the first, so that a shared pool is handled
 * once. Whatever removes a pool must also drop each path that points to it, or a lookup would
 * return a dangling pointer.
 */
#include "spline/pool/TrackAssetPoolGroup.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/YieldTimer.h"
#include "spline/pool/DefaultAssetFactory.h"
#include "spline/resources/ResMan.h"

namespace game {

DESCRIBE(TrackAssetPoolGroup, engine::Component) {}

TrackAssetPoolGroup::~TrackAssetPoolGroup() = default;

engine::Ref<engine::Transform> TrackAssetPoolGroup::MakeHolder(std::string_view path) {
    engine::Ref<engine::SceneObject> holder =
        engine::SceneObject::Create(ResourceMan::ResMan::PrettyAssetName(path), &GetSceneObject());
    return engine::Ref<engine::Transform>(&holder->GetTransform());
}

AssetPool& TrackAssetPoolGroup::Register(std::string_view path, std::unique_ptr<AssetPool> pool) {
    // The pool itself sits on the heap, so its address stays valid for `m_PoolMap` and for callers
    // while the owning entry exists.
    AssetPool& added = *m_UniquePools.Add(std::string(path), std::move(pool));
    m_PoolMap.Add(std::string(path), &added);
    return added;
}

AssetPool& TrackAssetPoolGroup::AddAssetPool(const engine::Referent& reference, std::string_view path,
                                             int32_t targetCount) {
    // `m_PoolMap` holds links too, so a path already linked to another pool is refused as well,
    // before a holder is made for it.
    if (m_PoolMap.Contains(path)) throw std::invalid_argument(fmt::format("Asset pool already registered: {}", path));
    engine::Ref<engine::Transform> holder = MakeHolder(path);
    return Register(path, std::make_unique<AssetPool>(reference, targetCount, holder));
}

AssetPool& TrackAssetPoolGroup::AddAssetPool(std::unique_ptr<IAssetFactory> factory, std::string_view path,
                                             int32_t targetCount) {
    // The factory was passed by value, so it is gone after a refusal.
    if (m_PoolMap.Contains(path)) throw std::invalid_argument(fmt::format("Asset pool already registered: {}", path));
    engine::Ref<engine::Transform> holder = MakeHolder(path);
    return Register(path, std::make_unique<AssetPool>(std::move(factory), std::string(path), targetCount, holder));
}

void TrackAssetPoolGroup::AddAssetPoolMap(std::string_view basePath, std::string_view linkedPath) {
    // Only a pool's own path counts as a base; naming a linked path here throws, even though
    // lookups answer to it.
    std::unique_ptr<AssetPool>* base = m_UniquePools.Find(basePath);
    if (!base) {
        throw std::invalid_argument(fmt::format(
            "Asset Pool Group did not contain a pool for {} when trying to link to: {}", basePath, linkedPath));
    }
    if (m_PoolMap.Contains(linkedPath)) {
        throw std::invalid_argument(fmt::format("Asset pool already contains a pool for the link {}", linkedPath));
    }
    m_PoolMap.Add(std::string(linkedPath), base->get());
}

void TrackAssetPoolGroup::ResetAllTargetInstances() {
    for (auto& [path, pool] : m_UniquePools) pool->targetInstanceCount(0);
}

void TrackAssetPoolGroup::ResetHighWatermarkUsage() {
    for (auto& [path, pool] : m_UniquePools) pool->ResetHighWatermark();
}

// The sign picks the flag to test: with -4, `All` gives 3 & 2 = 2, so true, and `Add` gives 1 & 2
// = 0, so false. A pool with nothing to build is false for every type.
bool TrackAssetPoolGroup::ShouldUpdate(UpdateType type, int32_t instancesToBuild) {
    const auto bits = static_cast<int32_t>(type);
    if (instancesToBuild > 0) return (bits & static_cast<int32_t>(UpdateType::Add)) != 0;
    if (instancesToBuild < 0) return (bits & static_cast<int32_t>(UpdateType::Destroy)) != 0;
    return false;
}

engine::Task TrackAssetPoolGroup::UpdateInstanceCounts(UpdateType type, std::shared_ptr<engine::YieldTimer> timer,
                                                       ProgressCallback progress) {
    // Summed over the owned pools, since counting by path would add a linked pool's steps once for
    // each of its paths.
    int32_t total = 0;
    for (const auto& [path, pool] : m_UniquePools) {
        if (ShouldUpdate(type, pool->instancesToBuild())) total += pool->UpdateInstanceStepsRemaining();
    }
    int32_t steps = 0;
    // Paths are copied and removed after the loop, so the indexes do not shift while it runs.
    std::vector<std::string> removals;
    // By index: a pause must not hold an iterator across frames.
    for (size_t i = 0; i < m_PoolMap.size(); ++i) {
        const auto& [path, pool] = m_PoolMap.At(i);
        // A linked path comes to the same pool again; once that has nothing left to build, this is
        // false and no step is repeated.
        if (ShouldUpdate(type, pool->instancesToBuild())) {
            while (pool->UpdateInstanceCountNextStep()) {
                ++steps;
                if (progress) progress(static_cast<float>(steps) / static_cast<float>(total));
                co_await timer->WaitIfSpent();
            }
        }
        if (type == UpdateType::Destroy && pool->targetInstanceCount() == 0) removals.push_back(path);
        co_await timer->WaitIfSpent();
    }
    // A link can only be added after its base, so going backwards drops links before the pool they
    // point to is freed. With base A and link B at target 0, the list is {A, B}: B loses just its
    // `m_PoolMap` entry, then A's pool is destroyed and leaves both maps.
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) {
        if (std::unique_ptr<AssetPool>* pool = m_UniquePools.Find(*it)) {
            (*pool)->Destroy();
            m_UniquePools.Remove(*it);
        }
        m_PoolMap.Remove(*it);
    }
}

bool TrackAssetPoolGroup::TryGetAssetPool(std::string_view path, AssetPool*& pool) const {
    AssetPool* const* found = m_PoolMap.Find(path);
    pool = found ? *found : nullptr;
    return found != nullptr;
}

AssetPool& TrackAssetPoolGroup::GetAssetPool(std::string_view path) const {
    AssetPool* const* found = m_PoolMap.Find(path);
    if (!found) throw std::out_of_range(fmt::format("No asset pool for {}", path));
    return **found;
}

void TrackAssetPoolGroup::DestroyPools() {
    for (auto& [path, pool] : m_UniquePools) {
        pool->Destroy();
        // Read from the pool, so the holder has to be destroyed before `Clear` frees the pool.
        if (engine::Transform* holder = pool->parentTransform())
            engine::SceneObject::Destroy(&holder->GetSceneObject());
    }
    m_UniquePools.Clear();
    m_PoolMap.Clear();
}

}  // namespace game
