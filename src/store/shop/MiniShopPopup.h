#pragma once
#include <string_view>

#include "store/shop/ShopBaseSingleton.h"

namespace game {

/// The compact shop shown over the end-of-run results: it always opens on the currency packs, filled anew.
class MiniShopPopup final : public ShopBaseSingleton<MiniShopPopup> {
    DESCRIBED(MiniShopPopup);

public:
    static constexpr std::string_view kScreenName = "MiniShop";
    std::string_view m_ScreenName() const override { return kScreenName; }

    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
};

}  // namespace game
