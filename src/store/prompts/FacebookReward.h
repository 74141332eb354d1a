#pragma once
#include <string_view>

#include "ui/screens/UISingletonScreen.h"

namespace game {

/// Grants the rewards for the first social sign-in, as the game controller lists them.
class FacebookReward final : public UISingletonScreen<FacebookReward> {
    DESCRIBED(FacebookReward);

public:
    static constexpr std::string_view kScreenName = "FacebookReward";

    std::string_view m_ScreenName() const override { return kScreenName; }

    /// The collect button: closes the screen and grants every reward in order.
    void ApplyRewards();
};

}  // namespace game
