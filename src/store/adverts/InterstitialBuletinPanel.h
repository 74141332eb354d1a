#pragma once
#include <string_view>

#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace game {

/// The popup-queue entry through which the main menu may show a general interstitial advert: ready only when
/// the interstitial sector has one, and the player is past the purchase tutorial or still in the first runs.
class InterstitialBuletinPanel final : public UISingletonScreen<InterstitialBuletinPanel>, public IMessage {
    DESCRIBED(InterstitialBuletinPanel);

public:
    static constexpr std::string_view kScreenName = "MenuInterstitial";
    static constexpr std::string_view kMessageType = "Interstitial";
    /// A plain stored setting, counted by the rate prompt.
    static constexpr std::string_view kRunCountKey = "APP_RUN_COUNT";
    static constexpr int32_t kEarlyRuns = 2;

    std::string_view m_ScreenName() const override { return kScreenName; }

    /// Queues the entry with no data.
    static void CreateMessage();

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override {}
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override {}

    /// Comes up and goes again at once: the entry only logs that an interstitial could show.
    void ShowMenu() override;
};

}  // namespace game
