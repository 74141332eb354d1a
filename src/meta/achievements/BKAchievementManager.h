#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/platform/GamesService.h"

namespace game {

namespace TamNetClient::Rumblerun2::Leaderboard {
enum class LeaderboardType;
}

/// The game's link to the platform's games service: signs the player in and out on request, reports achievement
/// progress by the game's names, opens the service's own screens and maps the game's leaderboards to the
/// platform's. Everything that needs the service only logs while the player is signed out.
class BKAchievementManager final : public SingletonComponent<BKAchievementManager> {
    DESCRIBED(BKAchievementManager);

public:
    /// The answer of a sign-in: whether it succeeded.
    using AchievmentCallback = std::function<void(bool)>;

    struct FAchievement {
        DESCRIBED_RECORD(FAchievement);

    public:
        std::string m_Name;  ///< the game's name, such as "SocialButterfly"
        std::string m_ID;    ///< the platform's identifier
        std::string m_LocalisationID;
        int32_t m_Count = 0;  ///< steps to completion
        int32_t m_CountScale = 1;
    };

    struct FLeaderboard {
        DESCRIBED_RECORD(FLeaderboard);

    public:
        std::string m_Name;  ///< the game's name: a leaderboard type's name for those the game submits to
        std::string m_ID;
        std::string m_LocalisationID;
    };

    /// The codes of the platform's check whether its games services can be used.
    enum class PlayGamesInstallState : int32_t {
        INVALID_PLATFORM = -1,
        SUCCESS = 0,
        SERVICE_MISSING = 1,
        SERVICE_UPDATE_REQUIRED = 2,
        SERVICE_DISABLED = 3,
        SERVICE_INVALID = 9,
        SERVICE_UPDATING = 18,
    };

    static constexpr std::string_view kSignInKey = "GameCenter";

    bool SignIn(AchievmentCallback callback);
    void SignOut();
    bool LoggedIn() const { return m_Loggedin; }
    bool IsLoggingIn() const { return m_LoggingIn; }

    /// Completes the achievement of that name.
    void CompleteChallenge(std::string_view challenge);
    /// Reports `current` steps of the achievement of that name, as a percentage of its count.
    void CompleteChallenge(std::string_view challenge, int32_t current);
    void ShowAchievements();
    void ShowLeaderboards();
    /// Checks that the leaderboard is configured; the score itself goes to the platform elsewhere.
    void UpdateLeaderboard(std::string_view name, int64_t score);
    /// The platform identifier of a leaderboard type, by the type's name; none when not configured.
    std::optional<std::string> GetLeaderboardId(TamNetClient::Rumblerun2::Leaderboard::LeaderboardType type) const;
    const FAchievement* GetAchievement(std::string_view challenge) const;
    /// The loaded platform achievement of that game name, or none.
    const engine::AchievementProgress* GetIAchievement(std::string_view challenge) const;
    const FLeaderboard* GetLeaderboard(std::string_view name) const;
    /// The signed-in player's name, or "Guest".
    std::string GetName() const;
    int32_t playServicesInstallState() const;

    // The platform's answers.
    void OnAuthCB(bool result);
    void OnLoadAC(const std::vector<engine::AchievementProgress>& achievements);
    void OnUnlockAC(bool result);
    void OnLoadLB(const std::vector<engine::LeaderboardScore>& scoreList);

    std::vector<FAchievement> m_Achievements;
    std::vector<FLeaderboard> m_Leaderboards;

    const std::vector<engine::AchievementProgress>& AchievementList() const { return m_AchievementList; }
    const std::map<std::string, std::vector<engine::LeaderboardScore>, std::less<>>& ScoreList() const {
        return m_ScoreList;
    }

private:
    static void DebugLog(std::string_view log);
    static engine::GamesService* Service();
    /// Reports progress of an achievement to the platform, answered by `OnUnlockAC`.
    void Report(const std::string& id, double percent);

    bool m_Loggedin = false;
    bool m_LoggingIn = false;
    std::vector<engine::AchievementProgress> m_AchievementList;
    std::map<std::string, std::vector<engine::LeaderboardScore>, std::less<>> m_ScoreList;
    AchievmentCallback m_Callback;
};

}  // namespace game
