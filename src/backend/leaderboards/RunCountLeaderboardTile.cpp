/*
 * Fills a friend's row with a run counter and the collect and poke buttons. Two of the Init
 * overloads only adapt their arguments and forward to the one taking a user record and a score,
 * which does the work. Below MaxRunCount runs the row shows a progress panel, from there on the
 * collect button, and on the player's own row neither. RefreshUI returns a filled row to the
 * progress state.
 */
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

// Each friend has a separate setting: "abc" gives "LastPoke-abc". Times already stored are found
// only while the prefix stays the same.
std::string RunCountLeaderboardTile::LastPokeKey(const TamNetClient::WireString& friendIdentifier) {
    return "LastPoke-" + friendIdentifier.value_or("");
}

std::string RunCountLeaderboardTile::CollectButtonName(const TamNetClient::WireString& friendIdentifier) {
    return "Collect_" + friendIdentifier.value_or("");
}

bool RunCountLeaderboardTile::CanPoke(const TamNetClient::WireString& friendIdentifier, bool hasPokeHandler) {
    if (!hasPokeHandler) return false;
    // Without a user the value stays -1, which lies far more than a day back, so the poke is
    // offered.
    int64_t lastPoke = -1;
    if (User* user = User::Instance().Get()) user->GetSetting(LastPokeKey(friendIdentifier), lastPoke);
    const int64_t now = TamNetTime::UtcNow().ToUnixMilliseconds();
    // The comparison is strict: exactly 24 hours after the last poke the answer is still no, one
    // millisecond later it is yes.
    return now - lastPoke > kMillisecondsPerDay;
}

bool RunCountLeaderboardTile::CanCollect(int32_t runs) {
    return runs >= LeaderboardHelper::MaxRunCount;
}

// Both sides are converted first, since integer division would give 0 for every count from 0 to
// 49. 25 runs give 0.5; the result is not capped, so 60 give 1.2.
float RunCountLeaderboardTile::RunProgress(int32_t runs) {
    return static_cast<float>(runs) / static_cast<float>(LeaderboardHelper::MaxRunCount);
}

std::string RunCountLeaderboardTile::RunsText(int32_t runs) {
    if (const LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
        return localisation->FormatLocalisation("Runs", runs, LeaderboardHelper::MaxRunCount);
    }
    return LocalisationManager::MissingText("Runs");
}

// A null record leaves the row untouched. The base Init is not called, so Data() is not set on
// this path.
void RunCountLeaderboardTile::Init(const std::shared_ptr<BasicSocialUserInformation>& data, int32_t runs, int32_t score,
                                   std::string_view rank, engine::Color rowColour, engine::Color rowFgColor,
                                   Handler onCollect, Handler onPoke, bool isMe, engine::Component* runner) {
    if (!data) return;
    ShowText(m_PlayerName, NameOf(data.get(), isMe), rowFgColor);
    ShowText(m_RunCountLabel, RunsText(runs), rowFgColor);
    // Only the text is set here; the score label keeps its own colour, unlike the other labels.
    if (engine::Label* value = m_ResultLabel.Get()) value->SetText(std::to_string(score));
    ShowText(m_PlayerPos, rank, rowFgColor);
    if (isMe) {
        Show(m_CollectButton, false);
        Show(m_RunsPanel, false);
        Show(m_Poke, false);
    } else if (engine::Button* poke = m_Poke.Get()) {
        const bool canPoke = CanPoke(data->Identifier, static_cast<bool>(onPoke));
        poke->GetSceneObject().SetActive(canPoke);
        if (canPoke) poke->onClick.emplace_back(std::move(onPoke));
    }
    if (engine::Sprite* background = m_BackgroundSprite.Get()) background->SetColour(WidgetColour(rowColour));
    GetSceneObject().SetActive(true);

    if (!ShowCarriedPicture(data->Image)) {
        StartPictureDownload(data->ImageUrl, data->DisplayName, runner ? *runner : *this);
    }
    // The same per-friend name goes to the button's object and to its badge, so the two must be
    // changed together.
    const std::string collectName = CollectButtonName(data->Identifier);
    if (engine::Button* collect = m_CollectButton.Get()) {
        collect->GetSceneObject().SetName(collectName);
        if (BadgeComponent* badge = collect->GetSceneObject().FindComponent<BadgeComponent>()) {
            badge->BadgeIdentifier = collectName;
        }
    }
    // The own row must stop here: its panel and buttons were hidden above, and the branches below
    // would show one of them again.
    if (isMe) return;
    // With a limit of 50, 50 runs show the button, while 20 show the panel with the bar at 0.4.
    if (CanCollect(runs)) {
        Show(m_CollectButton, true);
        Show(m_RunsPanel, false);
        if (engine::Button* collect = m_CollectButton.Get()) collect->onClick.emplace_back(std::move(onCollect));
    } else {
        Show(m_CollectButton, false);
        Show(m_RunsPanel, true);
        if (ClippedProgressBar* progress = m_Progress.Get()) progress->value(RunProgress(runs));
    }
}

// Position 3 becomes the rank text "3. ". An entry without a user reaches the null test of the
// main overload, and nothing is filled.
void RunCountLeaderboardTile::Init(const std::shared_ptr<LeaderboardEntry>& leaderboardData, int32_t runs,
                                   int32_t position, engine::Color rowColour, engine::Color rowFgColour,
                                   Handler onCollect, Handler onPoke, engine::Component* runner) {
    if (!leaderboardData) return;
    Init(leaderboardData->User, runs, leaderboardData->Score, fmt::format("{}. ", position), rowColour, rowFgColour,
         std::move(onCollect), std::move(onPoke), leaderboardData->IsMe, runner);
}

// Passes a score of 0 and never marks the row as the player's own; each call logs an error.
void RunCountLeaderboardTile::Init(const std::shared_ptr<BasicSocialUserInformation>& data, int32_t runs,
                                   std::string_view rank, engine::Color rowColour, engine::Color rowFgColor,
                                   Handler onCollect, Handler onPoke, engine::Component* runner) {
    engine::Log::Error("You're running the old deprecated leaderboard code. this needs to be checked and removed.");
    Init(data, runs, 0, rank, rowColour, rowFgColor, std::move(onCollect), std::move(onPoke), false, runner);
}

// The count is not tested against the limit, so the progress state is shown whatever it is; 0
// empties the bar. Name, score, picture and click handlers stay as Init left them.
void RunCountLeaderboardTile::RefreshUI(int32_t runs) {
    Show(m_CollectButton, false);
    Show(m_RunsPanel, true);
    if (engine::Label* label = m_RunCountLabel.Get()) label->SetText(RunsText(runs));
    if (ClippedProgressBar* progress = m_Progress.Get()) progress->value(RunProgress(runs));
}

}  // namespace game
