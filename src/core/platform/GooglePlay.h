#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class GamesService;
}

namespace game {

/// Achievements and leaderboards on the platform's games service. Calls are dropped while not connected, and
/// nothing connects in this game.
class GooglePlay final : public engine::Component {
    DESCRIBED(GooglePlay);

public:
    static bool bConnected();
    static void SetConnectionStatus(bool connected);
    /// The games-service client, or null.
    static engine::GamesService* Platform();

    static void OpenAchievements();
    static void OpenLeaderboard();
    /// Reports full progress.
    static void CompleteAchievement(const std::string& achievement);
    static void IncrementAchievement(const std::string& achievement, int32_t steps);
    static void UpdateLeaderboard(const std::string& leaderboard, int64_t value);
    /// `pickup` is the run's pickup kind; nothing is reported for it.
    static void PickupCollected(int32_t pickup) {}
};

}  // namespace game
