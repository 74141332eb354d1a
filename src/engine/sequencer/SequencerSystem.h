#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Cutscene;
class World;

/// Runs every enabled Cutscene on an active object by the scaled frame time, after the frame hooks and tasks and
/// before the clips are posed.
class SequencerSystem final : public WorldSystem {
public:
    explicit SequencerSystem(World& world) : m_World(world) {}

    void AfterFrame() override;
    int Order() const override { return 0; }

    void Add(Cutscene& cutscene);
    void Remove(Cutscene& cutscene);

private:
    World& m_World;
    std::vector<Ref<Cutscene>> m_Cutscenes;  // empty where removed while running
    bool m_Running = false;
};

}  // namespace engine
