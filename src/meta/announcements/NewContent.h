#pragma once
#include <string_view>

#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
}

namespace game {

/// Welcomes the player back after an update with the new board and outfits. The popup queue never finds it
/// ready: it shows only when opened directly.
class NewContent final : public UISingletonScreen<NewContent>, public IMessage {
    DESCRIBED(NewContent);

public:
    static constexpr std::string_view kMessageType = "NewContent";

    std::string_view m_ScreenName() const override { return kMessageType; }
    void ShowMenu() override;

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override {}
    bool ReadyToDisplayMessage() override { return false; }
    void OnMessageManagerWillShow() override {}

    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<engine::Label> m_BoardLabel;
    engine::Ref<engine::Label> m_Outfit1Label;
    engine::Ref<engine::Label> m_Outfit2Label;
};

}  // namespace game
