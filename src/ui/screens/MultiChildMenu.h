#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class SceneObject;
}

namespace game {

class BKGridWrap;
class BKWindow;

/// A menu that shows one of its child windows, picked by a selection wheel of item names: turning the wheel
/// slides the open window out, and once the wheel stops on another item that item's window slides in. A menu
/// derives as `UISingletonScreen<Menu, MultiChildMenu>`.
class MultiChildMenu : public UIScreen {
    DESCRIBED(MultiChildMenu);

public:
    /// Shows the menu with the wheel centred on the item named `initialTarget`.
    void ShowMenuWithTarget(std::string_view initialTarget);
    void ShowMenu() override;
    /// Hooks the wheel up and centres it on the item to focus (the first window's when none is named).
    void ShowMenu_InvokeNextFrame() override;
    /// Hides the menu and every child window, so their frames go back to the pool.
    void HideMenu() override;
    /// The child window of that object name, or none.
    BKWindow* GetChildPage(std::string_view name) const;

    /// The wheel stopped: the centred item's window opens.
    virtual void _FinishedMovingCallback();
    /// An item reached the centre: its window is next, and the open one closes.
    virtual void _CenterOnChildCallback(engine::SceneObject* child);
    /// The wheel starts to move: the open window slides out.
    virtual void _OnDragStart();
    void _OnDragFinish() {}

    /// The item the wheel centres on when the menu shows.
    const std::string& NextFocus() const { return m_NextFocus; }
    BKWindow* ActiveScreen() const;

protected:
    engine::Ref<engine::SceneObject> m_SelectionWheel;
    std::vector<engine::Ref<BKWindow>> m_ChildScreens;
    /// The carousel under the wheel; found there on first use when not authored.
    engine::Ref<BKGridWrap> m_WheelGrid;
    engine::Ref<BKWindow> m_NextScreen;
    engine::Ref<BKWindow> m_ActiveScreen;
    std::string m_NextFocus;
};

}  // namespace game
