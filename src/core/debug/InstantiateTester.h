#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/debuggui/DebugGui.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

/// A load test: makes `spawnRate` instances a second of its templates in turn, keeps them as inactive children and
/// destroys the oldest beyond three seconds' worth.
class InstantiateTester final : public engine::Component {
    DESCRIBED(InstantiateTester);

public:
    /// The most spawned in one frame, however far behind the schedule is.
    static constexpr int32_t kMaxSpawnsPerFrame = 501;

    /// Adds the console's button that asks for the window.
    void OnStarted() override;
    void OnFrame() override;

    int32_t maxObjects() const { return spawnRate * 3; }
    /// The window's content: rate, template choice and a destroy button.
    void DrawWindow(int32_t windowId);
    /// Destroys every instance made so far.
    void DestroyGenerated();

    // Authored.
    std::vector<engine::Ref<engine::SceneObject>> objects;
    int32_t spawnRate = 10;

    int32_t specificObjectIndex = -1;
    std::deque<engine::Ref<engine::SceneObject>> generated;
    float lastSpawnTime = 0;
    int32_t lastSpawnedIndex = -1;
    bool showWindow = false;
    static inline engine::Rect debugWindow{20, 20, 420, 320};

private:
    void Spawn();
};

}  // namespace game
