#include "ui/screens/BackKey.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"
#include "engine/scene/WorldSystem.h"

namespace game {

namespace {
engine::WorldStatic<engine::Callback<>> s_BackButtonFN;
engine::WorldStatic<bool> s_BackButtonEnabled(true);

// Reads the key once a frame, after the widgets have routed this frame's taps.
class BackKeySystem final : public engine::WorldSystem {
public:
    void BeforeFrame() override {
        if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) BackKey::Press();
    }
    int Order() const override { return 100; }
};

[[maybe_unused]] const bool kRegistered = [] {
    engine::WorldSystem::Register([](engine::World&) { return std::make_unique<BackKeySystem>(); });
    return true;
}();
}  // namespace

void BackKey::Attach(engine::World& world) {
    if (!world.GetSystem<BackKeySystem>()) world.AddSystem(std::make_unique<BackKeySystem>());
}

void BackKey::Bind(engine::Callback<> handler) {
    *s_BackButtonFN = std::move(handler);
}

void BackKey::Clear() {
    s_BackButtonFN->Reset();
}

bool BackKey::IsBound() {
    return static_cast<bool>(*s_BackButtonFN);
}

bool BackKey::IsEnabled() {
    return *s_BackButtonEnabled;
}

void BackKey::SetEnabled(bool enabled) {
    *s_BackButtonEnabled = enabled;
}

void BackKey::Press() {
    if (!*s_BackButtonEnabled) return;
    // The handler may bind the key to another screen while it runs.
    const engine::Callback<> handler = *s_BackButtonFN;
    handler();
}

}  // namespace game
