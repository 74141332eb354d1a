#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/time/Task.h"

namespace engine {
class Button;
class Image;
class Label;
class TextureWidget;
}  // namespace engine

namespace game {

namespace TamNetClient::Leaderboards::Standard {
class LeaderboardEntry;
}

/// One friend in the gift picker: picture and name; its button sends the gift.
class GiftFriendRow final : public engine::Component {
    DESCRIBED(GiftFriendRow);

public:
    using LeaderboardEntry = TamNetClient::Leaderboards::Standard::LeaderboardEntry;

    /// `giftBoxPage` runs the picture download, or the row itself when none.
    void Init(const std::shared_ptr<LeaderboardEntry>& leaderboardEntry, engine::Color rowFgColor,
              engine::Component* giftBoxPage);
    engine::Task LoadSocialNetworkProfilePictureAsync(std::string url, engine::Ref<engine::TextureWidget> texture,
                                                      std::string displayName);
    void OnDestroyed() override;

    const std::shared_ptr<LeaderboardEntry>& Data() const { return m_Data; }

    engine::Ref<engine::TextureWidget> m_ProfilePicture;
    engine::Ref<engine::Label> m_PlayerName;
    engine::Ref<engine::Button> button;
    std::shared_ptr<engine::Image> m_LoadedProfilePic;

private:
    std::shared_ptr<LeaderboardEntry> m_Data;
};

}  // namespace game
