#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace game {

/// The rating prompt's screen. The popup queue may pick it, but it never comes on screen: its show operations are
/// empty, and its message type is authored for no screen, so it never holds the queue.
class RateMeScreen final : public UISingletonScreen<RateMeScreen>, public IMessage {
    DESCRIBED(RateMeScreen);

public:
    static constexpr std::string_view kScreenName = "RateThisApp";
    static constexpr std::string_view kMessageType = "RateMe";

    std::string_view m_ScreenName() const override { return kScreenName; }

    void ShowMenu() override {}
    void ShowMenu_InvokeNextFrame() override {}
    void HideMenu() override;

    /// Shows the character in the screen's window.
    void ChracterInvoke();
    /// Opens the game's store page.
    void OpenAppStoreURL();
    void RateYesCallback();
    void WaitClose();
    void RateNoCallback();
    void RateLaterCallback();

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override {}
    bool ReadyToDisplayMessage() override { return true; }
    void OnMessageManagerWillShow() override {}

    // Store pages, by store; only the first is opened.
    std::string m_RatingGooglePlayURL;
    std::string m_RatingAppleAppStoreURL;
    std::string m_RatingAmazonAppStoreURL;
    std::string m_RatingWindowsPhoneAppStoreURL;
    std::string m_RatingWindowsAppStoreURL;
    /// Where the character sits in the screen's window.
    glm::vec2 m_FocalPosition{0, 0};
    float m_FocalScale = 0;
    float m_FocalRotation = 0;
};

}  // namespace game
