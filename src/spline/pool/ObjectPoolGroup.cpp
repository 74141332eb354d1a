/*
 * Keeps one owned pool per type, keyed by the address of its `TypeInfo`, and gives each pool a
 * child object's transform as its parent. Registration builds the pool, the update coroutine steps
 * the pools to their targets, and teardown handles pools and holders before the map lets go of
 * them.
 */
#include "spline/pool/ObjectPoolGroup.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/YieldTimer.h"

namespace game {

DESCRIBE(ObjectPoolGroup, engine::Component) {}

ObjectPoolGroup::~ObjectPoolGroup() = default;

AssetPool& ObjectPoolGroup::AddAssetPool(const engine::TypeInfo& type, const engine::Referent& reference,
                                         int32_t targetCount) {
    // Checked before the holder is created, so a refused type leaves no stray child object behind.
    if (m_AssetPools.Contains(&type)) {
        throw std::invalid_argument(fmt::format("ObjectPoolGroup: the type {} has a pool already", type.Name()));
    }
    std::string name;
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(&reference)) name = object->GetName();
    if (const auto* component = dynamic_cast<const engine::Component*>(&reference)) name = component->GetName();
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(name, &GetSceneObject());
    auto pool =
        std::make_unique<AssetPool>(reference, targetCount, engine::Ref<engine::Transform>(&holder->GetTransform()));
    return *m_AssetPools.Add(&type, std::move(pool));
}

engine::Task ObjectPoolGroup::UpdateInstanceCounts(std::shared_ptr<engine::YieldTimer> timer,
                                                   ProgressCallback progress) {
    // Counted before any step is taken, so progress has a fixed divisor: with 4 steps counted, the
    // first reports 0.25.
    int32_t total = 0;
    for (const auto& [type, pool] : m_AssetPools) total += pool->UpdateInstanceStepsRemaining();
    int32_t steps = 0;
    // A pool takes all its steps without a pause; the next one is fetched by index after the wait,
    // so no iterator lives across it.
    for (size_t i = 0; i < m_AssetPools.size(); ++i) {
        AssetPool& pool = *m_AssetPools.At(i).second;
        while (pool.UpdateInstanceCountNextStep()) {
            ++steps;
            if (progress) progress(static_cast<float>(steps) / static_cast<float>(total));
        }
        co_await timer->WaitIfSpent();
    }
}

bool ObjectPoolGroup::TryGetAssetPool(const engine::TypeInfo& type, AssetPool*& pool) const {
    const std::unique_ptr<AssetPool>* found = m_AssetPools.Find(&type);
    pool = found ? found->get() : nullptr;
    return pool != nullptr;
}

void ObjectPoolGroup::DestroyPools() {
    for (auto& [type, pool] : m_AssetPools) {
        pool->Destroy();
        // The holder is reached through the pool, so this must come before `Clear` frees the pool.
        if (engine::Transform* holder = pool->parentTransform())
            engine::SceneObject::Destroy(&holder->GetSceneObject());
    }
    m_AssetPools.Clear();
}

// The pools stay registered with a target of 0; `UpdateInstanceCounts` steps them but removes
// none.
void ObjectPoolGroup::ResetAllTargetInstances() {
    for (auto& [type, pool] : m_AssetPools) pool->targetInstanceCount(0);
}

}  // namespace game
