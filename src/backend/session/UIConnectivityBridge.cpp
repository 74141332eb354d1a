/*
 * Switches the online-only buttons with the state of the primary backend link. Each frame looks
 * for that link until it exists, then two handlers are added to it, and from there on its up and
 * down events drive the buttons. Buttons are looked up by name at each event.
 */
#include "backend/session/UIConnectivityBridge.h"

#include "backend/session/ConnectivityMonitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(UIConnectivityBridge, engine::Component) {
    FIELD(OnlineOnlyButtons);
}

void UIConnectivityBridge::OnFrame() {
    if (m_Subscribed) return;
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& primary = ConnectivityMonitor::Primary();
    if (!primary) return;
    m_Subscribed = true;
    // The handlers belong to the link and may outlive this component, so they hold a reference
    // that is tested at each event instead of a bare `this`.
    engine::Ref<UIConnectivityBridge> self(this);
    primary->OnConnectionUp.Add([self](BasicTamNetter&) {
        if (UIConnectivityBridge* bridge = self.Get()) bridge->EnableAllButtons(true);
    });
    primary->OnConnectionDown.Add([self](BasicTamNetter&) {
        if (UIConnectivityBridge* bridge = self.Get()) bridge->EnableAllButtons(false);
    });
}

void UIConnectivityBridge::EnableAllButtons(bool enabled) {
    UI* ui = UI::Instance().Get();
    for (const std::string& name : OnlineOnlyButtons) {
        // A missing UI is treated like an unknown name: it is logged, and the loop goes on to the
        // next button.
        engine::Button* button = ui ? ui->GetButton(name) : nullptr;
        if (!button) {
            engine::Log::Error("[Connectivity] Error while attempting to {} button. No such Managed button '{}'.",
                               enabled ? "enable" : "disable", name);
            continue;
        }
        EnableButton(*button, enabled);
    }
}

void UIConnectivityBridge::EnableButton(engine::Button& button, bool enabled) {
    engine::SceneObject& object = button.GetSceneObject();
    engine::BoxCollider2D* collider = object.FindComponent<engine::BoxCollider2D>();
    // Only an object that is active now is switched off and on around the change; a hidden button
    // stays hidden when the connection changes.
    const bool reactivate = object.IsActiveInHierarchy();
    if (reactivate) object.SetActive(false);
    if (collider) collider->SetEnabled(enabled);
    if (reactivate) object.SetActive(true);
}

}  // namespace game
