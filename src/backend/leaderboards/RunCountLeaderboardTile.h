#pragma once
#include <cstdint>
#include <string>

#include "backend/leaderboards/LeaderboardTile.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"

namespace engine {
class Button;
}

namespace game {

class ClippedProgressBar;

/// A friend's row on the friends page: the run counter towards a collect, and the collect and poke buttons.
class RunCountLeaderboardTile : public LeaderboardTile {
    DESCRIBED(RunCountLeaderboardTile);

public:
    using BasicSocialUserInformation = TamNetClient::UserAccount::Common::BasicSocialUserInformation;
    /// What a button runs when clicked.
    using Handler = engine::Callback<>;

    /// The full form.
    void Init(const std::shared_ptr<BasicSocialUserInformation>& data, int32_t runs, int32_t score,
              std::string_view rank, engine::Color rowColour, engine::Color rowFgColor, Handler onCollect,
              Handler onPoke, bool isMe, engine::Component* runner = nullptr);
    /// The friends page's form: the entry's user, score and own-row flag, and the position as "3. ".
    void Init(const std::shared_ptr<LeaderboardEntry>& leaderboardData, int32_t runs, int32_t position,
              engine::Color rowColour, engine::Color rowFgColour, Handler onCollect, Handler onPoke,
              engine::Component* runner = nullptr);
    /// The old form, which no screen uses: logs that it ran, then shows value 0 on another player's row.
    void Init(const std::shared_ptr<BasicSocialUserInformation>& data, int32_t runs, std::string_view rank,
              engine::Color rowColour, engine::Color rowFgColor, Handler onCollect, Handler onPoke,
              engine::Component* runner = nullptr);
    using LeaderboardTile::Init;

    /// Shows a new run count after a collect.
    void RefreshUI(int32_t runs);

    /// Whether a friend last poked at the stored time can be poked again: more than a day ago by the server's
    /// clock, and only with a poke handler.
    static bool CanPoke(const TamNetClient::WireString& friendIdentifier, bool hasPokeHandler);
    /// Whether the runs are enough to collect from the friend.
    static bool CanCollect(int32_t runs);
    /// The run progress shown on the bar, 0 to 1 of the runs needed.
    static float RunProgress(int32_t runs);
    /// The collect button's name and its badge marker's identifier.
    static std::string CollectButtonName(const TamNetClient::WireString& friendIdentifier);
    /// "LastPoke-" and the friend's identifier: the save-store key of the last poke, in epoch milliseconds.
    static std::string LastPokeKey(const TamNetClient::WireString& friendIdentifier);

    /// The run label's text.
    static std::string RunsText(int32_t runs);

    engine::Ref<engine::Button> m_CollectButton;  ///< carries a badge marker
    engine::Ref<engine::SceneObject> m_RunsPanel;
    engine::Ref<ClippedProgressBar> m_Progress;
    engine::Ref<engine::Button> m_Poke;
    engine::Ref<engine::Label> m_RunCountLabel;  ///< optional
};

}  // namespace game
