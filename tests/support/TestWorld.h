#pragma once
#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/SteppedRealClock.h"
#include "support/CapturedLog.h"
#include "support/FakeHttp.h"

namespace test {

/// A world for one test: a stepped clock at 60 frames a second, a fixed seed, settings in memory, a scripted HTTP
/// transport, a captured log, and content from the baked folder when there is one. Steps only when told.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60;

    struct Options {
        uint32_t seed = 1;
        bool withSystems = false;
        std::string contentFolder;
    };

    /// The options of a world that runs the engine's systems (drawing, widgets, physics) as the game does.
    static Options WithSystems() {
        Options options;
        options.withSystems = true;
        return options;
    }

    TestWorld() : TestWorld(Options{}) {}
    explicit TestWorld(Options options);

    engine::World& operator*() { return *m_World; }
    engine::World* operator->() { return m_World.get(); }
    engine::World& Get() { return *m_World; }
    engine::SteppedRealClock& Clock() { return *m_Clock; }
    FakeHttp& Http() { return *m_Http; }
    CapturedLog& Log() { return *m_Log; }

    /// Runs `frames` frames of 1/60 s each.
    void Step(int frames = 1);
    /// Runs frames until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);

    /// A new active object at the root, with a component of type T.
    template <class T>
    T& Make(std::string_view name = "Test") {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
        return *object->AddComponent<T>();
    }

private:
    engine::SteppedRealClock* m_Clock = nullptr;
    FakeHttp* m_Http = nullptr;
    std::unique_ptr<engine::World> m_World;
    std::unique_ptr<CapturedLog> m_Log;
};

}  // namespace test
