/*
 * Fills the friends page through two chained backend requests, best scores first and run counters
 * second, then builds one row per score entry. Each counter is paired with its score by user
 * identifier and shared with that row's collect and poke handlers. Both handlers come back to the
 * page, which sends a request and pays out or counts missions only in the success reply. Replies
 * can arrive after the page has gone, so the callbacks reach it through a Ref and check it first.
 */
#include "meta/social/FriendsPage.h"

#include <fmt/format.h>

#include "backend/clock/TamNetTime.h"
#include "backend/friends/FriendMessages.h"
#include "backend/leaderboards/LeaderboardHelper.h"
#include "backend/leaderboards/RunCountLeaderboardTile.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "meta/badges/BadgeManager.h"
#include "meta/missions/MissionManager.h"
#include "run/flow/GameController.h"
#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(FriendsPage, SocialPageBase) {
    FIELD(m_RowColour);
    FIELD(m_MeRowColour);
    FIELD(m_RepositionOffset);
}

namespace {

const BasicTamNetter::Options kReportNetworkErrors{.networkErrorAsTamNetError = true};

// Falls back to the key itself when there is no localisation manager, so the error label still
// shows something.
std::string ErrorText() {
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    return localisation ? localisation->GetLocalisation("Error_LeaderboardRefreshing")
                        : std::string("Error_LeaderboardRefreshing");
}

// A missing counter, user or identifier all give an empty string, so callers have a single case to
// test.
std::string FriendIdentifier(const std::shared_ptr<FriendsPage::FriendRunCounter>& counter) {
    return counter && counter->User ? counter->User->Identifier.value_or("") : std::string();
}

// Without a controller or a netter the request is not sent, and then neither of its reply handlers
// runs from here.
void SendReportingErrors(const std::shared_ptr<TamNetClient::TamNetRequest>& request) {
    const GameController* controller = GameController::Instance().Get();
    if (controller && controller->tamNetter) controller->tamNetter->Send(request, kReportNetworkErrors);
}

void CountMission(Mission::EObjectiveType type) {
    if (MissionManager* missions = MissionManager::Instance().Get()) missions->IncrementMissionScore(type, 1);
}

}  // namespace

// The base call comes first to switch the layout. A failure of either request shows the error text
// and builds no rows, since a row needs both its score and its run count.
void FriendsPage::OnConnected() {
    SocialPageBase::OnConnected();
    engine::Ref<FriendsPage> self(this);
    LeaderboardHelper::GetFriendsLeaderboard(true, [self](const std::optional<LeaderboardHelper::Entries>& scores) {
        FriendsPage* page = self.Get();
        if (!page) return;
        if (!scores) {
            page->_DisplayError(ErrorText());
            return;
        }
        // The scores are captured by value, because the reference passed to the outer callback
        // need not outlive it, while the run counts arrive later. The page is looked up again
        // inside for the same reason: it may go between the two replies.
        LeaderboardHelper::GetFriendsRunCounts(
            [self, scores](const std::optional<std::vector<std::shared_ptr<FriendRunCounter>>>& counts) {
                FriendsPage* page = self.Get();
                if (!page) return;
                if (!counts) {
                    page->_DisplayError(ErrorText());
                    return;
                }
                page->_GenerateFriendsLeaderboardContent(*scores, *counts);
            });
    });
}

void FriendsPage::_GenerateFriendsLeaderboardContent(const std::vector<std::shared_ptr<LeaderboardEntry>>& scores,
                                                     const std::vector<std::shared_ptr<FriendRunCounter>>& runCounts) {
    // Old rows go first, so a second reply while the page is open replaces the list instead of
    // adding to it.
    DestroyRows();
    engine::SceneObject* parent = RowParent();
    engine::SceneObject* rowTemplate = m_ListTemplate.Get();
    engine::Ref<FriendsPage> self(this);
    int32_t position = 0;
    for (const std::shared_ptr<LeaderboardEntry>& entry : scores) {
        // The position advances before the null check, so a skipped entry leaves a gap in the
        // ranks. Entries A, null, C give rows LBEntry_0 and LBEntry_2, shown as places 1 and 3.
        const int32_t p = position++;
        if (!entry || !parent || !rowTemplate) continue;
        engine::Ref<engine::SceneObject> row = rowTemplate->Clone(engine::Ref<engine::SceneObject>(parent));
        row->SetName(fmt::format("LBEntry_{}", p));

        const std::string userId = entry->User ? entry->User->Identifier.value_or("") : std::string();
        std::shared_ptr<FriendRunCounter> counter;
        // The first counter with the same identifier wins. With no match the counter stays null
        // and the tile gets a count of 0.
        for (const auto& candidate : runCounts) {
            if (candidate && candidate->User && candidate->User->Identifier.value_or("") == userId) {
                counter = candidate;
                break;
            }
        }
        RunCountLeaderboardTile::Handler onCollect = [self, counter] {
            if (FriendsPage* page = self.Get()) page->OnCollect(counter);
        };
        RunCountLeaderboardTile::Handler onPoke;
        // A poke is addressed by identifier alone, so without one the tile receives an empty
        // handler.
        if (counter && !FriendIdentifier(counter).empty()) {
            onPoke = [self, counter] {
                if (FriendsPage* page = self.Get()) page->OnPoke(counter);
            };
        }
        const ColourData& colours = entry->IsMe ? m_MeRowColour : m_RowColour;
        RunCountLeaderboardTile* tile = row->FindComponentInChildren<RunCountLeaderboardTile>(true);
        if (tile) {
            tile->Init(entry, counter ? counter->Count : 0, p + 1, colours.BgColor, colours.FgColor,
                       std::move(onCollect), std::move(onPoke), this);
        }
        // The row is activated only after the tile has been given its data and handlers.
        row->SetActive(true);
    }
    // OnEnabled switched dragging off; it comes back only when there is something to scroll.
    if (!scores.empty()) {
        if (engine::SceneObject* drag = m_DragControll.Get()) drag->SetActive(true);
    }
    // Layout waits until the loop is over, so that it covers all the new rows.
    RepositionRows(m_RepositionOffset);
    ShowLoading(false);
    // Done last, so the badge refresh finds the new rows already under the panel.
    if (BadgeManager* badges = BadgeManager::Instance().Get()) badges->RefreshBadgesForScreen(OwnPanel());
}

