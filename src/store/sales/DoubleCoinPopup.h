/*
 * Declares a popup that holds one store item between shows, passes a purchase on to the store and
 * tells its listeners when it has been hidden.
 */
#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/Event.h"
#include "store/core/StoreItemPtr.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
}

namespace game {

class StoreManager;

/// Sells the regular coin doubler, without a timer.
class DoubleCoinPopup final : public UISingletonScreen<DoubleCoinPopup> {
    DESCRIBED(DoubleCoinPopup);

public:
    static constexpr std::string_view kScreenName = "DoubleCoinsPopup";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void ShowMenu() override;
    void HideMenu() override;
    void GetPriceFromStore();
    /// The buy button.
    void PurchaseProduct();
    void Instance_PurchaseComplete(StoreManager* sender, StoreItemPtr item);

    const StoreItemPtr& Item() const { return storeItem; }

    // Authored.
    engine::Ref<engine::Label> priceTag;

    /// Raised after every hide.
    engine::Event<DoubleCoinPopup*> OnHidden;

private:
    // Null until a lookup succeeds. PurchaseProduct does nothing while it is null, and callers of
    // Item() must expect null too.
    StoreItemPtr storeItem;
};

}  // namespace game
