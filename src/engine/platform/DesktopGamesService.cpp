/*
 * Answers each request on the spot, running the callback before the method returns, so callers
 * must be ready for it to run inside their own call. Identifiers and values passed in are ignored.
 */
#include "engine/platform/DesktopGamesService.h"

namespace engine {

namespace {
// An empty callback is allowed and means that nobody wants the answer.
void Answer(const ServiceCallback& onDone, ServiceResult result) {
    if (onDone) onDone(result);
}
}  // namespace

void DesktopGamesService::SignIn(ServiceCallback onDone) {
    // Signing in gets Unavailable, unlike the other requests, which get NotSignedIn.
    Answer(onDone, ServiceResult::Unavailable);
}

void DesktopGamesService::UnlockAchievement(const std::string&, ServiceCallback onDone) {
    Answer(onDone, ServiceResult::NotSignedIn);
}

void DesktopGamesService::IncrementAchievement(const std::string&, int, ServiceCallback onDone) {
    Answer(onDone, ServiceResult::NotSignedIn);
}

void DesktopGamesService::ReportProgress(const std::string&, double, ServiceCallback onDone) {
    Answer(onDone, ServiceResult::NotSignedIn);
}

void DesktopGamesService::LoadAchievements(AchievementsCallback onDone) {
    // The loading calls also hand over a result value, here an empty one, so they can't go through
    // Answer and test the callback themselves.
    if (onDone) onDone(ServiceResult::NotSignedIn, {});
}

void DesktopGamesService::SubmitScore(const std::string&, int64_t, ServiceCallback onDone) {
    Answer(onDone, ServiceResult::NotSignedIn);
}

void DesktopGamesService::LoadScores(const std::string&, LeaderboardScope, ScoresCallback onDone) {
    if (onDone) onDone(ServiceResult::NotSignedIn, {});
}

void DesktopGamesService::LoadProfiles(const std::vector<std::string>&, ProfilesCallback onDone) {
    if (onDone) onDone(ServiceResult::NotSignedIn, {});
}

}  // namespace engine
