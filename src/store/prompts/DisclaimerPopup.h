#pragma once
#include <string_view>

#include "ui/screens/UISingletonScreen.h"

namespace game {

/// The shop's more-information page: its texts are authored on the panel.
class DisclaimerPopup final : public UISingletonScreen<DisclaimerPopup> {
    DESCRIBED(DisclaimerPopup);

public:
    static constexpr std::string_view kScreenName = "Disclaimer";

    std::string_view m_ScreenName() const override { return kScreenName; }
};

}  // namespace game
