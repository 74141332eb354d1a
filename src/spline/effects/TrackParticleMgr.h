#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/singleton/SingletonComponent.h"
#include "engine/containers/OrderedMap.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Describe.h"

namespace game {

/// The named particle effects of the track: those carried by the player play on it by name (a breakable object
/// that the player breaks plays its effect), and pooled copies of each can play at a point in the world.
class TrackParticleMgr final : public SingletonComponent<TrackParticleMgr> {
    DESCRIBED(TrackParticleMgr);

public:
    /// One named effect.
    struct PfxEntry {
        DESCRIBED_RECORD(PfxEntry);

    public:
        std::string name;
        engine::Ref<engine::ParticleSystem> system;
        int32_t poolInstances = 0;
        /// The copies, made when the manager is created.
        std::vector<engine::Ref<engine::ParticleSystem>> pool;
    };

    static constexpr std::string_view kPoolGroupName = "VrokParticleMgr Pool";

    /// Registers, indexes the entries (a name used twice throws) and makes the pooled copies.
    void OnCreated() override;

    /// Rides on the player from now on.
    void AttachToVrok();
    /// Plays the named effect with its children; false when no entry has the name.
    bool PlayParticlesOnVrok(std::string_view name);
    void StopAllVrokParticles();
    engine::ParticleSystem* GetParticles(std::string_view name) const;
    std::vector<std::string> GetParticleNames() const;
    /// Plays a pooled copy at a world pose; false when none is available.
    bool PlayAtPoint(std::string_view name, const glm::vec3& position, const glm::quat& rotation);
    /// The first copy that is not playing; when all play, one chosen at random, stopped.
    engine::ParticleSystem* TakeFromPool(std::string_view name);

    /// Emits `count` particles at `position`, each along `direction` rolled within the cone about the forward
    /// axis and then turned a whole number of degrees about the vertical axis, with speeds, sizes and lifetimes
    /// spread by their ranges (each range centred on its value).
    static void EmitParticles(engine::ParticleSystem& particles, const glm::vec3& position, const glm::vec3& direction,
                              float coneAngleMax, float velocity, float velocityRange, int32_t count, float size,
                              float sizeRange, float lifetime, float lifetimeRange, const engine::Color& color);

    std::vector<PfxEntry> pfxList;

private:
    const PfxEntry* Find(std::string_view name) const;
    engine::SceneObject& PoolGroup();

    engine::OrderedMap<std::string, size_t> m_PfxDict;  // index into pfxList
    engine::Ref<engine::SceneObject> m_PoolGroup;
};

}  // namespace game
