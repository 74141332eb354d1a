#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleRange.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where live particles are kept: in the world (they stay behind when the system moves) or in the system's own
/// transform (they move with it).
enum class ParticleSimulationSpace { Local, World };

/// Where new particles start and which way they fly, in the system's own transform: a point flying along +z;
/// inside a sphere flying outwards; on the base disc of a cone flying out through its sides (an angle of 0 is
/// a straight jet along +z); inside a box flying along +z.
enum class ParticleShape { Point, Sphere, Cone, Box };

/// What Stop does to the particles already out.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// Emits, moves and ages particles on scaled time; a ParticleSystemRenderer on the same object draws them as
/// quads that face the camera. Playing and stopping reach the systems on child objects too, unless asked not
/// to. Each system draws from a random sequence of its own, so a seeded system repeats itself exactly.
class ParticleSystem final : public Component {
    DESCRIBED(ParticleSystem);

public:
    /// Most that one step may simulate in one go; longer spans (Simulate) go in steps of this.
    static constexpr float kLongestStep = 1.0f / 30;
    /// Metres per second squared that a gravity modifier of 1 pulls down.
    static constexpr float kGravity = 9.81f;

    ~ParticleSystem() override;

    /// Starts emitting, from the start of the duration unless it is playing already. IsPlaying answers true at
    /// once, here and on every child system.
    void Play(bool withChildren = true);
    /// Stops emitting; the particles out live their lives unless `behavior` clears them.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Advances by `seconds` now, then leaves the system paused, so only further calls move it on; `restart`
    /// first clears it and starts it from the beginning. Play resumes it.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Emits `count` particles now from the shape, playing or not.
    void Emit(int count);
    /// Emits one particle as given, in the simulation space.
    void Emit(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime, glm::u8vec4 color);

    /// Emitting, or a non-looping system whose particles are still out after its duration; false when paused.
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsPaused() const { return m_Paused; }
    bool IsEmitting() const { return m_Emitting; }
    /// Emitting or holding live particles, here or (with children) in a child system.
    bool IsAlive(bool withChildren = true) const;

    /// Copies up to `out.size()` live particles into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Replaces the live particles by `particles`, up to the maximum.
    void SetParticles(std::span<const Particle> particles);
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    /// The live particles, for drawing.
    std::span<const Particle> Particles() const { return m_Particles; }

    /// Particles per second while emitting; a negative rate counts as 0.
    float GetEmissionRate() const { return m_EmissionRate; }
    void SetEmissionRate(float perSecond) { m_EmissionRate = perSecond; }
    const ParticleRange& GetStartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(const ParticleRange& seconds) { m_StartLifetime = seconds; }
    const ParticleRange& GetStartSpeed() const { return m_StartSpeed; }
    void SetStartSpeed(const ParticleRange& metresPerSecond) { m_StartSpeed = metresPerSecond; }
    const ParticleRange& GetStartSize() const { return m_StartSize; }
    void SetStartSize(const ParticleRange& metres) { m_StartSize = metres; }
    const ParticleColorRange& GetStartColor() const { return m_StartColor; }
    void SetStartColor(const ParticleColorRange& color) { m_StartColor = color; }
    float GetGravityModifier() const { return m_GravityModifier; }
    void SetGravityModifier(float modifier) { m_GravityModifier = modifier; }
    float GetDuration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    int GetMaxParticles() const { return m_MaxParticles; }
    /// Particles beyond a lowered maximum are dropped, the oldest kept.
    void SetMaxParticles(int count);
    ParticleSimulationSpace GetSimulationSpace() const { return m_SimulationSpace; }
    /// Moves the live particles into the new space, so nothing jumps.
    void SetSimulationSpace(ParticleSimulationSpace space);
    ParticleShape GetShape() const { return m_Shape; }
    void SetShape(ParticleShape shape) { m_Shape = shape; }
    float GetShapeRadius() const { return m_ShapeRadius; }
    void SetShapeRadius(float metres) { m_ShapeRadius = metres; }
    /// Half the cone's opening, in degrees.
    float GetShapeAngle() const { return m_ShapeAngle; }
    void SetShapeAngle(float degrees) { m_ShapeAngle = degrees; }
    const glm::vec3& GetShapeBoxSize() const { return m_ShapeBoxSize; }
    void SetShapeBoxSize(const glm::vec3& size) { m_ShapeBoxSize = size; }
    /// Seconds into the current duration.
    float GetTime() const { return m_Time; }
    /// The seed of this system's sequence; 0 takes one from the global random state when the system is made.
    uint32_t GetRandomSeed() const { return m_RandomSeed; }
    /// Restarts the sequence from `seed`.
    void SetRandomSeed(uint32_t seed);

    /// Colour (linear RGBA) and size of a particle now, over-lifetime changes applied.
    glm::vec4 CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;
    /// Size over lifetime scales the start size when on; colour over lifetime multiplies the start colour.
    void SetSizeOverLifetime(bool enabled, const AnimationCurve& curve = {});
    void SetColorOverLifetime(bool enabled, const Gradient& gradient = {});

    /// Moves the system on by `seconds`: what each frame does on scaled time, unless paused.
    void Step(float seconds);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ParticleSimulator;

    template <class Action>
    void ForEach(bool withChildren, Action&& action);
    template <class Action>
    void ForEach(bool withChildren, Action&& action) const;
    void Start();
    void EmitFromShape(int count, float ageSpan);
    void Advance(float seconds);

    // Authored.
    float m_Duration = 5;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    ParticleRange m_StartLifetime{5};
    ParticleRange m_StartSpeed{5};
    ParticleRange m_StartSize{1};
    ParticleColorRange m_StartColor;
    float m_GravityModifier = 0;
    float m_EmissionRate = 10;
    int m_MaxParticles = 1000;
    ParticleSimulationSpace m_SimulationSpace = ParticleSimulationSpace::Local;
    ParticleShape m_Shape = ParticleShape::Cone;
    float m_ShapeRadius = 1;
    float m_ShapeAngle = 25;
    glm::vec3 m_ShapeBoxSize{1};
    bool m_SizeOverLifetimeEnabled = false;
    AnimationCurve m_SizeOverLifetime;
    bool m_ColorOverLifetimeEnabled = false;
    Gradient m_ColorOverLifetime;
    uint32_t m_RandomSeed = 0;

    // Run state.
    std::vector<Particle> m_Particles;
    Random m_Random;
    float m_Time = 0;
    float m_EmitCarry = 0;  // fractions of a particle owed by the emission rate
    bool m_Playing = false;
    bool m_Emitting = false;
    bool m_Paused = false;
    int m_SimulatorIndex = -1;  // place in the simulator's list while enabled
};

}  // namespace engine
