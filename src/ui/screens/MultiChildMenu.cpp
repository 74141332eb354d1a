/*
 * Drives a set of child windows from a carousel, so that the window matching the centred item is
 * the one that opens. Showing the menu settles on a focus name, hooks the callbacks to the
 * carousel and centres it; from then on those callbacks move the state. Centring an item puts its
 * window in m_NextScreen and closes the open one, and the end of the movement makes that window
 * m_ActiveScreen and opens it. Items and windows are paired by equal scene object names alone.
 */
#include "ui/screens/MultiChildMenu.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/components/BKWindow.h"
#include "ui/lists/BKGridWrap.h"

namespace game {

DESCRIBE(MultiChildMenu, UIScreen) {
    FIELD(m_SelectionWheel);
    FIELD(m_ChildScreens);
    FIELD(m_WheelGrid);
    FIELD(m_NextFocus);
    METHOD(ShowMenuWithTarget);
    METHOD(_FinishedMovingCallback);
    METHOD(_OnDragStart);
    METHOD(_OnDragFinish);
}

void MultiChildMenu::ShowMenuWithTarget(std::string_view initialTarget) {
    // Stored before the menu shows, because ShowMenu_InvokeNextFrame reads it and falls back to
    // the first window only when it is empty.
    m_NextFocus = initialTarget;
    ShowMenu();
}

void MultiChildMenu::ShowMenu() {
    UIScreen::ShowMenu();
}

void MultiChildMenu::ShowMenu_InvokeNextFrame() {
    UIScreen::ShowMenu_InvokeNextFrame();
    if (m_NextFocus.empty()) {
        // References that resolve to nothing are skipped, so the default is the first window that
        // exists.
        for (const engine::Ref<BKWindow>& child : m_ChildScreens) {
            if (BKWindow* window = child.Get()) {
                m_NextFocus = window->GetSceneObject().GetName();
                break;
            }
        }
    }
    if (!m_WheelGrid) {
        engine::SceneObject* wheel = m_SelectionWheel.Get();
        if (!wheel) return;
        m_WheelGrid = engine::Ref<BKGridWrap>(wheel->FindComponentInChildren<BKGridWrap>(true));
    }
    BKGridWrap* carousel = m_WheelGrid.Get();
    if (!carousel) return;
    // The callbacks hold a Ref instead of `this`, so one that fires after the menu is gone does
    // nothing.
    const engine::Ref<MultiChildMenu> self(this);
    carousel->CenterOnChildCallback(
        [self] {
            if (MultiChildMenu* menu = self.Get()) menu->_FinishedMovingCallback();
        },
        [self](engine::SceneObject* centred) {
            if (MultiChildMenu* menu = self.Get()) menu->_CenterOnChildCallback(centred);
        });
    carousel->DragCallback(
        [self] {
            if (MultiChildMenu* menu = self.Get()) menu->_OnDragStart();
        },
        [self] {
            if (MultiChildMenu* menu = self.Get()) menu->_OnDragFinish();
        });
    // The carousel's items are the wheel's entries, each naming the window it opens.
    for (engine::SceneObject* item : carousel->GetSceneObject().GetChildren()) {
        if (!GetChildPage(item->GetName())) {
            engine::Log::Warning("Unable to find child window matching the menu item name '{}'", item->GetName());
        }
    }
    // Comes after the callbacks are set, so that they hear of this first centring too.
    carousel->CenterOnChild(std::string_view(m_NextFocus));
}

void MultiChildMenu::HideMenu() {
    UIScreen::HideMenu();
    for (const engine::Ref<BKWindow>& child : m_ChildScreens) {
        if (BKWindow* window = child.Get()) window->GetSceneObject().SetActive(false);
    }
    // If m_ActiveScreen kept its window, the next show would find it equal to the next one and
    // leave it closed.
    m_NextScreen = {};
    m_ActiveScreen = {};
    m_NextFocus.clear();
}

BKWindow* MultiChildMenu::GetChildPage(std::string_view name) const {
    for (const engine::Ref<BKWindow>& child : m_ChildScreens) {
        if (BKWindow* window = child.Get(); window && window->GetSceneObject().GetName() == name) return window;
    }
    return nullptr;
}

void MultiChildMenu::_CenterOnChildCallback(engine::SceneObject* child) {
    const std::string name = child ? child->GetName() : std::string();
    m_NextScreen = engine::Ref<BKWindow>(GetChildPage(name));
    // Centring the open window's own item again leaves it open.
    if (m_NextScreen.Get() != m_ActiveScreen.Get()) _OnDragStart();
    if (!m_NextScreen)
        engine::Log::Error("CRITICAL ERROR: Unable to find child page matching the menu item name '{}'", name);
}

void MultiChildMenu::_OnDragStart() {
    BKWindow* open = m_ActiveScreen.Get();
    if (!open) return;
    open->CloseWindow(open->GetSceneObject().GetName());
    // Emptied so that a second call does nothing, and so that a wheel dragged away and back to the
    // same item opens its window again.
    m_ActiveScreen = {};
}

void MultiChildMenu::_FinishedMovingCallback() {
    BKWindow* next = m_NextScreen.Get();
    if (next == m_ActiveScreen.Get()) return;
    // Assigned before the null check, so an item without a window leaves the menu with no active
    // screen.
    m_ActiveScreen = m_NextScreen;
    if (!next) return;
    if (!next->GetSceneObject().IsActiveInHierarchy()) next->GetSceneObject().SetActive(true);
    next->OpenWindow();
}

BKWindow* MultiChildMenu::ActiveScreen() const {
    return m_ActiveScreen.Get();
}

}  // namespace game
