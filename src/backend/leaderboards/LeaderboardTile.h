#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "backend/leaderboards/LeaderboardMessages.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace game {

/// One row of a leaderboard list: position, picture, name, value, medal and background. Pictures of other
/// players are downloaded while the list is on screen and kept as small opaque images that the tile owns.
class LeaderboardTile : public engine::Component {
    DESCRIBED(LeaderboardTile);

public:
    using LeaderboardEntry = TamNetClient::Leaderboards::Standard::LeaderboardEntry;

    /// Shows `data`; `runner` runs the picture download, or the tile itself when none.
    virtual void Init(const std::shared_ptr<LeaderboardEntry>& data, std::string_view rank, engine::Color rowColour,
                      engine::Color rowFgColor, engine::Color meRowColor, engine::Color meRowFGColor,
                      engine::Component* runner = nullptr);

    /// Downloads the picture at `url`, keeps it as this tile's picture and shows it in `texture`. Safe to run on
    /// another component: once the tile or the widget is gone the request is released and nothing is kept.
    engine::Task LoadSocialNetworkProfilePictureAsync(std::string url, engine::Ref<engine::TextureWidget> texture,
                                                      std::string displayName);

    /// Releases the picture and stops the tile's own tasks.
    void OnDestroyed() override;

    /// The medal tint of "Platinum", "Gold", "Silver" or "Bronze"; none keeps the sprite's authored colour.
    static std::optional<engine::Color> MedalColour(const TamNetClient::WireString& medalType);
    /// The row's name: the user's, or on the player's own row without one, the localised "Me".
    static std::string DisplayNameFor(const LeaderboardEntry& entry);
    /// The same for a user record: the player's own row without a name shows "Me".
    static std::string NameOf(const TamNetClient::UserAccount::Common::BasicSocialUserInformation* user, bool isMe);

    const std::shared_ptr<LeaderboardEntry>& Data() const { return m_Data; }
    const std::shared_ptr<engine::Image>& LoadedProfilePic() const { return m_LoadedProfilePic; }

    engine::Ref<engine::Label> m_PlayerPos;               ///< optional
    engine::Ref<engine::TextureWidget> m_ProfilePicture;  ///< optional: without it no picture is shown or loaded
    engine::Ref<engine::Label> m_PlayerName;
    engine::Ref<engine::Label> m_ResultLabel;
    engine::Ref<engine::Sprite> m_Award;  ///< optional: the medal
    engine::Ref<engine::Sprite> m_BackgroundSprite;

protected:
    static glm::vec4 WidgetColour(engine::Color colour);
    /// Sets a label's text and colour; nothing when the row has no such label.
    static void ShowText(const engine::Ref<engine::Label>& label, std::string_view text, engine::Color colour);
    /// Shows or hides a widget's object; nothing when the row has none.
    template <class T>
    static void Show(const engine::Ref<T>& widget, bool shown);
    /// Shows a picture that the row already carries; false when it carries none.
    bool ShowCarriedPicture(const std::shared_ptr<engine::Resource>& picture);
    /// Starts the download on `runner`.
    void StartPictureDownload(const TamNetClient::WireString& url, const TamNetClient::WireString& displayName,
                              engine::Component& runner);

private:
    /// Keeps the opaque copy of the downloaded image and shows it; false for bytes that are no image.
    bool KeepPicture(const std::string& imageBytes, const engine::Ref<engine::TextureWidget>& texture);

    std::shared_ptr<engine::Image> m_LoadedProfilePic;
    std::shared_ptr<LeaderboardEntry> m_Data;
};

template <class T>
void LeaderboardTile::Show(const engine::Ref<T>& widget, bool shown) {
    T* alive = widget.Get();
    if (!alive) return;
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        alive->SetActive(shown);
    } else {
        alive->GetSceneObject().SetActive(shown);
    }
}

}  // namespace game
