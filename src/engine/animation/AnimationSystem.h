#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Animation;
class World;

/// Advances every enabled Animation on an active object by the scaled frame time, after the frame hooks and
/// tasks and before the OnFrameEnd hooks, so late hooks see this frame's pose.
class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : m_World(world) {}

    void AfterFrame() override;
    /// Cutscenes run first, so that what they start is posed in the same frame.
    int Order() const override { return 10; }

    void Add(Animation& animation);
    void Remove(Animation& animation);

private:
    World& m_World;
    std::vector<Ref<Animation>> m_Animations;  // in the order they were enabled; empty where removed while advancing
    bool m_Advancing = false;
};

}  // namespace engine
