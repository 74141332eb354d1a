#pragma once
#include <memory>
#include <string_view>

#include "engine/time/Task.h"
#include "store/core/StoreItemPtr.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

/// Sells one board for coins or gems in the menus, and can send the player to the shop and back.
class SkateboardPopup final : public UISingletonScreen<SkateboardPopup> {
    DESCRIBED(SkateboardPopup);

public:
    static constexpr std::string_view kScreenName = "SkateboardPopup";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void ShowMenu() override;
    void HideMenu() override;
    /// The buy button.
    void PurchaseProduct();
    /// The shop button.
    void GotoStore();
    void _ReturnFromShop();

    // Authored.
    engine::Ref<engine::Label> quantityRemain;
    engine::Ref<engine::Label> priceTag;
    engine::Ref<engine::Sprite> priceIcon;

private:
    void LookUpItem();
    void ShowBoardCount();
    /// Waits a frame, then shows the popup; it runs on the UI, since the hidden popup runs no tasks of its own.
    static engine::Task ShowAgainNextFrame(engine::Ref<SkateboardPopup> popup);

    StoreItemPtr _storeItem;
};

}  // namespace game
