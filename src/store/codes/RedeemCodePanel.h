#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Button;
class Label;
class TextInput;
}  // namespace engine
namespace game::TamNetClient {
class TamNetError;
}
namespace game::TamNetClient::Store::RewardCode {
class RedeemRewardCodeResponse;
}

namespace game {

/// Takes a 12-character reward code, refuses one already redeemed on this device, asks the backend to redeem it
/// and grants the store items that come back.
class RedeemCodePanel final : public UISingletonScreen<RedeemCodePanel> {
    DESCRIBED(RedeemCodePanel);

public:
    static constexpr std::string_view kScreenName = "RedeemCodeEntry";
    static constexpr std::string_view kRedeemedKey = "RedeemCodes";
    static constexpr size_t kCodeLength = 12;

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnStarted() override;
    void ShowMenu() override;

    /// The character to insert, upper-cased, or 0 to refuse it.
    char32_t p_OnValidate(std::string_view text, int charIndex, char32_t addedChar) const;
    /// Shows the code in groups of four and enables the button at 12 characters.
    void OnInput();
    void OnSubmit();
    /// The wait panel's cancel: the reply may still come and grant, silently.
    void p_WaitBackPressed();

    bool p_Active = true;

    // Authored.
    engine::Ref<engine::TextInput> p_Input;
    engine::Ref<engine::Label> p_Label;
    engine::Ref<engine::Button> p_Button;

private:
    /// Hides the wait panel the request showed.
    void EndWait();
    /// The items come with `reply`; none (a reply of another class) is an error of its own.
    void OnRedeemed(const std::shared_ptr<TamNetClient::Store::RewardCode::RedeemRewardCodeResponse>& reply,
                    const std::string& code);
    void OnRedeemFailed(const TamNetClient::TamNetError& error);
    void Say(std::string_view text) const;
};

}  // namespace game
