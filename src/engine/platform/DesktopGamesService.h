/*
 * Implements the games service interface for a platform without one, holding no state, so no call
 * affects a later one. Requests that take a callback report their outcome through it, while the
 * two Show calls return theirs directly.
 */
#pragma once
#include "engine/platform/GamesService.h"

namespace engine {

/// A desktop has no games service: always signed out, and every call answers at once that it cannot.
class DesktopGamesService : public GamesService {
public:
    bool IsSignedIn() const override { return false; }
    void SignIn(ServiceCallback onDone) override;
    // Nothing to do, since no sign-in ever succeeds.
    void SignOut() override {}
    void UnlockAchievement(const std::string& id, ServiceCallback onDone) override;
    void IncrementAchievement(const std::string& id, int steps, ServiceCallback onDone) override;
    void ReportProgress(const std::string& id, double percent, ServiceCallback onDone) override;
    void LoadAchievements(AchievementsCallback onDone) override;
    // Empty because there is no signed-in user to name.
    std::string UserName() const override { return {}; }
    void SubmitScore(const std::string& leaderboardId, int64_t value, ServiceCallback onDone) override;
    void LoadScores(const std::string& leaderboardId, LeaderboardScope scope, ScoresCallback onDone) override;
    void LoadProfiles(const std::vector<std::string>& userIds, ProfilesCallback onDone) override;
    // Opens nothing; the caller learns that from the returned result.
    ServiceResult ShowAchievements() override { return ServiceResult::NotSignedIn; }
    ServiceResult ShowLeaderboards() override { return ServiceResult::NotSignedIn; }
};

}  // namespace engine
