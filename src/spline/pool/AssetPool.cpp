/*
 * Keeps a stock of tokens in two lists: one owns each token, the other points at those free to
 * take. Grow and Shrink move the stock one token at a time towards the target, while Take and
 * Return move tokens out of and into the free list. Since the free list holds plain pointers into
 * the owning list, a token has to leave it before it is deleted. Take does not build when the
 * stock runs out; it throws.
 */
#include "spline/pool/AssetPool.h"

#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "spline/pool/DefaultAssetFactory.h"

namespace game {

AssetPool::AssetPool(const engine::Referent& reference, int32_t targetCount, engine::Ref<engine::Transform> holder) {
    // The factory takes a reference to a non-const object, so the const is cast away here.
    auto factory =
        std::make_unique<DefaultAssetFactory>(engine::Ref<engine::Referent>(const_cast<engine::Referent*>(&reference)));
    std::string name;
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(&reference)) name = object->GetName();
    if (const auto* component = dynamic_cast<const engine::Component*>(&reference)) name = component->GetName();
    Init(std::move(factory), std::move(name), targetCount, holder);
}

AssetPool::AssetPool(std::unique_ptr<IAssetFactory> factory, std::string poolName, int32_t targetCount,
                     engine::Ref<engine::Transform> holder) {
    Init(std::move(factory), std::move(poolName), targetCount, holder);
}

AssetPool::~AssetPool() = default;

void AssetPool::Init(std::unique_ptr<IAssetFactory> factory, std::string poolName, int32_t targetCount,
                     engine::Ref<engine::Transform> holder) {
    m_AssetFactory = std::move(factory);
    m_PoolName = std::move(poolName);
    m_TargetInstanceCount = targetCount;
    m_ParentTransform = holder;
    // A negative target would turn into a huge size_t, so it is raised to 0 first.
    const auto reserve = static_cast<size_t>(std::max(targetCount, 0));
    m_FreeAssets.reserve(reserve);
    m_AllAssets.reserve(reserve);
}

int32_t AssetPool::UpdateInstanceStepsRemaining() const {
    // Counts steps in either direction: a target of 5 with 8 instances gives 3.
    return std::abs(instancesToBuild());
}

bool AssetPool::UpdateInstanceCountNextStep() {
    if (actualInstances() == m_TargetInstanceCount) return false;
    return actualInstances() > m_TargetInstanceCount ? Shrink() : Grow();
}

// Only the newest token is a candidate, so the remaining ones keep their positions and instance
// numbers. False can also mean that the newest is in use, which ends a loop that runs while the
// result is true.
bool AssetPool::Shrink() {
    AssetToken& newest = *m_AllAssets.back();
    if (!newest.m_Free) {
        // Destroying it would pull the instance from under its user; the pool stays larger until it is back.
        engine::Log::Warning("[TrackBuilder] AssetPool:{} cannot shrink while instance {} is in use", m_PoolName,
                             newest.instance());
        return false;
    }
    // Must come before pop_back, which deletes the token and would leave a dangling pointer in the
    // free list.
    std::erase(m_FreeAssets, &newest);
    newest.Destroy();
    m_AllAssets.pop_back();
    return actualInstances() > m_TargetInstanceCount;
}

bool AssetPool::Grow() {
    // The current count serves as the new token's number, so the third token gets 2, its index in
    // the owning list.
    std::unique_ptr<AssetToken> token = m_AssetFactory->Create(this, actualInstances());
    if (engine::Transform* transform = token->assetTransform()) {
        if (engine::Transform* holder = m_ParentTransform.Get()) transform->SetParent(holder);
    }
    if (engine::SceneObject* object = token->assetSceneObject()) object->SetActive(false);
    token->m_Free = true;
    // Return never grows a list: both hold room for every instance.
    m_AllAssets.reserve(m_AllAssets.size() + 1);
    m_FreeAssets.reserve(m_AllAssets.size() + 1);
    m_FreeAssets.push_back(token.get());
    m_AllAssets.push_back(std::move(token));
    return actualInstances() < m_TargetInstanceCount;
}

AssetToken& AssetPool::Take(std::source_location where) {
    if (m_FreeAssets.empty()) {
        // Run here even without the debug switch, to tell a pool that is too small from one whose
        // instances were destroyed.
        const int32_t lost = CheckForLostAssets();
        if (lost == 0) {
            throw std::runtime_error(
                fmt::format("Asset Pool: {} exhausted all {} instances. Build larger pools or return some earlier.",
                            m_PoolName, actualInstances()));
        }
        throw std::runtime_error(fmt::format(
            "Asset Pool: {} exhausted all {} instances. {} Assets are being destroyed instead of being returned to "
            "the pool which is very bad!",
            m_PoolName, actualInstances(), lost));
    }
    AssetToken& token = *m_FreeAssets.back();
    m_FreeAssets.pop_back();
    token.m_Free = false;
    if (debugLostAssets) {
        CheckForLostAssets();
        token.debugTakenStackTrace(
            fmt::format("{0}({1},{2}): \n{3}", where.file_name(), where.line(), where.column(), where.function_name()));
    } else {
        // Clears the record of an earlier take, which would otherwise be reported for this one if
        // the switch was turned off in between.
        token.debugTakenStackTrace(AssetToken::kNoTakeRecord);
    }
    token.OnTakenFromPool();
    // The token has already left the free list, so it is counted: 4 instances with 1 still free
    // make 3 in use.
    m_HighWatermark = std::max(m_HighWatermark, usedInstances());
    return token;
}

void AssetPool::Return(AssetToken& token) {
    if (debugLostAssets) CheckForLostAssets();
    // Told before the instance is deactivated and moved to the holder, so its components still see
    // it where the user left it.
    token.OnReturnToPool();
    m_FreeAssets.push_back(&token);
    token.m_Free = true;
    if (engine::SceneObject* object = token.assetSceneObject(); object && object->IsActiveSelf()) {
        object->SetActive(false);
    }
    if (engine::Transform* transform = token.assetTransform()) {
        if (engine::Transform* holder = m_ParentTransform.Get()) transform->SetParent(holder);
    }
}

// Tokens still in use go as well, so references obtained from Take are invalid afterwards.
void AssetPool::Destroy() {
    for (const auto& token : m_AllAssets) token->Destroy();
    m_FreeAssets.clear();
    m_AllAssets.clear();
}

int32_t AssetPool::CheckForLostAssets() {
    int32_t lost = 0;
    std::string lines;
    for (const auto& token : m_AllAssets) {
        // A lost token stays in the list, so later checks count and log it again.
        if (token->asset()) continue;
        if (lost++ > 0) lines += '\n';
        fmt::format_to(std::back_inserter(lines), "Instance {0} Taken At: {1}", token->instance(),
                       token->debugTakenStackTrace());
    }
    if (lost > 0) {
        engine::Log::Error(
            "[TrackBuilder] AssetPool:{} has {} missing asset instance(s). Assets from pools should NEVER be destroyed "
            "manually, always returned. You need to find what object is destroying the asset requested at:\n{}",
            m_PoolName, lost, lines);
    }
    return lost;
}

}  // namespace game
