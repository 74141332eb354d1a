#include "engine/particles/ParticleSimulator.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<ParticleSimulator>(world); });
    return true;
}();

}  // namespace

ParticleSimulator::~ParticleSimulator() {
    // Systems outlive the simulator only while the world tears down; they must not call back.
    for (ParticleSystem* system : m_Systems) system->m_SimulatorIndex = -1;
}

ParticleSimulator* ParticleSimulator::Find() {
    World* world = World::Current();
    return world ? world->GetSystem<ParticleSimulator>() : nullptr;
}

void ParticleSimulator::Render() {
    const float seconds = m_World.Delta();
    if (seconds <= 0) return;
    // A system steps itself alone and touches no other, so the list cannot change under this loop.
    for (ParticleSystem* system : m_Systems) system->Step(seconds);
}

void ParticleSimulator::Register(ParticleSystem& system) {
    if (system.m_SimulatorIndex >= 0) return;
    system.m_SimulatorIndex = static_cast<int>(m_Systems.size());
    m_Systems.push_back(&system);
}

void ParticleSimulator::Unregister(ParticleSystem& system) {
    const int index = system.m_SimulatorIndex;
    if (index < 0 || index >= static_cast<int>(m_Systems.size()) || m_Systems[index] != &system) return;
    m_Systems[index] = m_Systems.back();
    m_Systems[index]->m_SimulatorIndex = index;
    m_Systems.pop_back();
    system.m_SimulatorIndex = -1;
}

}  // namespace engine
