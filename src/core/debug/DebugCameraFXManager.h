#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

/// Steps through the game's image filters on the main camera, one at a time, from a console button and the
/// "CameraFXDebug" panel.
class DebugCameraFXManager final : public SingletonComponent<DebugCameraFXManager> {
    DESCRIBED(DebugCameraFXManager);

public:
    static constexpr std::string_view kPanelName = "CameraFXDebug";

    /// Puts one disabled component of each filter on the main camera and adds the console's switch.
    void OnStarted() override;

    /// Switches the test on or off: the console label follows, and the panel shows while it is on.
    void ToggleFilterTest();
    /// The next filter, from the last back to the first.
    void NextFilter();
    /// The previous filter, from the first back to the last; from none, the last.
    void PrevFilter();
    /// No filter.
    void ClearFilter();
    void DisableCurrentFilter();

    /// Type names of the filter components.
    std::vector<std::string_view> AllFilters;
    int32_t _currentFilter = -1;
    bool m_IsActive = false;

    DebugCameraFXManager();

private:
    void AddConsoleSwitch();
    /// The main camera's component of the filter at `index`; none without a camera or such a component.
    engine::Component* FilterAt(int32_t index) const;
    void EnableCurrentFilter();
};

}  // namespace game
