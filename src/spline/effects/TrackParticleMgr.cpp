/*
 * Plays named particle effects either through an entry's own system or through a pooled copy
 * placed at a world pose. Creation builds the name index and the pools, so before it a lookup by
 * name finds nothing. The index stores positions in the public list, which must therefore not be
 * reordered or shortened afterwards. Pooled copies are not handed back: one counts as free as soon
 * as it stops playing.
 */
#include "spline/effects/TrackParticleMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE_NAMED(TrackParticleMgr::PfxEntry, void, "TrackParticleMgr.PfxEntry") {
    FIELD(name);
    FIELD(system);
    FIELD(poolInstances);
}

DESCRIBE(TrackParticleMgr, engine::Component) {
    FIELD(pfxList);
}

void TrackParticleMgr::OnCreated() {
    SingletonComponent::OnCreated();
    // Cleared first so that the names of an earlier run cannot clash with the same names added
    // again.
    m_PfxDict.Clear();
    for (size_t i = 0; i < pfxList.size(); ++i) m_PfxDict.Add(pfxList[i].name, i);
    for (PfxEntry& entry : pfxList) {
        entry.pool.clear();
        engine::ParticleSystem* source = entry.system.Get();
        if (!source) continue;
        // An entry with no instances gets an empty pool: it can still play on the player, but
        // PlayAtPoint returns false for it.
        for (int32_t i = 0; i < entry.poolInstances; ++i) {
            engine::Ref<engine::SceneObject> copy = source->GetSceneObject().Clone(&PoolGroup());
            copy->SetName(entry.name);
            engine::Ref<engine::ParticleSystem> system = copy->GetComponent<engine::ParticleSystem>();
            // Stopped before it joins the pool, so that TakeFromPool finds it idle.
            system->Stop(true);
            entry.pool.push_back(system);
        }
    }
}

engine::SceneObject& TrackParticleMgr::PoolGroup() {
    if (!m_PoolGroup) m_PoolGroup = engine::SceneObject::Create(kPoolGroupName);
    return *m_PoolGroup;
}

const TrackParticleMgr::PfxEntry* TrackParticleMgr::Find(std::string_view name) const {
    const size_t* index = m_PfxDict.Find(name);
    return index ? &pfxList[*index] : nullptr;
}

void TrackParticleMgr::AttachToVrok() {
    // The effects placed under the manager follow the player.
    if (VrokController* player = VrokController::Instance().Get()) {
        GetTransform().SetParent(&player->GetTransform(), false);
    }
}

bool TrackParticleMgr::PlayParticlesOnVrok(std::string_view name) {
    const PfxEntry* entry = Find(name);
    if (!entry) return false;
    // The result tells only whether the name is known: an entry whose system reference is empty
    // plays nothing and still returns true.
    if (engine::ParticleSystem* system = entry->system.Get()) system->Play(true);
    return true;
}

void TrackParticleMgr::StopAllVrokParticles() {
    for (const PfxEntry& entry : pfxList) {
        if (engine::ParticleSystem* system = entry.system.Get()) system->Stop(true);
    }
}

engine::ParticleSystem* TrackParticleMgr::GetParticles(std::string_view name) const {
    const PfxEntry* entry = Find(name);
    return entry ? entry->system.Get() : nullptr;
}

std::vector<std::string> TrackParticleMgr::GetParticleNames() const {
    std::vector<std::string> names;
    names.reserve(pfxList.size());
    for (const PfxEntry& entry : pfxList) names.push_back(entry.name);
    return names;
}

bool TrackParticleMgr::PlayAtPoint(std::string_view name, const glm::vec3& position, const glm::quat& rotation) {
    engine::ParticleSystem* system = TakeFromPool(name);
    if (!system) return false;
    // The pose is set before playing, so the first particles already appear at the new place.
    system->GetTransform().SetPositionAndRotation(position, rotation);
    system->Play(true);
    return true;
}

engine::ParticleSystem* TrackParticleMgr::TakeFromPool(std::string_view name) {
    const PfxEntry* entry = Find(name);
    if (!entry || entry->pool.empty()) return nullptr;
    for (const auto& copy : entry->pool) {
        if (engine::ParticleSystem* system = copy.Get(); system && !system->IsPlaying()) return system;
    }
    // Reached when no copy is idle. The early return for an empty pool keeps this range from being
    // empty. The pick is stopped so that the caller's Play starts the effect afresh; it can also
    // land on an empty reference, and then null goes back and PlayAtPoint reports false.
    const int chosen = engine::Random::Global().Range(0, static_cast<int>(entry->pool.size()));
    engine::ParticleSystem* system = entry->pool[static_cast<size_t>(chosen)].Get();
    if (system) system->Stop(true);
    return system;
}

void TrackParticleMgr::EmitParticles(engine::ParticleSystem& particles, const glm::vec3& position,
                                     const glm::vec3& direction, float coneAngleMax, float velocity,
                                     float velocityRange, int32_t count, float size, float sizeRange, float lifetime,
                                     float lifetimeRange, const engine::Color& color) {
    constexpr int kDegrees = 360;
    const auto channel = [](float value) {
        // The clamp keeps the result within a byte: 0.5 becomes 128 and 1.2 becomes 255, where 306
        // unclamped would not fit.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    const glm::u8vec4 colour{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    engine::Random& random = engine::Random::Global();
    for (int32_t i = 0; i < count; ++i) {
        const auto yaw = static_cast<float>(random.Range(0, kDegrees));
        // Each range is split evenly about its centre: a cone of 30 rolls between -15 and 15
        // degrees, and a velocity of 10 with a range of 4 gives 8 to 12. A range more than twice
        // the velocity can make the speed negative, which sends the particle against its heading.
        const float roll = random.Range(-coneAngleMax / 2, coneAngleMax / 2);
        const float speed = velocity + random.Range(-velocityRange / 2, velocityRange / 2);
        const float particleSize = size + random.Range(-sizeRange / 2, sizeRange / 2);
        const float particleLifetime = lifetime + random.Range(-lifetimeRange / 2, lifetimeRange / 2);
        // The roll acts first and the yaw second. An upward direction is thus tilted off the
        // vertical and then swung around it, which fills a cone; in the other order the yaw would
        // leave it unchanged and the particles would fan out in one plane.
        const glm::vec3 heading = engine::Quaternions::AngleAxis(yaw, {0, 1, 0}) *
                                  (engine::Quaternions::AngleAxis(roll, {0, 0, 1}) * direction);
        particles.Emit(position, heading * speed, particleSize, particleLifetime, colour);
    }
}

}  // namespace game
