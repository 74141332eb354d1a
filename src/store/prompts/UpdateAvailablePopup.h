#pragma once
#include <memory>
#include <string_view>

#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
}
namespace game::TamNetClient::Localisation::Core {
class GetLocalisedStringsResponse;
}

namespace game {

/// Tells the player that a newer version is out, in texts that the backend supplies; it is ready once they came.
class UpdateAvailablePopup final : public UISingletonScreen<UpdateAvailablePopup>, public IMessage {
    DESCRIBED(UpdateAvailablePopup);

public:
    static constexpr std::string_view kScreenName = "UpdateAvailable";
    static constexpr std::string_view kMessageType = "UpdateAvailable";
    static constexpr std::string_view kTextNames[] = {"UpdateAvailable_Title", "UpdateAvailable_1", "UpdateAvailable_2",
                                                      "UpdateAvailable_3", "UpdateAvailable_4"};

    std::string_view m_ScreenName() const override { return kScreenName; }

    /// Empties the texts and asks the backend for them again.
    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override;
    bool ReadyToDisplayMessage() override { return gotText; }
    void OnMessageManagerWillShow() override {}

    /// The update button: the game's store page.
    void OnUpdateClicked();

    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> content1;
    engine::Ref<engine::Label> content2;
    engine::Ref<engine::Label> content3;
    engine::Ref<engine::Label> content4;
    bool gotText = false;

private:
    /// The texts' reply; none when it came as another kind.
    void OnTexts(const std::shared_ptr<TamNetClient::Localisation::Core::GetLocalisedStringsResponse>& reply);
};

}  // namespace game
