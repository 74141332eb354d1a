#include "backend/leaderboards/RunCountLeaderboardTile.h"

#include <fmt/format.h>

#include "backend/clock/TamNetTime.h"
#include "backend/leaderboards/LeaderboardHelper.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(RunCountLeaderboardTile, LeaderboardTile) {}

namespace {

constexpr int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;

}  // namespace

std::string RunCountLeaderboardTile::LastPokeKey(const TamNetClient::WireString& friendIdentifier) {
    return "LastPoke-" + friendIdentifier.value_or("");
}

std::string RunCountLeaderboardTile::CollectButtonName(const TamNetClient::WireString& friendIdentifier) {
    return "Collect_" + friendIdentifier.value_or("");
}

bool RunCountLeaderboardTile::CanPoke(const TamNetClient::WireString& friendIdentifier, bool hasPokeHandler) {
    if (!hasPokeHandler) return false;
    int64_t lastPoke = -1;
    if (User* user = User::Instance().Get()) user->GetSetting(LastPokeKey(friendIdentifier), lastPoke);
    const int64_t now = TamNetTime::UtcNow().ToUnixMilliseconds();
    return now - lastPoke > kMillisecondsPerDay;
}

bool RunCountLeaderboardTile::CanCollect(int32_t lRuns) {
    return lRuns >= LeaderboardHelper::MaxRunCount;
}

float RunCountLeaderboardTile::RunProgress(int32_t lRuns) {
    return static_cast<float>(lRuns) / static_cast<float>(LeaderboardHelper::MaxRunCount);
}

std::string RunCountLeaderboardTile::RunsText(int32_t lRuns) {
    // TODO(ui): the localised text of key "Runs", formatted with {0} = lRuns and {1} = MaxRunCount.
    return fmt::format("{}/{}", lRuns, LeaderboardHelper::MaxRunCount);
}

void RunCountLeaderboardTile::Init(const std::shared_ptr<BasicSocialUserInformation>& lData, int32_t lRuns,
                                   int32_t lScore, std::string_view lRank, engine::Color lRowColour,
                                   engine::Color lRowFgColor, Handler lOnCollect, Handler lOnPoke, bool lIsMe,
                                   engine::Component* runner) {
    if (!lData) return;
    // TODO(ui): the name label shows lData->DisplayName, the run label RunsText(lRuns), the value label lScore
    // and the position label lRank, all in lRowFgColor.
    static_cast<void>(lScore);
    static_cast<void>(lRowFgColor);
    if (lIsMe) {
        // TODO(ui): hides the collect button, the runs panel and the poke button.
    } else if (CanPoke(lData->Identifier, static_cast<bool>(lOnPoke))) {
        // TODO(ui): shows the poke button and adds lOnPoke to its click handlers.
    } else {
        // TODO(ui): hides the poke button.
    }
    // TODO(ui): the background sprite takes lRowColour.
    static_cast<void>(lRowColour);
    GetSceneObject().SetActive(true);

    if (lData->Image) {
        // TODO(ui): the picture widget shows lData->Image.
    } else {
        StartPictureDownload(lData->ImageUrl, lData->DisplayName, runner ? runner : this);
    }
    // TODO(ui): the collect button and its badge marker's BadgeIdentifier take CollectButtonName(lData->Identifier).
    if (lIsMe) return;
    if (CanCollect(lRuns)) {
        // TODO(ui): shows the collect button, hides the runs panel, adds lOnCollect to the button's click handlers.
        static_cast<void>(lOnCollect);
    } else {
        // TODO(ui): hides the collect button, shows the runs panel, sets the bar to RunProgress(lRuns) at once.
    }
}

void RunCountLeaderboardTile::Init(const std::shared_ptr<LeaderboardEntry>& lLeaderboardData, int32_t lRuns,
                                   int32_t lPosition, engine::Color lRowColour, engine::Color lRowFgColour,
                                   Handler lOnCollect, Handler lOnPoke, engine::Component* runner) {
    if (!lLeaderboardData) return;
    Init(lLeaderboardData->User, lRuns, lLeaderboardData->Score, fmt::format("{}. ", lPosition), lRowColour,
         lRowFgColour, std::move(lOnCollect), std::move(lOnPoke), lLeaderboardData->IsMe, runner);
}

void RunCountLeaderboardTile::Init(const std::shared_ptr<BasicSocialUserInformation>& lData, int32_t lRuns,
                                   std::string_view lRank, engine::Color lRowColour, engine::Color lRowFgColor,
                                   Handler lOnCollect, Handler lOnPoke, engine::Component* runner) {
    engine::Log::Error("You're running the old deprecated leaderboard code. this needs to be checked and removed.");
    Init(lData, lRuns, 0, lRank, lRowColour, lRowFgColor, std::move(lOnCollect), std::move(lOnPoke), false, runner);
}

void RunCountLeaderboardTile::RefreshUI(int32_t lRuns) {
    // TODO(ui): hides the collect button, shows the runs panel, the run label shows RunsText(lRuns) and the bar
    // RunProgress(lRuns) at once.
    static_cast<void>(lRuns);
}

}  // namespace game
