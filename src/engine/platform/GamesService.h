#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ServiceResult.h"

namespace engine {

/// One score of a platform leaderboard.
struct LeaderboardScore {
    std::string userId;
    int64_t value = 0;
};

/// A player as the platform's social service describes them.
struct UserProfile {
    std::string id;
    std::string userName;
    std::string pictureUrl;
};

/// An achievement as the games service keeps it for the signed-in player.
struct AchievementProgress {
    std::string id;
    double percentCompleted = 0;  ///< 0 to 100
    bool completed = false;
};

/// Which players a leaderboard query covers.
enum class LeaderboardScope { Global, FriendsOnly };

/// The platform's games service: sign-in, achievements and leaderboards. Completions run on the main thread.
class GamesService {
public:
    using ScoresCallback = std::function<void(ServiceResult result, const std::vector<LeaderboardScore>& scores)>;
    using ProfilesCallback = std::function<void(ServiceResult result, const std::vector<UserProfile>& profiles)>;
    using AchievementsCallback =
        std::function<void(ServiceResult result, const std::vector<AchievementProgress>& achievements)>;

    virtual ~GamesService() = default;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(ServiceCallback onDone) = 0;
    virtual void SignOut() = 0;
    /// Reports full progress of an achievement.
    virtual void UnlockAchievement(const std::string& id, ServiceCallback onDone) = 0;
    /// Adds steps to an incremental achievement.
    virtual void IncrementAchievement(const std::string& id, int steps, ServiceCallback onDone) = 0;
    /// Sets an achievement's progress in percent (100 completes it).
    virtual void ReportProgress(const std::string& id, double percent, ServiceCallback onDone) = 0;
    /// The signed-in player's achievements.
    virtual void LoadAchievements(AchievementsCallback onDone) = 0;
    /// The signed-in player's name; empty while signed out.
    virtual std::string UserName() const = 0;
    virtual void SubmitScore(const std::string& leaderboardId, int64_t value, ServiceCallback onDone) = 0;
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardScope scope, ScoresCallback onDone) = 0;
    virtual void LoadProfiles(const std::vector<std::string>& userIds, ProfilesCallback onDone) = 0;
    /// Opens the platform's own achievements or leaderboards view.
    virtual ServiceResult ShowAchievements() = 0;
    virtual ServiceResult ShowLeaderboards() = 0;
};

}  // namespace engine
