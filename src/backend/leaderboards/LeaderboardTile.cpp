#include "backend/leaderboards/LeaderboardTile.h"

#include <array>

#include "core/wispcat/Wispcat.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {

using TamNetClient::Rumblerun2::LeaderboardOverride::DecoratedLeaderboardEntry;

DESCRIBE(LeaderboardTile, engine::Component) {}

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

// The download's reply, shared by the request's completion and the task that waits for it. Cancels a request
// still in flight when the task goes (stopped with its tile, or ended early), so nothing answers into it.
struct Download {
    engine::HttpRequestId id = 0;
    std::optional<engine::HttpResponse> response;

    ~Download() {
        if (id == 0 || response) return;
        if (engine::World* world = engine::World::Current()) world->GetHttp().Cancel(id);
    }
};

}  // namespace

std::optional<engine::Color> LeaderboardTile::MedalColour(const TamNetClient::WireString& medalType) {
    if (!medalType) return std::nullopt;
    for (const Medal& medal : kMedals) {
        if (medal.name == *medalType) return medal.colour;
    }
    return std::nullopt;
}

std::string LeaderboardTile::DisplayNameFor(const LeaderboardEntry& entry) {
    std::string name = entry.User ? entry.User->DisplayName.value_or("") : "";
    // TODO(ui): the localised text of LocalisationEnum::Me; the key stands in for it.
    if (name.empty() && entry.IsMe) return "Me";
    return name;
}

void LeaderboardTile::Init(const std::shared_ptr<LeaderboardEntry>& lData, std::string_view rank,
                           engine::Color rowColour, engine::Color rowFgColor, engine::Color meRowColor,
                           engine::Color meRowFGColor, engine::Component* runner) {
    m_Data = lData;
    if (!lData) return;
    const engine::Color foreground = lData->IsMe ? meRowFGColor : rowFgColor;
    const engine::Color background = lData->IsMe ? meRowColor : rowColour;
    // TODO(ui): the name label shows DisplayNameFor(*lData), the value label the decimal Score and the position
    // label `rank`, all three in `foreground`; the background sprite takes `background`.
    static_cast<void>(foreground);
    static_cast<void>(background);
    GetSceneObject().SetActive(true);

    if (auto decorated = std::dynamic_pointer_cast<DecoratedLeaderboardEntry>(lData)) {
        // TODO(ui): shows the medal sprite, tinted by MedalColour(decorated->MedalType) when that gives one.
        static_cast<void>(decorated);
    } else {
        // TODO(ui): hides the medal sprite.
    }

    // TODO(ui): without a picture widget, stop here.
    if (lData->Image) {
        // TODO(ui): the picture widget shows lData->Image.
        return;
    }
    engine::Component* downloader = runner ? runner : this;
    if (!downloader->IsActiveAndEnabled()) return;
    if (lData->User) StartPictureDownload(lData->User->ImageUrl, lData->User->DisplayName, downloader);
}

void LeaderboardTile::StartPictureDownload(const TamNetClient::WireString& url,
                                           const TamNetClient::WireString& displayName, engine::Component* runner) {
    if (!url) return;
    runner->StartTask(LoadSocialNetworkProfilePictureAsync(*url, displayName.value_or("")), "ProfilePicture");
}

engine::Task LeaderboardTile::LoadSocialNetworkProfilePictureAsync(std::string url, std::string displayName) {
    if (url.empty()) co_return;
    // The task may run on the page: after every wait the tile is reached only through this handle.
    const engine::Ref<LeaderboardTile> self(this);
    auto download = std::make_shared<Download>();
    engine::HttpRequest request;
    request.url = url;
    std::weak_ptr<Download> answer = download;
    download->id = engine::World::Get().GetHttp().Send(std::move(request), [answer](const engine::HttpResponse& www) {
        if (std::shared_ptr<Download> waiting = answer.lock()) waiting->response = www;
    });
    while (!download->response) {
        co_yield engine::NextFrame;
        if (!self) co_return;
    }
    const engine::HttpResponse& www = *download->response;
    if (!www.Ok()) {
        Wispcat::Log("[UI] Error downloading image at url:" + url + "  error: " + www.error);
        co_return;
    }
    self->KeepPicture(www.body, displayName);
}

void LeaderboardTile::KeepPicture(const std::string& imageBytes, const std::string& displayName) {
    engine::Texture download;
    if (!download.LoadImage(imageBytes)) {
        Wispcat::Log("[UI] Error downloading image: the reply is no image, for " + displayName);
        return;
    }
    download.SetName("www_image_" + displayName);
    // Opaque, without mipmaps: a row picture is small and always drawn at one size.
    auto picture = std::make_shared<engine::Texture>(download.GetWidth(), download.GetHeight());
    picture->SetMipMaps(false);
    picture->SetName("ProfilePic_" + displayName);
    std::vector<glm::u8vec4> pixels = download.GetPixels();
    for (glm::u8vec4& pixel : pixels) pixel.w = 255;
    picture->SetPixels(std::move(pixels));
    picture->Apply();
    m_LoadedProfilePic = std::move(picture);
    // TODO(ui): the picture widget shows m_LoadedProfilePic.
}

void LeaderboardTile::OnDestroyed() {
    Wispcat::LogWarning("[UI]Destroying textures from leaderboard tile.");
    // TODO(ui): clears the picture widget's texture.
    m_LoadedProfilePic.reset();
    StopAllTasks();
}

}  // namespace game
