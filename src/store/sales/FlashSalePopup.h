#pragma once
#include <string>
#include <string_view>

#include "store/sales/SalePopupBase.h"

namespace game {

/// The flash sale's popup, with a countdown to the end of its window.
class FlashSalePopup final : public SalePopupBase<FlashSalePopup> {
    DESCRIBED(FlashSalePopup);

public:
    static constexpr std::string_view kScreenName = "FlashSale";
    static constexpr std::string_view kMessageType = "FlashSale";
    std::string_view m_ScreenName() const override { return kScreenName; }

    void OnFrame() override;
    /// The time left until the sale ends, as the popup and the main menu's tile show it.
    std::string GetTimeRemainString() const;

    // Authored.
    engine::Ref<engine::Label> TimeLeft;
};

}  // namespace game
