/*
 * Fills one gift row from its bulletin: picture, localised sender line and click handler. The
 * picture arrives later through a task on the tile, while text and handler are set at once.
 * Destruction stops that task before the picture is released.
 */
#include "meta/gifts/GiftListTile.h"

#include "backend/bulletins/GameBulletins.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/gifts/ProfilePicture.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(GiftListTile, engine::Component) {
    FIELD(m_Avatar);
    FIELD(m_Label);
    FIELD(m_Button);
}

void GiftListTile::Init(const std::shared_ptr<GiftBulletin>& data, std::function<void()> onCollect) {
    if (!data) return;
    const auto& sender = data->Sender;
    // A gift may come without its sender: the row then shows no picture and no name.
    const std::string url = sender ? sender->ImageUrl.value_or("") : std::string();
    // An empty address is fine here: the download ends without sending a request. The fixed name
    // only appears in the log line for bytes that are no image.
    StartTask(LoadSocialNetworkProfilePictureAsync(url, m_Avatar, "GiftFriendImage"), "ProfilePicture");
    if (engine::Label* label = m_Label.Get()) {
        const LocalisationManager* localisation = LocalisationManager::Instance().Get();
        const std::string name = sender ? sender->DisplayName.value_or("") : std::string();
        if (localisation) {
            label->SetText(localisation->FormatLocalisation("SentYouA", name, localisation->GetLocalisation("Gift")));
        }
    }
    // The handler is appended, not replaced, so call Init once per tile; a second call would make
    // one click run both handlers.
    if (engine::Button* button = m_Button.Get(); button && onCollect) {
        button->onClick.emplace_back(std::move(onCollect));
    }
}

engine::Task GiftListTile::LoadSocialNetworkProfilePictureAsync(std::string url,
                                                                engine::Ref<engine::TextureWidget> texture,
                                                                std::string displayName) {
    return ProfilePicture::DownloadInto(*this, &GiftListTile::m_LoadedProfilePic, std::move(url),
                                        std::move(displayName), texture);
}

void GiftListTile::OnDestroyed() {
    // Stopping comes first, so no download can hand the tile a new picture after the widget and
    // the field are cleared.
    StopAllTasks();
    if (engine::TextureWidget* widget = m_Avatar.Get()) widget->SetImage(nullptr);
    m_LoadedProfilePic.reset();
}

}  // namespace game