// The poke time is stored and the button hidden as soon as the request is sent, without waiting
// for the reply. The mission step and the success metric wait for a good reply.
void FriendsPage::OnPoke(const std::shared_ptr<FriendRunCounter>& friendRunCounter) {
    const std::string identifier = FriendIdentifier(friendRunCounter);
    auto request = std::make_shared<TamNetClient::Rumblerun2::FriendInteraction::PokeFriend>(identifier);
    request->OnComplete<TamNetClient::TamNetResponse>(
        [](const std::shared_ptr<TamNetClient::TamNetResponse>&) {
            CountMission(Mission::EObjectiveType::k_pokeFriends);
            MetricsManager::LogEvent("Social", "PokeFriend");
        },
        [](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            const std::string message = error->message.value_or("");
            engine::Log::Error("Could not poke friend. {}", message);
            const MetricsParams params{{"Error Message", message}};
            MetricsManager::LogEvent("Social", "PokeFriendFailed", &params);
        });
    SendReportingErrors(request);

    const int64_t now = TamNetTime::UtcNow().ToUnixMilliseconds();
    // The key is built from the identifier, so each friend has a separate poke time. The value is
    // UTC in Unix milliseconds.
    if (User* user = User::Instance().Get()) user->SetSetting(RunCountLeaderboardTile::LastPokeKey(identifier), now);

    // Clearing the handlers as well as hiding the object means that a further click on this button
    // can't send a second poke.
    if (engine::Button* button = engine::Button::Current()) {
        button->onClick.clear();
        button->GetSceneObject().SetActive(false);
    }
}

void FriendsPage::OnCollect(const std::shared_ptr<FriendRunCounter>& friendRunCounter) {
    // The pressed button is remembered now, because by the time the reply comes Current may be
    // another button or none.
    engine::Ref<engine::Button> button(engine::Button::Current());
    auto request = std::make_shared<TamNetClient::Rumblerun2::LeaderboardOverride::CollectFriendRaceCount>();
    // The request takes a list of identifiers; a tap collects from one friend, so the list has one
    // element.
    request->Identifiers = std::vector<TamNetClient::WireString>{FriendIdentifier(friendRunCounter)};
    // Only a good reply means the backend reset the friend's counter; an error grants nothing, so the reward
    // cannot be taken again and again while the counter stands.
    request->OnComplete<TamNetClient::TamNetResponse>(
        [friendRunCounter, button](const std::shared_ptr<TamNetClient::TamNetResponse>&) {
            // This object is shared with the row's handlers, so they see the zero too.
            if (friendRunCounter) friendRunCounter->Count = 0;
            if (User* user = User::Instance().Get()) user->AddToBalance(StoreManager::kCoinsKey, kCollectReward);
            CountMission(Mission::EObjectiveType::k_collectFriendCoins);
            // The row may have gone with the page before the reply came.
            if (engine::Button* pressed = button.Get()) {
                // The tile is found by walking up from the button, so only the tapped row is
                // redrawn, with a count of 0, and the list isn't rebuilt or requested again.
                if (auto* tile = pressed->GetSceneObject().FindComponentInParent<RunCountLeaderboardTile>(true)) {
                    tile->RefreshUI(0);
                }
            }
        },
        [](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            engine::Log::Warning("[Leaderboards]Error collecting from friend: {}", error->message.value_or(""));
        });
    SendReportingErrors(request);
}

}  // namespace game
