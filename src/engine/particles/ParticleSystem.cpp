/*
 * Emits particles from a shape, moves them and lets them die. While enabled, the system is
 * registered with the ParticleSimulator, whose Render calls Step; Step and Simulate both feed
 * bounded steps to Advance, which ages and moves the living before EmitFromShape adds new ones.
 * Playing, emitting and paused are separate flags: a system past its duration stops emitting but
 * still plays until its last particle dies. Its random values come from one generator, so the
 * order of draws decides what a fixed seed produces.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSimulator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE_ENUM(ParticleSimulationSpace, Local, World);
DESCRIBE_ENUM(ParticleShape, Point, Sphere, Cone, Box);
DESCRIBE_ENUM(ParticleStopBehavior, StopEmitting, StopEmittingAndClear);

DESCRIBE(ParticleSystem, Component) {
    FIELD(m_Duration);
    FIELD(m_Looping);
    FIELD(m_PlayOnAwake);
    FIELD(m_StartLifetime);
    FIELD(m_StartSpeed);
    FIELD(m_StartSize);
    FIELD(m_StartColor);
    FIELD(m_GravityModifier);
    FIELD(m_EmissionRate);
    FIELD(m_MaxParticles);
    FIELD(m_SimulationSpace);
    FIELD(m_Shape);
    FIELD(m_ShapeRadius);
    FIELD(m_ShapeAngle);
    FIELD(m_ShapeBoxSize);
    FIELD(m_SizeOverLifetimeEnabled);
    FIELD(m_SizeOverLifetime);
    FIELD(m_ColorOverLifetimeEnabled);
    FIELD(m_ColorOverLifetime);
    FIELD(m_RandomSeed);
}

namespace {

/// A cone opening this close to a right angle would fly sideways for ever; it is held just short of it.
constexpr float kWidestConeDegrees = 89.0f;
/// A particle owed all but this fraction is taken as owed: summed steps fall just short of whole seconds.
constexpr float kEmitRounding = 1e-3f;

glm::u8vec4 ToBytes(const Color& color) {
    return glm::u8vec4(glm::round(glm::clamp(glm::vec4(color.r, color.g, color.b, color.a), 0.0f, 1.0f) * 255.0f));
}

/// Age from 0 at birth to 1 at death.
float AgeFraction(const Particle& particle) {
    // Guards the division; otherwise 3 s left of 4 gives 0.25.
    if (particle.startLifetime <= 0) return 1;
    return glm::clamp(1 - particle.remainingLifetime / particle.startLifetime, 0.0f, 1.0f);
}

/// Calls `action` on the system on `object` and, depth first in child order, on those below it.
template <class Action>
void VisitSystems(const SceneObject& object, Action& action) {
    if (ParticleSystem* system = object.FindComponent<ParticleSystem>()) action(*system);
    for (const SceneObject* child : object.GetChildren()) VisitSystems(*child, action);
}

}  // namespace

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action&& action) {
    if (withChildren) {
        VisitSystems(GetSceneObject(), action);
    } else {
        action(*this);
    }
}

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action&& action) const {
    if (withChildren) {
        VisitSystems(GetSceneObject(), action);
    } else {
        action(*this);
    }
}

ParticleSystem::~ParticleSystem() {
    // A negative index means that the simulator does not list this system, or has itself been
    // destroyed.
    if (m_SimulatorIndex >= 0) {
        if (ParticleSimulator* simulator = ParticleSimulator::Find()) simulator->Unregister(*this);
    }
}

void ParticleSystem::OnCreated() {
    m_Random.InitState(m_RandomSeed != 0 ? m_RandomSeed : Random::Global().NextUInt());
    m_Particles.reserve(static_cast<size_t>(std::max(m_MaxParticles, 0)));
}

void ParticleSystem::OnEnabled() {
    if (ParticleSimulator* simulator = ParticleSimulator::Find()) simulator->Register(*this);
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisabled() {
    if (ParticleSimulator* simulator = ParticleSimulator::Find()) simulator->Unregister(*this);
    // Particles vanish with their object; showing it again starts afresh.
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

// Living particles are kept; a caller that wants none clears them first. A fixed seed is set
// again, so each start repeats the same sequence, while with seed 0 the sequence runs on.
void ParticleSystem::Start() {
    m_Playing = true;
    m_Emitting = true;
    m_Paused = false;
    m_Time = 0;
    m_EmitCarry = 0;
    if (m_RandomSeed != 0) m_Random.InitState(m_RandomSeed);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system.IsPlaying()) return;
        if (system.m_Paused && system.m_Playing) {
            system.m_Paused = false;
            return;
        }
        system.Start();
    });
}

// With StopEmitting the living particles go on moving, because Step works on as long as the list
// is not empty.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        system.m_Playing = false;
        system.m_Emitting = false;
        system.m_Paused = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) system.m_Particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_Particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    // An infinite time would never count down to 0 in the loop below.
    if (!std::isfinite(seconds)) return;
    ForEach(withChildren, [seconds, restart](ParticleSystem& system) {
        if (restart) {
            system.m_Particles.clear();
            system.Start();
        }
        // Cut into short steps so that a long time emits and falls much as it would over many
        // frames; a negative time runs none.
        for (float left = std::max(seconds, 0.0f); left > 0; left -= kLongestStep) {
            system.Advance(std::min(left, kLongestStep));
        }
        // Held here so that the next frame does not move it on before Play is called.
        system.m_Paused = true;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForEach(withChildren, [&alive](const ParticleSystem& system) {
        alive = alive || system.m_Emitting || !system.m_Particles.empty();
    });
    return alive;
}

void ParticleSystem::Step(float seconds) {
    if (m_Paused || !(seconds > 0)) return;
    if (!m_Emitting && m_Particles.empty()) {
        m_Playing = false;
        return;
    }
    // Time beyond the longest step is dropped here, where Simulate would work through it.
    Advance(std::min(seconds, kLongestStep));
}

void ParticleSystem::Advance(float seconds) {
    glm::vec3 gravity(0, -kGravity * m_GravityModifier, 0);
    if (m_SimulationSpace == ParticleSimulationSpace::Local && m_GravityModifier != 0) {
        // Local particles live in the object's space, so world-down must be expressed there or
        // they would fall along a tilted object's own axis.
        gravity = GetTransform().InverseTransformVector(gravity);
    }

    // Survivors keep their order, oldest first, so dropping the newest is what a lowered maximum does.
    size_t kept = 0;
    // Compacts in place: kept never passes the particle being read, so no unread one is
    // overwritten.
    for (Particle& particle : m_Particles) {
        particle.remainingLifetime -= seconds;
        if (!(particle.remainingLifetime > 0)) continue;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        m_Particles[kept++] = particle;
    }
    m_Particles.resize(kept);

    // New particles come after the move, since EmitFromShape ages them itself and they would
    // otherwise move twice.
    if (m_Emitting) {
        float span = seconds;
        m_Time += seconds;
        if (m_Looping) {
            // Keeps the overshoot: 5.1 of 5 becomes 0.1. A duration of 0 is skipped, as fmod would
            // give NaN.
            if (m_Duration > 0) m_Time = std::fmod(m_Time, m_Duration);
        } else if (m_Time >= m_Duration) {
            // Only the part of the step inside the duration emits: with a duration of 5 and a step
            // of 0.1 ending at 5.05, span is 0.05.
            span = std::max(seconds - (m_Time - m_Duration), 0.0f);
            m_Time = m_Duration;
            m_Emitting = false;
        }
        // Fractions carry over: at 30 a second and steps of 1/60 s, half a particle is owed per
        // step, so one is born every second step.
        m_EmitCarry += std::max(m_EmissionRate, 0.0f) * span;
        const int count = static_cast<int>(m_EmitCarry + kEmitRounding);
        // May leave the carry slightly negative: 0.9995 counts as 1 and leaves -0.0005, so the
        // rounding adds no particles over time.
        m_EmitCarry -= static_cast<float>(count);
        EmitFromShape(count, span);
    }
    if (!m_Emitting && m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::Emit(int count) {
    EmitFromShape(count, 0);
}

void ParticleSystem::EmitFromShape(int count, float ageSpan) {
    // Particles over the maximum are dropped and not owed later, as Advance has already deducted
    // them.
    count = std::min(count, m_MaxParticles - static_cast<int>(m_Particles.size()));
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    const bool world = m_SimulationSpace == ParticleSimulationSpace::World;
    const float coneSlope = std::tan(glm::radians(glm::clamp(m_ShapeAngle, 0.0f, kWidestConeDegrees)));
    for (int i = 0; i < count; ++i) {
        glm::vec3 position(0);
        glm::vec3 direction(0, 0, 1);
        switch (m_Shape) {
            case ParticleShape::Point:
                break;
            case ParticleShape::Sphere:
                direction = m_Random.OnUnitSphere();
                // The cube root spreads points evenly through the volume: half the radius encloses
                // an eighth of it, and a draw of 0.125 gives 0.5. Without it they would crowd at
                // the centre.
                position = direction * (m_ShapeRadius * std::cbrt(m_Random.Value()));
                break;
            case ParticleShape::Cone: {
                const glm::vec2 disc = m_Random.InsideUnitCircle();
                position = glm::vec3(disc * m_ShapeRadius, 0);
                // The same disc point sets place and tilt, so paths fan out from the axis: at 45
                // degrees the slope is 1 and a particle at the rim leaves at 45 degrees.
                direction = glm::normalize(glm::vec3(disc * coneSlope, 1));
                break;
            }
            case ParticleShape::Box:
                position = (glm::vec3(m_Random.Value(), m_Random.Value(), m_Random.Value()) - 0.5f) * m_ShapeBoxSize;
                break;
        }
        Particle particle;
        particle.startLifetime = particle.remainingLifetime = m_StartLifetime.Draw(m_Random);
        const float speed = m_StartSpeed.Draw(m_Random);
        particle.startSize = m_StartSize.Draw(m_Random);
        particle.startColor = ToBytes(m_StartColor.Draw(m_Random));
        if (world) {
            // Placed once at birth, so later movement of the object does not carry world particles
            // along.
            position = transform.TransformPoint(position);
            direction = transform.TransformDirection(direction);
        }
        particle.position = position;
        particle.velocity = direction * speed;
        // Spread the births of one step over it, so a high rate comes out as a stream and not in clumps.
        const float age = count > 1 ? ageSpan * static_cast<float>(count - 1 - i) / static_cast<float>(count) : 0;
        // Four births over 0.1 s get ages 0.075, 0.05, 0.025 and 0, which keeps the list oldest
        // first. One that would already be dead is not added.
        particle.remainingLifetime -= age;
        particle.position += particle.velocity * age;
        if (particle.remainingLifetime > 0) m_Particles.push_back(particle);
    }
}

// Position and velocity are taken as they stand in simulation space; neither shape nor random
// draws play a part.
void ParticleSystem::Emit(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                          glm::u8vec4 color) {
    if (static_cast<int>(m_Particles.size()) >= m_MaxParticles) return;
    Particle particle;
    particle.position = position;
    particle.velocity = velocity;
    particle.startSize = size;
    particle.startLifetime = particle.remainingLifetime = lifetime;
    particle.startColor = color;
    m_Particles.push_back(particle);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t count = std::min(out.size(), m_Particles.size());
    std::copy_n(m_Particles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    const size_t count = std::min(particles.size(), static_cast<size_t>(std::max(m_MaxParticles, 0)));
    m_Particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

void ParticleSystem::SetMaxParticles(int count) {
    m_MaxParticles = std::max(count, 0);
    if (m_Particles.size() > static_cast<size_t>(m_MaxParticles)) m_Particles.resize(m_MaxParticles);
    m_Particles.reserve(static_cast<size_t>(m_MaxParticles));
}

void ParticleSystem::SetSimulationSpace(ParticleSimulationSpace space) {
    if (space == m_SimulationSpace) return;
    const Transform& transform = GetTransform();
    // Converts the living particles so that they stay where they are in the world when the space
    // changes.
    for (Particle& particle : m_Particles) {
        if (space == ParticleSimulationSpace::World) {
            particle.position = transform.TransformPoint(particle.position);
            particle.velocity = transform.TransformVector(particle.velocity);
        } else {
            particle.position = transform.InverseTransformPoint(particle.position);
            particle.velocity = transform.InverseTransformVector(particle.velocity);
        }
    }
    m_SimulationSpace = space;
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    m_RandomSeed = seed;
    m_Random.InitState(seed);
}

void ParticleSystem::SetSizeOverLifetime(bool enabled, const AnimationCurve& curve) {
    m_SizeOverLifetimeEnabled = enabled;
    m_SizeOverLifetime = curve;
}

void ParticleSystem::SetColorOverLifetime(bool enabled, const Gradient& gradient) {
    m_ColorOverLifetimeEnabled = enabled;
    m_ColorOverLifetime = gradient;
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& particle) const {
    glm::vec4 color = glm::vec4(particle.startColor) / 255.0f;
    if (m_ColorOverLifetimeEnabled) {
        const Color over = m_ColorOverLifetime.Evaluate(AgeFraction(particle));
        color *= glm::vec4(over.r, over.g, over.b, over.a);
    }
    return color;
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!m_SizeOverLifetimeEnabled) return particle.startSize;
    // The curve is a factor: a start size of 2 at 0.5 gives 1.
    return particle.startSize * m_SizeOverLifetime.Evaluate(AgeFraction(particle));
}

}  // namespace engine
