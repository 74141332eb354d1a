#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Panel;
class Sprite;
class TextureWidget;
class Label;
class Button;
class Transform;
}  // namespace engine

namespace game {

class UI;

/// A screen or popup: a component that owns one registered panel of the UI, named by `m_ScreenName`. All screens
/// share one stack and one current screen, and the current screen owns the back key. Showing a screen covers the
/// current one (a popup leaves it visible); hiding the current screen brings back the one below.
class UIScreen : public engine::Component {
    DESCRIBED(UIScreen);

public:
    /// The name of the screen's panel in the registry; empty in the base.
    virtual std::string_view m_ScreenName() const { return {}; }
    std::string_view ScreenName() const { return m_ScreenName(); }
    virtual bool IsScreenActive() const { return m_ScreenActive; }

    /// Runs each time the screen's object becomes enabled.
    void OnEnabled() override {}
    /// Runs each time the screen's object becomes disabled: the screen is no longer active.
    void OnDisabled() override;

    /// Shows the panel, binds the back key, covers the current screen and becomes current.
    virtual void ShowMenu();
    /// Runs one frame after each `ShowMenu`, by name.
    virtual void ShowMenu_InvokeNextFrame() {}
    /// Hides the panel; the current screen gives way to the top of the stack.
    virtual void HideMenu();
    /// What the back key does while this screen is current: hide it.
    virtual void BackButton();

    virtual engine::Sprite* GetSprite(std::string_view name);
    virtual engine::TextureWidget* GetTexture(std::string_view name);
    virtual engine::Label* GetLabel(std::string_view name);
    virtual engine::Button* GetButton(std::string_view name);

    /// The UI manager, found on first use.
    UI* UiInstance();
    /// Shows or hides a registered panel through the UI manager; none when it has no such panel.
    engine::Panel* DisplayPanel(std::string_view name, bool show);
    engine::Panel* GetPanel(std::string_view name);

    /// Binds the back key to this screen's `BackButton`.
    void BindBackKey();

    /// The current screen, or none.
    static UIScreen* TopScreen();
    static void StackPush(UIScreen* screen);
    /// Removes and returns the top of the stack; none when it is empty.
    static UIScreen* StackPop();
    static void StackRemove(UIScreen* screen);
    static bool IsScreenInStack(const UIScreen* screen);
    /// Puts a screen on the stack without showing or hiding anything: lays out a chain of pages.
    static void PushWithoutShowing(UIScreen* screen);
    /// Empties the stack, hiding each active screen on it, and with `hideActive` the current one too.
    static void ClearStack(bool hideActive);
    /// The stack, bottom first; for tests and the debug console.
    static std::vector<UIScreen*> Stack();

    /// When true, showing this screen leaves the one below visible, and hiding it does not show that one again.
    bool m_Popup = false;
    /// Where the menu camera moves when the screen shows, or none.
    engine::Ref<engine::Transform> m_CameraPosition;

protected:
    bool m_ScreenActive = false;

private:
    engine::Ref<UI> m_UiInstance;
};

}  // namespace game
