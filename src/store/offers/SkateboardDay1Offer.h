#pragma once
#include <memory>
#include <string_view>

#include "store/adverts/AdvertDisplayResult.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
}

namespace game {

/// The day after installation: free boards for watching an advert.
class SkateboardDay1Offer final : public UISingletonScreen<SkateboardDay1Offer>, public IMessage {
    DESCRIBED(SkateboardDay1Offer);

public:
    static constexpr std::string_view kScreenName = "SkateboardDay1Reward";
    static constexpr std::string_view kMessageType = "SkateboardDay1";
    static constexpr std::string_view kValidKey = "Day1IncentiveValid";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void ShowMenu() override;

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>&) override {}
    /// Ready while the offer's advert sector has an advert.
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override {}

    /// The watch button.
    void WatchVideo();
    /// Grants the boards for a watched advert; any other result leaves the offer open and valid.
    void VideoReward(Brackwell::Adverts::AdvertDisplayResult result);

    // Authored.
    engine::Ref<engine::Label> quantity;
    int32_t skateboardReward = 5;
};

}  // namespace game
