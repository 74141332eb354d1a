#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/time/Task.h"

namespace engine {
class Button;
class Image;
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine
namespace game::TamNetClient::Rumblerun2::FriendChase {
class FriendChaseScore;
}

namespace game {

/// A small tile with two lines of text and either an icon or a friend's downloaded picture.
class SaveMeTile final : public engine::Component {
    DESCRIBED(SaveMeTile);

public:
    void OnEnabled() override;
    void OnDestroyed() override;

    void InitWithFriendChase(const std::string& topString, const std::string& bottomString,
                             const TamNetClient::Rumblerun2::FriendChase::FriendChaseScore& chase);
    void InitWithSprite(const std::string& topString, const std::string& bottomString, std::string_view spriteName);
    void InitWithTexture(const std::string& topString, const std::string& bottomString,
                         std::shared_ptr<engine::Image> texture);
    /// The button then calls only this callback, or nothing for none.
    void SetButtonCallback(engine::Callback<> callback);

    /// The picture this tile downloaded, or none.
    const std::shared_ptr<engine::Image>& LoadedProfilePic() const { return m_LoadedProfilePic; }

    engine::Ref<engine::Label> m_TopLabel;
    engine::Ref<engine::Label> m_BottomLabel;
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::TextureWidget> m_Texture;
    engine::Ref<engine::Button> m_Button;

private:
    void SetLabels(const std::string& top, const std::string& bottom);
    void ShowSprite(bool show);
    void ShowTexture(bool show, std::shared_ptr<engine::Image> image);
    engine::Task LoadSocialNetworkProfilePictureAsync(std::string url);

    std::string m_SocialURL;
    std::shared_ptr<engine::Image> m_LoadedProfilePic;
};

}  // namespace game
