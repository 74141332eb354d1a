/*
 * Lets the player pick a friend and sends that friend a prize through the backend. The friends
 * list and its count are static: RequestFriends fills them, and the reply builds the rows if a
 * picker can be found. Display stores the prize before a row is tapped; the tap goes through
 * GiftTheGift to SendGiftTo, which reports the result through a callback. A confirmed success
 * closes the picker and passes true to m_GiftingCallback, while backing out passes false. Replies
 * can arrive after the screen is gone, so their handlers check for the picker again.
 */
#include "meta/gifts/GiftBoxGive.h"

#include <fmt/format.h>

#include "backend/bulletins/GameBulletins.h"
#include "backend/leaderboards/LeaderboardMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/metrics/MetricsManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "meta/gifts/GiftFriendRow.h"
#include "meta/missions/MissionManager.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(GiftBoxGive, UIScreen) {
    FIELD(GiftGrid);
    FIELD(FriendsScrollView);
    FIELD(GiftFriendTemplate);
    FIELD(Loading);
    METHOD(UpdateFriends);
    METHOD(GiftingComplete);
    METHOD(CancelPressed);
}

namespace {

const BasicTamNetter::Options kReportNetworkErrors{.networkErrorAsTamNetError = true};

void SendReportingErrors(const std::shared_ptr<TamNetClient::TamNetRequest>& request) {
    const GameController* controller = GameController::Instance().Get();
    if (controller && controller->tamNetter) controller->tamNetter->Send(request, kReportNetworkErrors);
}

void ShowMessage(std::string_view title, std::string_view text, Message::Action onConfirm) {
    Message* box = Message::Instance().Get();
    // Without a Message instance the confirmation runs at once, so work that waits for it, such as
    // `done(true)` in SendGiftTo, still happens.
    if (!box) {
        if (onConfirm) onConfirm();
        return;
    }
    box->DisplaySimpleMessage(title, text, std::move(onConfirm));
}

}  // namespace

// Callers must read a negative value as "no count yet": the first call sends the request and
// itself returns -2.
int32_t GiftBoxGive::FriendCount() {
    if (*friendCount == -1) {
        RequestFriends();
        *friendCount = -2;
    }
    return *friendCount;
}

// Goes from the UI's panel to the panel's parent object and takes the component found there. The
// result is null when a link is missing, so callers have to check it. The static RequestFriends
// uses this in place of `this`.
GiftBoxGive* GiftBoxGive::Picker() {
    UI* ui = UI::Instance().Get();
    engine::Panel* panel = ui ? ui->GetPanel(kScreenName) : nullptr;
    engine::SceneObject* parent = panel ? panel->GetSceneObject().GetParent() : nullptr;
    return parent ? parent->FindComponent<GiftBoxGive>() : nullptr;
}

void GiftBoxGive::RequestFriends() {
    if (GiftBoxGive* picker = Picker()) {
        if (engine::SceneObject* loading = picker->Loading.Get()) loading->SetActive(true);
    }
    auto request = std::make_shared<TamNetClient::Rumblerun2::LeaderboardOverride::GetFriendLeaderboard>();
    request->LeaderboardKey = std::string("BestScore");
    request->UserBuffer = 10000;
    request->Ascending = false;
    // Shared by both handlers, so Loading goes off on success and on error alike. It looks the
    // picker up when the reply arrives, because the one found when the request was made may no
    // longer exist, and returns it for the success handler to fill.
    const auto hideLoading = [] {
        GiftBoxGive* picker = Picker();
        if (picker) {
            if (engine::SceneObject* loading = picker->Loading.Get()) loading->SetActive(false);
        }
        return picker;
    };
    using Board = TamNetClient::Leaderboards::Standard::GetLeaderboardResponse;
    request->OnComplete<Board>(
        [hideLoading](const std::shared_ptr<Board>& reply) {
            GiftBoxGive* picker = hideLoading();
            // A null reply leaves the list and the count as they were. A reply without Entries is
            // taken as an empty list and gives 0 friends.
            if (!reply) return;
            *m_FriendList = reply->Entries.value_or(Entries{});
            if (picker) picker->GenerateFriendsContent(*m_FriendList);
            int32_t friends = 0;
            // Null entries and the player's own are left out, as they are among the rows: 5
            // entries with one null and the player among them give 3.
            for (const auto& entry : *m_FriendList) {
                if (entry && !entry->IsMe) ++friends;
            }
            *friendCount = friends;
        },
        [hideLoading](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            hideLoading();
            engine::Log::Error("[GiftBoxGive] Could not get friendslist. Error: {}", error->message.value_or(""));
            const GameController* controller = GameController::Instance().Get();
            // No controller reads as Null, which shows the box just as the main menu does. In
            // other states the error is only logged.
            const auto state = controller ? controller->state() : GameController::State::Null;
            if (state == GameController::State::MainMenu || state == GameController::State::Null) {
                ShowMessage(LocalisationManager::Text("Error"), LocalisationManager::Text("Error_Connectivity"), {});
            }
        });
    SendReportingErrors(request);
}

void GiftBoxGive::Display(const MysteryBoxManager::PrizePtr& prize) {
    // Stored before the menu shows, since GiftTheGift ignores taps while there is no prize.
    mysteryBoxReward = prize;
    if (*friendCount == -1) RequestFriends();
    ShowMenu();
}

void GiftBoxGive::UpdateFriends() {
    // At -1 this just asks, and the reply draws the rows. At -2 the list is drawn as it stands,
    // and the reply draws it again.
    if (*friendCount == -1) {
        FriendCount();
        return;
    }
    GenerateFriendsContent(*m_FriendList);
}

