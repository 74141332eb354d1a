/*
 * Declares a popup that is both a single-instance screen and a message of the queue. MessageSetup
 * has to run before ShowMenu, which reads the stored friend for the name and the picture address.
 */
#pragma once
#include <memory>

#include "engine/time/Task.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Image;
class Label;
class TextureWidget;
}  // namespace engine

namespace game {

namespace TamNetClient::UserAccount::Common {
class BasicSocialUserInformation;
}

/// A popup of the queue: a friend asks the player for a gift.
class GiftRequestPopup final : public UISingletonScreen<GiftRequestPopup>, public IMessage {
    DESCRIBED(GiftRequestPopup);

public:
    using BasicSocialUserInformation = TamNetClient::UserAccount::Common::BasicSocialUserInformation;

    // Serves as both the queue's message type and the screen name, so changing it affects both
    // lookups.
    static constexpr std::string_view kMessageType = "GiftRequest";

    std::string_view m_ScreenName() const override { return kMessageType; }

    /// Queues the popup for `requestingFriend`.
    static void CreateMessage(const std::shared_ptr<BasicSocialUserInformation>& requestingFriend);

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override;
    // Sets no condition of its own on being displayed.
    bool ReadyToDisplayMessage() override { return true; }
    void OnMessageManagerWillShow() override {}
    void OnTestMessage(std::any& messageData) override;

    void ShowMenu() override;
    void HideMenu() override;

    engine::Ref<engine::TextureWidget> friendFace;
    engine::Ref<engine::Label> subtitle;

private:
    engine::Task LoadPicture(std::string url);

    // Set while a picture loads; HideMenu uses it to stop the task.
    engine::TaskHandle loadPictureTask;
    // May be null; the popup then shows its text without a name and loads no picture.
    std::shared_ptr<BasicSocialUserInformation> friendInfo;
};

}  // namespace game
