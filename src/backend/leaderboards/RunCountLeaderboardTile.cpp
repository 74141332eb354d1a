#include "backend/leaderboards/RunCountLeaderboardTile.h"

#include <fmt/format.h>

#include "backend/clock/TamNetTime.h"
#include "backend/leaderboards/LeaderboardHelper.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "meta/badges/BadgeComponent.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(RunCountLeaderboardTile, LeaderboardTile) {
    FIELD(m_CollectButton);
    FIELD(m_RunsPanel);
    FIELD(m_Progress);
    FIELD(m_Poke);
    FIELD(m_RunCountLabel);
}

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
    if (const LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
        return localisation->FormatLocalisation("Runs", lRuns, LeaderboardHelper::MaxRunCount);
    }
    return LocalisationManager::MissingText("Runs");
}

void RunCountLeaderboardTile::Init(const std::shared_ptr<BasicSocialUserInformation>& lData, int32_t lRuns,
                                   int32_t lScore, std::string_view lRank, engine::Color lRowColour,
                                   engine::Color lRowFgColor, Handler lOnCollect, Handler lOnPoke, bool lIsMe,
                                   engine::Component* runner) {
    if (!lData) return;
    ShowText(m_PlayerName, NameOf(lData.get(), lIsMe), lRowFgColor);
    ShowText(m_RunCountLabel, RunsText(lRuns), lRowFgColor);
    if (engine::Label* value = m_ResultLabel.Get()) value->SetText(std::to_string(lScore));
    ShowText(m_PlayerPos, lRank, lRowFgColor);
    if (lIsMe) {
        Show(m_CollectButton, false);
        Show(m_RunsPanel, false);
        Show(m_Poke, false);
    } else if (engine::Button* poke = m_Poke.Get()) {
        const bool canPoke = CanPoke(lData->Identifier, static_cast<bool>(lOnPoke));
        poke->GetSceneObject().SetActive(canPoke);
        if (canPoke) poke->onClick.emplace_back(std::move(lOnPoke));
    }
    if (engine::Sprite* background = m_BackgroundSprite.Get()) background->SetColour(WidgetColour(lRowColour));
    GetSceneObject().SetActive(true);

    if (!ShowCarriedPicture(lData->Image)) {
        StartPictureDownload(lData->ImageUrl, lData->DisplayName, runner ? *runner : *this);
    }
    const std::string collectName = CollectButtonName(lData->Identifier);
    if (engine::Button* collect = m_CollectButton.Get()) {
        collect->GetSceneObject().SetName(collectName);
        if (BadgeComponent* badge = collect->GetSceneObject().FindComponent<BadgeComponent>()) {
            badge->BadgeIdentifier = collectName;
        }
    }
    if (lIsMe) return;
    if (CanCollect(lRuns)) {
        Show(m_CollectButton, true);
        Show(m_RunsPanel, false);
        if (engine::Button* collect = m_CollectButton.Get()) collect->onClick.emplace_back(std::move(lOnCollect));
    } else {
        Show(m_CollectButton, false);
        Show(m_RunsPanel, true);
        if (ClippedProgressBar* progress = m_Progress.Get()) progress->value(RunProgress(lRuns));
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
    Show(m_CollectButton, false);
    Show(m_RunsPanel, true);
    if (engine::Label* label = m_RunCountLabel.Get()) label->SetText(RunsText(lRuns));
    if (ClippedProgressBar* progress = m_Progress.Get()) progress->value(RunProgress(lRuns));
}

}  // namespace game
