/*
 * Fills one leaderboard row from an entry and obtains its picture. Init writes texts and colours
 * through widget handles that may be empty, then uses the picture the entry carries or starts a
 * download task on the runner or on the tile. That task waits frame by frame and passes the bytes
 * to KeepPicture, which stores the image in the tile and shows it. OnDestroyed takes the image off
 * the widget and drops it.
 */
#include "backend/leaderboards/LeaderboardTile.h"

#include <array>

#include "core/wispcat/Wispcat.h"
#include "engine/net/HttpDownload.h"
#include "engine/scene/World.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/gifts/ProfilePicture.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

using TamNetClient::Rumblerun2::LeaderboardOverride::DecoratedLeaderboardEntry;

DESCRIBE(LeaderboardTile, engine::Component) {
    FIELD(m_PlayerPos);
    FIELD(m_ProfilePicture);
    FIELD(m_PlayerName);
    FIELD(m_ResultLabel);
    FIELD(m_Award);
    FIELD(m_BackgroundSprite);
}

namespace {

struct Medal {
    std::string_view name;
    engine::Color colour;
};

constexpr std::array<Medal, 4> kMedals{{
    {"Platinum", {0.9f, 0.9f, 0.9f}},
    {"Gold", {1, 0.843f, 0}},
    {"Silver", {0.65f, 0.65f, 0.65f}},
    {"Bronze", {0.804f, 0.498f, 0.196f}},
}};

}  // namespace

// The match is exact and case-sensitive: "Gold" gives (1, 0.843, 0), while "gold" or an unset name
// gives none.
std::optional<engine::Color> LeaderboardTile::MedalColour(const TamNetClient::WireString& medalType) {
    if (!medalType) return std::nullopt;
    for (const Medal& medal : kMedals) {
        if (medal.name == *medalType) return medal.colour;
    }
    return std::nullopt;
}

std::string LeaderboardTile::DisplayNameFor(const LeaderboardEntry& entry) {
    return NameOf(entry.User.get(), entry.IsMe);
}

// A missing record, an unset name and an empty name are treated alike. Only the player's own row
// then falls back to "Me"; another player's row stays blank.
std::string LeaderboardTile::NameOf(const TamNetClient::UserAccount::Common::BasicSocialUserInformation* user,
                                    bool isMe) {
    std::string name = user ? user->DisplayName.value_or("") : "";
    if (name.empty() && isMe) return LocalisationManager::Text("Me");
    return name;
}

