/*
 * Adds a countdown to the shared sale popup.
 */
#include "store/sales/FlashSalePopup.h"

#include "backend/clock/TamNetTime.h"
#include "core/records/TimespanExtension.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/labels/PriceRewardLabel.h"

namespace game {

DESCRIBE(FlashSalePopup, UIScreen) {
    DescribeSalePopupFields(b);
    FIELD(TimeLeft);
}

void FlashSalePopup::OnFrame() {
    SalePopupBase::OnFrame();
    // The base class gets its frame even while the popup is hidden; only the label update is
    // skipped.
    if (!m_ScreenActive) return;
    if (engine::Label* label = TimeLeft.Get()) label->SetText(GetTimeRemainString());
}

std::string FlashSalePopup::GetTimeRemainString() const {
    // Worked out from the clock at each call, not counted down, so slow frames cannot make it
    // drift.
    return TimespanExtension::ToReadableString(_targetTime - TamNetTime::UtcNow());
}

}  // namespace game
