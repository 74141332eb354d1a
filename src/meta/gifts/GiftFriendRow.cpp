/*
 * Fills one row with a leaderboard entry's name and picture. Init prefers an image the entry
 * already carries and otherwise starts a download, which can run on the page while its result
 * still goes to the row. The row keeps the entry for later readers and lets go of its picture when
 * destroyed.
 */
#include "meta/gifts/GiftFriendRow.h"

#include "backend/leaderboards/LeaderboardMessages.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/gifts/ProfilePicture.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(GiftFriendRow, engine::Component) {
    FIELD(m_ProfilePicture);
    FIELD(m_PlayerName);
    FIELD(button);
}

void GiftFriendRow::Init(const std::shared_ptr<LeaderboardEntry>& leaderboardEntry, engine::Color rowFgColor,
                         engine::Component* giftBoxPage) {
    m_Data = leaderboardEntry;
    // The entry is stored even when null, so Data() then returns null and the widgets stay as they
    // were.
    if (!leaderboardEntry) return;
    const auto& user = leaderboardEntry->User;
    std::string name = user ? user->DisplayName.value_or("") : std::string();
    // The localised "Me" is a fallback for the player's own row; a display name, when there is
    // one, wins.
    if (name.empty() && leaderboardEntry->IsMe) name = LocalisationManager::Text("Me");
    if (engine::Label* label = m_PlayerName.Get()) {
        label->SetText(name);
        label->SetColour({rowFgColor.r, rowFgColor.g, rowFgColor.b, rowFgColor.a});
    }
    // Must come before the activity check below: without a page the row is its own task owner, and
    // an inactive one would skip the download.
    GetSceneObject().SetActive(true);

    if (auto loaded = std::dynamic_pointer_cast<engine::Image>(leaderboardEntry->Image)) {
        if (engine::TextureWidget* picture = m_ProfilePicture.Get()) picture->SetImage(loaded);
        return;
    }
    engine::Component* owner = giftBoxPage ? giftBoxPage : this;
    if (!owner->GetSceneObject().IsActiveInHierarchy() || !user) return;
    owner->StartTask(LoadSocialNetworkProfilePictureAsync(user->ImageUrl.value_or(""), m_ProfilePicture,
                                                          user->DisplayName.value_or("")),
                     "ProfilePicture");
}

engine::Task GiftFriendRow::LoadSocialNetworkProfilePictureAsync(std::string url,
                                                                 engine::Ref<engine::TextureWidget> texture,
                                                                 std::string displayName) {
    // Delivery goes through a handle to this row, so a row destroyed while the page still runs the
    // task is simply skipped.
    return ProfilePicture::DownloadInto(*this, &GiftFriendRow::m_LoadedProfilePic, std::move(url),
                                        std::move(displayName), texture);
}

void GiftFriendRow::OnDestroyed() {
    if (engine::TextureWidget* widget = m_ProfilePicture.Get()) widget->SetImage(nullptr);
    m_LoadedProfilePic.reset();
}

}  // namespace game
