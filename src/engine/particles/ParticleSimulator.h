#pragma once
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {

class ParticleSystem;
class World;

/// Moves every enabled particle system on by the frame's scaled time, after every OnFrameEnd (so emitters that
/// were placed or retuned this frame emit from there) and before the draw lists are built.
class ParticleSimulator final : public WorldSystem {
public:
    /// Runs in the render phase ahead of the render system.
    static constexpr int kOrder = 50;

    explicit ParticleSimulator(World& world) : m_World(world) {}
    ~ParticleSimulator() override;

    /// The current world's simulator, or null.
    static ParticleSimulator* Find();

    void Render() override;
    int Order() const override { return kOrder; }

    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    size_t GetSystemCount() const { return m_Systems.size(); }

private:
    World& m_World;
    std::vector<ParticleSystem*> m_Systems;
};

}  // namespace engine
