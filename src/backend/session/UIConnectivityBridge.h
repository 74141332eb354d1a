#pragma once
#include <string>
#include <vector>

#include "core/singleton/SingletonComponent.h"

namespace engine {
class Button;
}

namespace game {

/// Enables the authored online-only buttons when the backend link comes up and disables them when it goes down.
/// It touches no button before the first of those events.
class UIConnectivityBridge : public SingletonComponent<UIConnectivityBridge> {
    DESCRIBED(UIConnectivityBridge);

public:
    /// Waits for the primary link, then subscribes to it once.
    void OnFrame() override;

    /// Switches every button named in `OnlineOnlyButtons`.
    void EnableAllButtons(bool enabled);

    /// Turns the touch collider of `button` on or off.
    static void EnableButton(engine::Button& button, bool enabled);

    /// Names of managed buttons that work only online.
    std::vector<std::string> OnlineOnlyButtons;

private:
    bool m_Subscribed = false;
};

}  // namespace game
