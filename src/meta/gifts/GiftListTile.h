#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Task.h"

namespace engine {
class Button;
class Image;
class Label;
class TextureWidget;
}  // namespace engine

namespace game {

namespace TamNetClient::Rumblerun2::Gifting {
class GiftBulletin;
}

/// One row of the gifts page: who sent the gift, their picture, and the button that opens it.
class GiftListTile final : public engine::Component {
    DESCRIBED(GiftListTile);

public:
    using GiftBulletin = TamNetClient::Rumblerun2::Gifting::GiftBulletin;

    void Init(const std::shared_ptr<GiftBulletin>& data, std::function<void()> onCollect);
    engine::Task LoadSocialNetworkProfilePictureAsync(std::string url, engine::Ref<engine::TextureWidget> texture,
                                                      std::string displayName);
    void OnDestroyed() override;

    engine::Ref<engine::TextureWidget> m_Avatar;
    engine::Ref<engine::Label> m_Label;
    engine::Ref<engine::Button> m_Button;
    std::shared_ptr<engine::Image> m_LoadedProfilePic;
};

}  // namespace game