glm::vec4 LeaderboardTile::WidgetColour(engine::Color colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

void LeaderboardTile::ShowText(const engine::Ref<engine::Label>& label, std::string_view text, engine::Color colour) {
    engine::Label* shown = label.Get();
    if (!shown) return;
    shown->SetText(text);
    shown->SetColour(WidgetColour(colour));
}

void LeaderboardTile::Init(const std::shared_ptr<LeaderboardEntry>& data, std::string_view rank,
                           engine::Color rowColour, engine::Color rowFgColor, engine::Color meRowColor,
                           engine::Color meRowFGColor, engine::Component* runner) {
    // The entry is stored before the null test, so null data clears Data() but leaves the widgets
    // and the active state as they were.
    m_Data = data;
    if (!data) return;
    const engine::Color foreground = data->IsMe ? meRowFGColor : rowFgColor;
    ShowText(m_PlayerName, DisplayNameFor(*data), foreground);
    ShowText(m_ResultLabel, std::to_string(data->Score), foreground);
    ShowText(m_PlayerPos, rank, foreground);
    if (engine::Sprite* background = m_BackgroundSprite.Get()) {
        background->SetColour(WidgetColour(data->IsMe ? meRowColor : rowColour));
    }
    // The row is activated before the picture step, because without a runner the tile itself must
    // be active for the download to start.
    GetSceneObject().SetActive(true);

    if (engine::Sprite* medal = m_Award.Get()) {
        // A plain entry gives null here and hides the medal. A decorated entry with an unknown
        // medal name still shows the sprite, in the colour it already has.
        auto decorated = std::dynamic_pointer_cast<DecoratedLeaderboardEntry>(data);
        medal->GetSceneObject().SetActive(decorated != nullptr);
        if (decorated) {
            if (std::optional<engine::Color> tint = MedalColour(decorated->MedalType))
                medal->SetColour(WidgetColour(*tint));
        }
    }

    if (!m_ProfilePicture) return;
    // A picture that came with the entry takes precedence, so no request is made for it.
    if (ShowCarriedPicture(data->Image)) return;
    engine::Component& downloader = runner ? *runner : *this;
    if (!downloader.IsActiveAndEnabled()) return;
    if (data->User) StartPictureDownload(data->User->ImageUrl, data->User->DisplayName, downloader);
}

// The result tells whether the row carries a picture, not whether a widget was there to show it.
bool LeaderboardTile::ShowCarriedPicture(const std::shared_ptr<engine::Resource>& picture) {
    if (!picture) return false;
    if (engine::TextureWidget* widget = m_ProfilePicture.Get()) {
        widget->SetImage(std::dynamic_pointer_cast<engine::Image>(picture));
    }
    return true;
}

void LeaderboardTile::StartPictureDownload(const TamNetClient::WireString& url,
                                           const TamNetClient::WireString& displayName, engine::Component& runner) {
    if (!url || !m_ProfilePicture) return;
    runner.StartTask(LoadSocialNetworkProfilePictureAsync(*url, m_ProfilePicture, displayName.value_or("")),
                     "ProfilePicture");
}

// The strings and the handle are taken by value because the coroutine outlives the call that
// started it, and references to the caller's arguments could dangle after the first wait.
engine::Task LeaderboardTile::LoadSocialNetworkProfilePictureAsync(std::string url,
                                                                   engine::Ref<engine::TextureWidget> texture,
                                                                   std::string displayName) {
    if (url.empty()) co_return;
    // The task may run on the page: after every wait the tile and its widget are reached only through handles.
    const engine::Ref<LeaderboardTile> self(this);
    const std::shared_ptr<engine::HttpDownload> download = engine::HttpDownload::Start(url);
    // The handles are tested straight after each resume, before the tile is touched. Leaving early
    // also drops this task's hold on the download.
    while (!download->response) {
        co_yield engine::NextFrame;
        if (!self || !texture) co_return;
    }
    const engine::HttpResponse& www = *download->response;
    if (!www.Ok()) {
        Wispcat::Log("[UI] Error downloading image at url:" + url + "  error: " + www.error);
        co_return;
    }
    if (!self->KeepPicture(www.body, texture)) {
        Wispcat::Log("[UI] Error downloading image at url:" + url + "  error: not an image, for " + displayName);
    }
}

// Bytes that give no picture leave the earlier one in place, both in the member and on the widget.
bool LeaderboardTile::KeepPicture(const std::string& imageBytes, const engine::Ref<engine::TextureWidget>& texture) {
    std::shared_ptr<engine::Image> picture = ProfilePicture::MakePicture(imageBytes);
    if (!picture) return false;
    m_LoadedProfilePic = std::move(picture);
    if (engine::TextureWidget* widget = texture.Get()) widget->SetImage(m_LoadedProfilePic);
    return true;
}

void LeaderboardTile::OnDestroyed() {
    Wispcat::LogWarning("[UI]Destroying textures from leaderboard tile.");
    // The widget lets go of the image before the tile drops its own reference. StopAllTasks then
    // covers tasks run by the tile; a download on another runner ends by itself when it next finds
    // the handle empty.
    if (engine::TextureWidget* widget = m_ProfilePicture.Get()) widget->SetImage(nullptr);
    m_LoadedProfilePic.reset();
    StopAllTasks();
}

}  // namespace game
