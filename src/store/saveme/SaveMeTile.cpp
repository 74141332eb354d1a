/*
 * Fills a small tile with two lines of text and one picture: a named sprite, an image handed in,
 * or one downloaded from a friend's URL. InitWithFriendChase only stores the URL, and OnEnabled
 * starts the download, so a tile is filled before it is enabled. The same holds for
 * SetButtonCallback, because OnEnabled reads the button's callbacks to decide whether it can be
 * pressed.
 */
#include "store/saveme/SaveMeTile.h"

#include <optional>

#include "backend/friends/FriendMessages.h"
#include "core/wispcat/Wispcat.h"
#include "engine/net/HttpDownload.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(SaveMeTile, engine::Component) {
    FIELD(m_TopLabel);
    FIELD(m_BottomLabel);
    FIELD(m_Sprite);
    FIELD(m_Texture);
    FIELD(m_Button);
}

void SaveMeTile::SetLabels(const std::string& top, const std::string& bottom) {
    if (engine::Label* label = m_TopLabel.Get()) label->SetText(top);
    if (engine::Label* label = m_BottomLabel.Get()) label->SetText(bottom);
}

void SaveMeTile::ShowSprite(bool show) {
    if (engine::Sprite* sprite = m_Sprite.Get()) sprite->GetSceneObject().SetActive(show);
}

// The image is set even when the widget is being hidden, so hiding it with nullptr also lets go of
// the picture it held.
void SaveMeTile::ShowTexture(bool show, std::shared_ptr<engine::Image> image) {
    engine::TextureWidget* texture = m_Texture.Get();
    if (!texture) return;
    texture->GetSceneObject().SetActive(show);
    texture->SetImage(std::move(image));
}

void SaveMeTile::InitWithFriendChase(const std::string& topString, const std::string& bottomString,
                                     const TamNetClient::Rumblerun2::FriendChase::FriendChaseScore& chase) {
    SetLabels(topString, bottomString);
    ShowSprite(false);
    // The texture widget is on but blank until the download puts a picture in it.
    ShowTexture(true, nullptr);
    // A friend without a picture gives an empty URL, for which OnEnabled starts no download.
    m_SocialURL = chase.ImageUrl.value_or("");
}

void SaveMeTile::InitWithSprite(const std::string& topString, const std::string& bottomString,
                                std::string_view spriteName) {
    SetLabels(topString, bottomString);
    ShowTexture(false, nullptr);
    ShowSprite(true);
    const UI* ui = UI::Instance().Get();
    if (engine::Sprite* sprite = m_Sprite.Get(); sprite && ui) ui->SetSprite(sprite, spriteName);
}

void SaveMeTile::InitWithTexture(const std::string& topString, const std::string& bottomString,
                                 std::shared_ptr<engine::Image> texture) {
    SetLabels(topString, bottomString);
    ShowSprite(false);
    ShowTexture(true, std::move(texture));
}

void SaveMeTile::SetButtonCallback(engine::Callback<> callback) {
    engine::Button* button = m_Button.Get();
    if (!button) return;
    button->onClick.clear();
    if (callback) button->SetOnClick(std::move(callback));
}

void SaveMeTile::OnEnabled() {
    // Enabling the tile again restarts the download instead of running a second one beside the
    // first.
    StopAllTasks();
    if (!m_SocialURL.empty()) StartTask(LoadSocialNetworkProfilePictureAsync(m_SocialURL));
    if (engine::Button* button = m_Button.Get()) {
        // A button with nothing to call is shown pressed out.
        button->SetButtonEnabled(!button->onClick.empty());
    }
}

// The URL is taken by value because the coroutine outlives the call and still needs it for the log
// after many frames.
engine::Task SaveMeTile::LoadSocialNetworkProfilePictureAsync(std::string url) {
    if (url.empty()) co_return;
    const engine::Ref<SaveMeTile> self(this);
    const std::shared_ptr<engine::HttpDownload> download =
        engine::HttpDownload::Start(url);  // the client refuses any scheme but http and https
    while (!download->response) {
        co_yield engine::NextFrame;
        // The tile may be destroyed while the download waits, so it is tested after each frame
        // before any member is touched.
        if (!self) co_return;
    }
    const engine::HttpResponse& www = *download->response;
    std::shared_ptr<engine::Image> picture = www.Ok() ? engine::Image::Decode(www.body) : nullptr;
    if (!picture) {
        Wispcat::Log("[UI] Error downloading image at url:" + url +
                     "  error: " + (www.Ok() ? std::string("not an image") : www.error));
        co_return;
    }
    // The member shares ownership with the widget, so LoadedProfilePic can hand the picture on; it
    // is copied before the move below.
    self->m_LoadedProfilePic = picture;
    self->ShowTexture(true, std::move(picture));
}

void SaveMeTile::OnDestroyed() {
    Wispcat::LogWarning("[UI]Destroying textures from save me tile.");
    if (engine::TextureWidget* texture = m_Texture.Get()) texture->SetImage(nullptr);
    m_LoadedProfilePic.reset();
    StopAllTasks();
}

}  // namespace game
