#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "store/shop/ShopBaseSingleton.h"

namespace engine {
class SceneObject;
}

namespace game {

class BKGridWrap;
class BKWindow;

/// The full shop opened from the menus: a wheel of tab buttons over a sliding window that holds the tile table.
/// Turning the wheel slides the window out, fills the new tab and slides it back in. The purchase tutorial drives
/// it through the hooks below.
class ShopPage final : public ShopBaseSingleton<ShopPage> {
    DESCRIBED(ShopPage);

public:
    static constexpr std::string_view kScreenName = "Shop";
    std::string_view m_ScreenName() const override { return kScreenName; }

    /// Registers with the wheel and the table; the page is found by look-up, not registered.
    void OnCreated() override;
    void OnDisabled() override;
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
    void SelectTab(ETabs tab, bool settingDefault, bool forceRebuild) override;

    /// Shows the page with the wheel centred on that tab's button ("ShopButton" for Shop, else the default).
    void ShowMenuOnTab(ETabs tab);
    void SetOnHideCallback(engine::Callback<> callback) { m_OnHideCallback = std::move(callback); }
    /// Scrolls to the mystery-box tile at the first reposition of the table that holds one.
    void SpringToMysteryBox() { springToMysetryBox = true; }
    bool InTransition() const { return m_MenuTransition; }
    /// The first bundle that is enabled, not owned, and neither the board pack nor the coin doubler.
    StoreItemPtr GetActiveIAPPack() const;

    void ScrollToItemDelayed(engine::SceneObject* tile);
    void SpringToMysteryBoxComplete();
    /// The delayed half of `ScrollToItemDelayed` for the tile kept by the mystery-box spring.
    void ScrollToPendingTile();

    // Tutorial hooks.
    void TutorialPurchaseStart();
    void Tutorial2PurchaseStart();
    void Tutorial3PurchaseStart();
    void OpenPanelAndRemoveDragScrollView();
    void Tutorial2PurchaseDelayHack();
    void RemoveDragScrollView();
    void SwipeWheelStart();
    void SwipeWheelLogicTick();
    void UpgradeButtonTapped();

    // The wheel.
    void Radial_OnCenterCallback(engine::SceneObject* centred);
    void Radial_DragCallback();
    void Radial_DragFinishCallback() {}
    void Radial_OnFinishCallback();

    // Authored.
    engine::Ref<BKGridWrap> m_RadialGrid;
    engine::Ref<BKWindow> m_Window;

private:
    void OnTableRepositioned();
    void AddTutorialCallsToClone();

    bool springToMysetryBox = false;
    std::string m_NextTab;
    bool m_MenuTransition = false;
    std::optional<std::string> m_TargetTab;
    engine::Callback<> m_OnHideCallback;
    engine::Ref<engine::SceneObject> m_ScrollTarget;
};

}  // namespace game
