#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/leaderboards/LeaderboardMessages.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture;
}

namespace game {

/// One row of a leaderboard list: position, picture, name, value, medal and background. Pictures of other
/// players are downloaded while the list is on screen and kept as small opaque textures that the tile owns.
// TODO(ui): the row's widgets (position, name and value labels, picture widget, medal and background sprites)
// are authored on the row template once the UI framework exists; every "shows" below writes one of them.
class LeaderboardTile : public engine::Component {
    DESCRIBED(LeaderboardTile);

public:
    using LeaderboardEntry = TamNetClient::Leaderboards::Standard::LeaderboardEntry;

    /// Shows `lData`; `runner` runs the picture download, or the tile itself when none.
    virtual void Init(const std::shared_ptr<LeaderboardEntry>& lData, std::string_view rank, engine::Color rowColour,
                      engine::Color rowFgColor, engine::Color meRowColor, engine::Color meRowFGColor,
                      engine::Component* runner = nullptr);

    /// Downloads the picture at `url` and keeps it as this tile's picture. Safe to run on another component: a
    /// tile gone before the download ends releases the request and keeps nothing.
    engine::Task LoadSocialNetworkProfilePictureAsync(std::string url, std::string displayName);

    /// Releases the picture and stops the tile's own tasks.
    void OnDestroyed() override;

    /// The medal tint of "Platinum", "Gold", "Silver" or "Bronze"; none keeps the sprite's authored colour.
    static std::optional<engine::Color> MedalColour(const TamNetClient::WireString& medalType);
    /// The row's name: the user's, or on the player's own row without one, the localised "Me".
    static std::string DisplayNameFor(const LeaderboardEntry& entry);

    const std::shared_ptr<LeaderboardEntry>& Data() const { return m_Data; }
    const std::shared_ptr<engine::Texture>& LoadedProfilePic() const { return m_LoadedProfilePic; }

protected:
    /// Starts the download on `runner` (or this tile).
    void StartPictureDownload(const TamNetClient::WireString& url, const TamNetClient::WireString& displayName,
                              engine::Component* runner);

private:
    void KeepPicture(const std::string& imageBytes, const std::string& displayName);

    std::shared_ptr<engine::Texture> m_LoadedProfilePic;
    std::shared_ptr<LeaderboardEntry> m_Data;
};

}  // namespace game
