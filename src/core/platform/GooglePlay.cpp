/*
 * Forwards achievement and leaderboard requests to the platform's games service, but just while
 * the connection flag is set. Each request asks Connected for the client and is dropped without a
 * message when it gets null.
 */
#include "core/platform/GooglePlay.h"

#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"

namespace game {

DESCRIBE(GooglePlay, engine::Component) {}

namespace {
// Set by SetConnectionStatus alone; it is not derived from the state of the service itself.
engine::WorldStatic<bool> _connected(false);

/// The client while connected, else null.
engine::GamesService* Connected() {
    // Can be null even while the flag is true, when the platform has no games service, so callers
    // must test the result.
    return *_connected ? GooglePlay::Platform() : nullptr;
}
}  // namespace

bool GooglePlay::bConnected() {
    return *_connected;
}

void GooglePlay::SetConnectionStatus(bool connected) {
    *_connected = connected;
}

// Ignores the connection flag, so it can return a client while requests are still being dropped.
engine::GamesService* GooglePlay::Platform() {
    return engine::World::Get().GetPlatform().gamesService.get();
}

void GooglePlay::OpenAchievements() {
    if (engine::GamesService* service = Connected()) service->ShowAchievements();
}

void GooglePlay::OpenLeaderboard() {
    if (engine::GamesService* service = Connected()) service->ShowLeaderboards();
}

void GooglePlay::CompleteAchievement(const std::string& achievement) {
    if (engine::GamesService* service = Connected()) service->UnlockAchievement(achievement, nullptr);
}

void GooglePlay::IncrementAchievement(const std::string& achievement, int32_t steps) {
    if (engine::GamesService* service = Connected()) service->IncrementAchievement(achievement, steps, nullptr);
}

void GooglePlay::UpdateLeaderboard(const std::string& leaderboard, int64_t value) {
    if (engine::GamesService* service = Connected()) service->SubmitScore(leaderboard, value, nullptr);
}

}  // namespace game
