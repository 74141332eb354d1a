#include "ui/screens/UIScreen.h"

#include <algorithm>

#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldStatic.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"

namespace game {

namespace {
constexpr std::string_view kNextFrameHook = "ShowMenu_InvokeNextFrame";
// Seconds the menu camera takes to reach a screen's camera position.
constexpr float kCameraMoveTime = 0.5f;

// The screens below the current one, last on top, and the current one. Screens are kept by weak handle, so a
// destroyed screen reads as none.
engine::WorldStatic<std::vector<engine::Ref<UIScreen>>> m_Stack;
engine::WorldStatic<engine::Ref<UIScreen>> m_ScreenCurrent;
}  // namespace

DESCRIBE(UIScreen, engine::Component) {
    FIELD(m_Popup);
    FIELD(m_CameraPosition);
    METHOD(ShowMenu);
    METHOD(ShowMenu_InvokeNextFrame);
    METHOD(HideMenu);
    METHOD(BackButton);
}

void UIScreen::OnDisabled() {
    m_ScreenActive = false;
}

void UIScreen::ShowMenu() {
    m_ScreenActive = true;
    BindBackKey();
    if (!m_ScreenName().empty()) {
        const MetricsParams params{{"PageName", std::string(m_ScreenName())}};
        MetricsManager::LogEvent("Misc", "ShowMenu", &params);
    }
    DisplayPanel(m_ScreenName(), true);
    if (UI* ui = UiInstance(); ui && m_CameraPosition) ui->NewCameraPosition(m_CameraPosition.Get(), kCameraMoveTime);

    UIScreen* current = TopScreen();
    if (current != this) {
        if (current) {
            StackPush(current);
            // The covered screen finds itself both current and stacked, so it only hides.
            if (!m_Popup) current->HideMenu();
        }
        *m_ScreenCurrent = engine::Ref<UIScreen>(this);
    }
    ExtensionMethods::InvokeFrameBK(*this, kNextFrameHook, 1);
}

void UIScreen::HideMenu() {
    ExtensionMethods::CancelInvokeBK(*this, kNextFrameHook);
    // Another screen's cancel of the same name drops this one's entries from the shared table without stopping
    // their tasks, which the cancel above then cannot find: stop them by name as well.
    StopTask(kNextFrameHook);
    m_ScreenActive = false;
    DisplayPanel(m_ScreenName(), false);

    if (TopScreen() == this) {
        if (IsScreenInStack(this)) return;  // being covered: the new screen becomes current right after
        if (m_Stack->empty()) {
            // The back key stays bound to this screen, which can only hide itself again.
            m_ScreenCurrent->Reset();
            return;
        }
        UIScreen* below = StackPop();
        *m_ScreenCurrent = engine::Ref<UIScreen>(below);
        if (!below) return;
        // A popup never hid the screen below it.
        if (!m_Popup) below->ShowMenu();
        if (UIScreen* current = TopScreen()) current->BindBackKey();
        return;
    }
    StackRemove(this);
}

void UIScreen::BackButton() {
    HideMenu();
}

engine::Sprite* UIScreen::GetSprite(std::string_view name) {
    UI* ui = UiInstance();
    return ui ? ui->GetSprite(name) : nullptr;
}

engine::TextureWidget* UIScreen::GetTexture(std::string_view name) {
    UI* ui = UiInstance();
    return ui ? ui->GetTexture(name) : nullptr;
}

engine::Label* UIScreen::GetLabel(std::string_view name) {
    UI* ui = UiInstance();
    return ui ? ui->GetLabel(name) : nullptr;
}

engine::Button* UIScreen::GetButton(std::string_view name) {
    UI* ui = UiInstance();
    return ui ? ui->GetButton(name) : nullptr;
}

UI* UIScreen::UiInstance() {
    if (!m_UiInstance) m_UiInstance = UI::Instance();
    return m_UiInstance.Get();
}

engine::Panel* UIScreen::DisplayPanel(std::string_view name, bool show) {
    UI* ui = UiInstance();
    return ui ? ui->DisplayPanel(name, show) : nullptr;
}

engine::Panel* UIScreen::GetPanel(std::string_view name) {
    UI* ui = UiInstance();
    return ui ? ui->GetPanel(name) : nullptr;
}

void UIScreen::BindBackKey() {
    const engine::Ref<UIScreen> self(this);
    BackKey::Bind([self] {
        if (UIScreen* screen = self.Get()) screen->BackButton();
    });
}

UIScreen* UIScreen::TopScreen() {
    return m_ScreenCurrent->Get();
}

void UIScreen::StackPush(UIScreen* screen) {
    m_Stack->emplace_back(screen);
}

UIScreen* UIScreen::StackPop() {
    if (m_Stack->empty()) return nullptr;
    const engine::Ref<UIScreen> top = m_Stack->back();
    m_Stack->pop_back();
    return top.Get();
}

void UIScreen::StackRemove(UIScreen* screen) {
    auto found =
        std::ranges::find_if(*m_Stack, [screen](const engine::Ref<UIScreen>& entry) { return entry.Get() == screen; });
    if (found != m_Stack->end()) m_Stack->erase(found);
}

bool UIScreen::IsScreenInStack(const UIScreen* screen) {
    return std::ranges::any_of(*m_Stack,
                               [screen](const engine::Ref<UIScreen>& entry) { return entry.Get() == screen; });
}

void UIScreen::PushWithoutShowing(UIScreen* screen) {
    StackPush(screen);
}

void UIScreen::ClearStack(bool hideActive) {
    while (!m_Stack->empty()) {
        UIScreen* screen = StackPop();
        if (screen && screen->m_ScreenActive) screen->HideMenu();
    }
    if (hideActive) {
        if (UIScreen* current = TopScreen()) current->HideMenu();
    }
}

std::vector<UIScreen*> UIScreen::Stack() {
    std::vector<UIScreen*> screens;
    for (const engine::Ref<UIScreen>& entry : *m_Stack) screens.push_back(entry.Get());
    return screens;
}

}  // namespace game