void GiftBoxGive::GenerateFriendsContent(const Entries& entries) {
    engine::Grid* grid = GiftGrid.Get();
    engine::SceneObject* rowTemplate = GiftFriendTemplate.Get();
    if (!grid) return;
    engine::SceneObject& parent = grid->GetSceneObject();
    // A separate copy, because detaching rows changes the parent's children while the loop runs.
    const std::vector<engine::SceneObject*> old = parent.GetChildren();
    for (engine::SceneObject* row : old) {
        // Old rows are hidden and detached before Destroy, so that the Reposition below has just
        // the new rows to lay out.
        row->SetActive(false);
        row->SetParent({}, false);
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(row));
    }
    const engine::Ref<GiftBoxGive> self(this);
    for (size_t i = 0; i < entries.size() && rowTemplate; ++i) {
        const std::shared_ptr<LeaderboardEntry>& entry = entries[i];
        if (!entry || entry->IsMe) continue;
        engine::Ref<engine::SceneObject> row = rowTemplate->Clone(engine::Ref<engine::SceneObject>(&parent));
        // The number is the index in the list, so skipped entries leave gaps: with the player at
        // index 1 of 3, the rows are GiftEntry_0 and GiftEntry_2.
        row->SetName(fmt::format("GiftEntry_{}", i));
        GiftFriendRow* friendRow = row->FindComponentInChildren<GiftFriendRow>(true);
        if (!friendRow) continue;
        friendRow->Init(entry, engine::Color::kWhite, this);
        if (engine::Button* button = friendRow->button.Get()) {
            // The handler holds its own share of the entry, so the row still works after a new
            // reply replaces m_FriendList.
            button->onClick.emplace_back([self, entry] {
                if (GiftBoxGive* picker = self.Get()) picker->GiftTheGift(entry);
            });
        }
    }
    const engine::Ref<engine::ScrollView> scroll = FriendsScrollView;
    // Cleared first, or each rebuild would add one more handler. The new one must be in place
    // before Reposition for this layout to reset the scroll position.
    grid->onReposition.Clear();
    grid->onReposition.Add([scroll] {
        if (engine::ScrollView* view = scroll.Get()) view->ResetPosition();
    });
    grid->Reposition();
}

void GiftBoxGive::GiftTheGift(const std::shared_ptr<LeaderboardEntry>& entry) {
    if (m_SendPending || !mysteryBoxReward) return;  // one gift at a time
    // Stays set until `done` runs. On success that is when the player confirms the "sent" box, not
    // when the reply comes, so taps in between are ignored.
    m_SendPending = true;
    const engine::Ref<GiftBoxGive> self(this);
    SendGiftTo(mysteryBoxReward, entry, [self](bool sent) {
        GiftBoxGive* picker = self.Get();
        if (!picker) return;
        picker->m_SendPending = false;
        if (sent) picker->GiftingComplete();
    });
}

void GiftBoxGive::SendGiftTo(const MysteryBoxManager::PrizePtr& prize, const std::shared_ptr<LeaderboardEntry>& entry,
                             GiftingCallback done) {
    if (!prize || !entry) {
        if (done) done(false);
        return;
    }
    // Copied out as values, because the handlers can run after this call has returned and its
    // reference parameters are gone.
    const std::string giftId = prize->m_Id;
    const int32_t quantity = prize->quantityAwarded;
    const std::string friendName = entry->User ? entry->User->DisplayName.value_or("") : std::string();
    auto request = std::make_shared<TamNetClient::Rumblerun2::Gifting::SendGift>();
    request->GiftType = giftId;
    request->Quantity = quantity;
    request->TargetIdentifier = entry->User ? entry->User->Identifier : TamNetClient::WireString();
    request->OnComplete<TamNetClient::TamNetResponse>(
        [giftId, quantity, friendName, done](const std::shared_ptr<TamNetClient::TamNetResponse>&) {
            if (MissionManager* missions = MissionManager::Instance().Get()) {
                missions->IncrementMissionScore(Mission::EObjectiveType::k_sendGifts, 1);
            }
            const MetricsParams params{{"status", "gifted"}, {"gift", giftId}, {"quantity", std::to_string(quantity)}};
            MetricsManager::LogEvent("Social", "Gifting", &params);
            const LocalisationManager* localisation = LocalisationManager::Instance().Get();
            // Without localisation the bare key serves as the text.
            const std::string text = localisation ? localisation->FormatLocalisation("GiftSentMessage", friendName)
                                                  : std::string("GiftSentMessage");
            ShowMessage(LocalisationManager::Text("GiftSent"), text, [done] {
                if (done) done(true);
            });
        },
        [done](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            const MetricsParams params{{"status", "server_error"}, {"message", error->message.value_or("")}};
            MetricsManager::LogEvent("Social", "Gifting", &params);
            // The friend got nothing: the player keeps the prize and may try again.
            ShowMessage(LocalisationManager::Text("Error"), LocalisationManager::Text("Error_Connectivity"), {});
            if (done) done(false);
        });
    SendReportingErrors(request);
}

void GiftBoxGive::GiftingComplete() {
    HideMenu();
    if (m_GiftingCallback) {
        // Called through a local copy, so that a callback which replaces m_GiftingCallback doesn't
        // destroy the function while it runs. The menu is hidden first, so the caller takes over
        // with the picker closed.
        GiftingCallback callback = m_GiftingCallback;
        callback(true);
    }
}

// Passes false, on which GiftBoxPage leaves its current box and prize as they are.
void GiftBoxGive::BackButton() {
    HideMenu();
    if (m_GiftingCallback) {
        GiftingCallback callback = m_GiftingCallback;
        callback(false);
    }
}

}  // namespace game
