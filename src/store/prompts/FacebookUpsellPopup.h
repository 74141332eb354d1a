#pragma once
#include <string_view>

#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace game {

/// Invites the player to sign in with the social network. It is never ready for a player who already has an
/// account, and it closes itself when a run starts.
class FacebookUpsellPopup final : public UISingletonScreen<FacebookUpsellPopup>, public IMessage {
    DESCRIBED(FacebookUpsellPopup);

public:
    static constexpr std::string_view kScreenName = "FacebookUpsell";
    static constexpr std::string_view kMessageType = "FacebookUpsell";

    std::string_view m_ScreenName() const override { return kScreenName; }

    void OnFrame() override;
    void ShowMenu() override;
    /// The sign-in button; the game has no sign-in, so it only closes the popup.
    void Login();

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override {}
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override {}
    void OnTestMessage(std::any& messageData) override;
};

}  // namespace game
