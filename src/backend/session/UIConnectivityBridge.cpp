#include "backend/session/UIConnectivityBridge.h"

#include "backend/session/ConnectivityMonitor.h"

namespace game {

DESCRIBE(UIConnectivityBridge, engine::Component) {
    FIELD(OnlineOnlyButtons);
}

void UIConnectivityBridge::OnFrame() {
    if (m_Subscribed) return;
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& primary = ConnectivityMonitor::Primary();
    if (!primary) return;
    m_Subscribed = true;
    engine::Ref<UIConnectivityBridge> self(this);
    primary->OnConnectionUp.Add([self](BasicTamNetter&) {
        if (UIConnectivityBridge* bridge = self.Get()) bridge->EnableAllButtons(true);
    });
    primary->OnConnectionDown.Add([self](BasicTamNetter&) {
        if (UIConnectivityBridge* bridge = self.Get()) bridge->EnableAllButtons(false);
    });
}

void UIConnectivityBridge::EnableAllButtons(bool enabled) {
    for (const std::string& name : OnlineOnlyButtons) {
        // TODO(ui): the UI manager's managed-button lookup by `name`; for a button found, EnableButton(button,
        // enabled) sets its touch collider's enabled flag, deactivating an active object around the change.
        engine::Log::Error("[Connectivity] Error while attempting to {} button. No such Managed button '{}'.",
                           enabled ? "enable" : "disable", name);
    }
}

}  // namespace game
