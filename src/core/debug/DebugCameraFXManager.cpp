/*
 * Adds a switched-off component for each filter name to the main camera, then moves one index over
 * that list. A step disables the component at the old index, changes the index and enables the one
 * at the new index, and this order keeps two filters from showing together. No component pointer
 * is kept: each step searches the camera that is main at that moment by type name.
 */
#include "core/debug/DebugCameraFXManager.h"

#include "core/debug/WispcatHelper.h"
#include "core/wispcat/Wispcat.h"
#include "engine/render/Camera.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(DebugCameraFXManager, engine::Component) {
    METHOD(ToggleFilterTest);
    METHOD(NextFilter);
    METHOD(PrevFilter);
    METHOD(ClearFilter);
}

namespace {
constexpr std::string_view kFilters[] = {
    "ColorTintFilter", "SepiaFilter",     "ArcadeScreenFilter", "OldMovieFilter",    "NightVisionFilter",
    "OilPaintFilter",  "HexMosaicFilter", "GreyscaleFilter",    "CellShadingFilter",
};
}  // namespace

DebugCameraFXManager::DebugCameraFXManager() : AllFilters(std::begin(kFilters), std::end(kFilters)) {}

void DebugCameraFXManager::OnStarted() {
    engine::Camera* camera = engine::Camera::GetMain();
    // Without a main camera at the start, the console switch is not added either.
    if (!camera) return;
    for (std::string_view filter : AllFilters) {
        // A name that no component type has adds nothing.
        if (engine::Ref<engine::Component> added = camera->GetSceneObject().AddComponent(filter)) {
            added->SetEnabled(false);
        }
    }
    AddConsoleSwitch();
}

void DebugCameraFXManager::AddConsoleSwitch() {
    // The console keeps the callback, so it captures a reference that is tested at each call
    // instead of a bare this.
    const engine::Ref<DebugCameraFXManager> self(this);
    Wispcat::AddFunction(WispcatHelper::FuncId_CameraFXDebug,
                         fmt::format("Camera Filter Test: {}", m_IsActive ? "ON" : "OFF"), [self] {
                             if (DebugCameraFXManager* manager = self.Get()) manager->ToggleFilterTest();
                         });
}

void DebugCameraFXManager::ToggleFilterTest() {
    m_IsActive = !m_IsActive;
    // The label is built when the function is added, so the entry is removed and added again under
    // the same id. The flag must be flipped before that, or the label would show the old state.
    Wispcat::RemoveFunction(WispcatHelper::FuncId_CameraFXDebug);
    AddConsoleSwitch();
    if (UI* ui = UI::Instance().Get()) ui->DisplayPanel(kPanelName, m_IsActive);
}

void DebugCameraFXManager::NextFilter() {
    if (AllFilters.empty()) return;
    DisableCurrentFilter();
    const int32_t count = static_cast<int32_t>(AllFilters.size());
    // With nine filters, 8 wraps to 0, and -1 (no filter) also leads to 0.
    _currentFilter = _currentFilter + 1 >= count ? 0 : _currentFilter + 1;
    EnableCurrentFilter();
}

void DebugCameraFXManager::PrevFilter() {
    if (AllFilters.empty()) return;
    DisableCurrentFilter();
    const int32_t count = static_cast<int32_t>(AllFilters.size());
    // With nine filters, both 0 and -1 lead to 8.
    _currentFilter = _currentFilter - 1 < 0 ? count - 1 : _currentFilter - 1;
    EnableCurrentFilter();
}

void DebugCameraFXManager::ClearFilter() {
    DisableCurrentFilter();
    // -1 fails the range test in FilterAt, so a further disable does nothing.
    _currentFilter = -1;
}

void DebugCameraFXManager::DisableCurrentFilter() {
    if (engine::Component* filter = FilterAt(_currentFilter)) filter->SetEnabled(false);
}

void DebugCameraFXManager::EnableCurrentFilter() {
    if (engine::Component* filter = FilterAt(_currentFilter)) filter->SetEnabled(true);
}

engine::Component* DebugCameraFXManager::FilterAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(AllFilters.size())) return nullptr;
    engine::Camera* camera = engine::Camera::GetMain();
    if (!camera) return nullptr;
    for (const auto& component : camera->GetSceneObject().GetComponents()) {
        if (component->GetType().Name() == AllFilters[static_cast<size_t>(index)]) return component.get();
    }
    return nullptr;
}

}  // namespace game
