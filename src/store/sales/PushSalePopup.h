#pragma once
#include <string_view>

#include "store/sales/SalePopupBase.h"

namespace game {

/// The push sale's popup. However it closes, the sale counts as seen and is not offered again.
class PushSalePopup final : public SalePopupBase<PushSalePopup> {
    DESCRIBED(PushSalePopup);

public:
    static constexpr std::string_view kScreenName = "PushSale";
    static constexpr std::string_view kMessageType = "PushSale";
    std::string_view m_ScreenName() const override { return kScreenName; }

    void HideMenu() override;
    /// The close button: asks first.
    void TryHideMenu();
};

}  // namespace game
