/*
 * Shows a friend's gift request as a queued popup. CreateMessage hands the friend to the message
 * manager, MessageSetup takes it back out of the message, and ShowMenu then builds the text and
 * starts the picture download. The face stays hidden until a picture arrives, and HideMenu stops a
 * download still under way.
 */
#include "meta/gifts/GiftRequestPopup.h"

#include "backend/account/AccountMessages.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/gifts/ProfilePicture.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/MessageManager.h"

namespace game {

DESCRIBE(GiftRequestPopup, UIScreen) {
    FIELD(friendFace);
    FIELD(subtitle);
}

void GiftRequestPopup::CreateMessage(const std::shared_ptr<BasicSocialUserInformation>& requestingFriend) {
    if (MessageManager* messages = MessageManager::Instance().Get()) {
        messages->CreateMessage(kMessageType, requestingFriend);
    }
}

void GiftRequestPopup::MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) {
    // Cleared first, so a message without usable data cannot show the previous friend.
    friendInfo.reset();
    if (!msg) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The stored
    // type must match exactly, so change it here, in CreateMessage and in OnTestMessage together.
    if (const auto* info = std::any_cast<std::shared_ptr<BasicSocialUserInformation>>(&msg->messageData)) {
        friendInfo = *info;
    }
}

void GiftRequestPopup::OnTestMessage(std::any& messageData) {
    auto sample = std::make_shared<BasicSocialUserInformation>();
    sample->DisplayName = std::string("Test Friend");
    messageData = sample;
}

void GiftRequestPopup::ShowMenu() {
    UISingletonScreen::ShowMenu();
    engine::TextureWidget* face = friendFace.Get();
    if (face) face->GetSceneObject().SetActive(false);
    if (engine::Label* text = subtitle.Get()) {
        std::string line = LocalisationManager::Text("FriendGiftPopupMessage");
        const std::string name = friendInfo ? friendInfo->DisplayName.value_or("") : std::string();
        // The search resumes behind the inserted name, so a name that itself contains "{0}" cannot
        // loop forever. With "Ann" put in at position 0, the next search starts at 3. An empty
        // name just removes the placeholder.
        for (size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + name.size())) {
            line.replace(at, 3, name);
        }
        text->SetText(line);
    }
    if (face) face->SetImage(nullptr);
    loadPictureTask = StartTask(LoadPicture(friendInfo ? friendInfo->ImageUrl.value_or("") : std::string()));
}

engine::Task GiftRequestPopup::LoadPicture(std::string url) {
    const engine::Ref<GiftRequestPopup> self(this);
    return ProfilePicture::Download(std::move(url), "GiftRequest", [self](std::shared_ptr<engine::Image> picture) {
        GiftRequestPopup* popup = self.Get();
        if (!popup) return;
        // The download is finished once it delivers, so the handle is dropped and HideMenu has
        // nothing to stop.
        popup->loadPictureTask = {};
        if (engine::TextureWidget* face = popup->friendFace.Get(); face && picture) {
            face->SetImage(std::move(picture));
            face->GetSceneObject().SetActive(true);
        }
    });
}

void GiftRequestPopup::HideMenu() {
    UISingletonScreen::HideMenu();
    // Stopped before the face is cleared, so a late picture cannot appear on a closed popup or
    // beside the next friend.
    if (loadPictureTask) StopTask(loadPictureTask);
    loadPictureTask = {};
    if (engine::TextureWidget* face = friendFace.Get(); face && face->GetImage()) face->SetImage(nullptr);
}

}  // namespace game
