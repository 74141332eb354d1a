#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World;

/// An engine facility that takes part in each frame (input, physics, animation, drawing, sound, widgets).
/// Each registers a factory once, so the world makes one of each without naming them.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    /// After the frame time is latched, before any hook: input is read here.
    virtual void BeforeFrame() {}
    /// After the OnPhysicsStep hooks of each 0.02 s step.
    virtual void PhysicsStep() {}
    /// After every OnFrame and task step, before OnFrameEnd: clips drive poses here.
    virtual void AfterFrame() {}
    /// After every OnFrameEnd: the draw list is built here.
    virtual void Render() {}
    /// At the very end of the frame, after end-of-frame tasks and destruction.
    virtual void EndFrame() {}

    /// Lower runs first among systems in each phase.
    virtual int Order() const { return 0; }

    using Factory = std::function<std::unique_ptr<WorldSystem>(World&)>;
    /// Registers a system for every world made from now on.
    static void Register(Factory factory);
    static const std::vector<Factory>& Factories();
};

}  // namespace engine
