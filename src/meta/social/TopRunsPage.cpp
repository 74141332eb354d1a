/*
 * Fills the weekly leaderboard page and offers last week's result. Once connected it fetches the
 * board, rebuilds the rows as bracket headers with their entries, and compares the saved week with
 * the board's to choose between the remaining-time bar and a second request for last week's rank.
 * That reply is kept in m_LastWeeksScore, from which SeeResults opens the results screen. ShowWeek
 * sets m_EndTime before it raises m_ShowTime, and OnFrame redraws the countdown from that pair.
 */
#include "meta/social/TopRunsPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/clock/TamNetTime.h"
#include "backend/leaderboards/LeaderboardHelper.h"
#include "backend/leaderboards/LeaderboardTile.h"
#include "backend/transport/AuthenticatedTamNetter.h"  // IWYU pragma: keep: Send is called on it
#include "core/records/TimespanExtension.h"
#include "core/save/SaveStore.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "meta/achievements/BKAchievementManager.h"
#include "meta/social/TopRunResults.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(TopRunsPage, SocialPageBase) {
    FIELD(m_MeRowColour);
    FIELD(kRankColours);
    FIELD(m_HeaderTemplate);
    FIELD(m_CollectButton);
    FIELD(m_RemainingBar);
    FIELD(m_WeekNumberLabel);
    FIELD(m_RemainingLabel);
    FIELD(m_RepositionOffset);
    FIELD(m_WorldLogin);
    FIELD(m_ChinaLogin);
    FIELD(m_NetworkButton);
    METHOD(SeeResults);
    METHOD(LeaderboardButtonPressed);
}

namespace {

using Override = TamNetClient::Rumblerun2::LeaderboardOverride::GetLastWeeksLeaderboardRank;

// An unset or expired reference is skipped, so callers can toggle optional scene objects without
// testing them first.
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(show);
}

const LocalisationManager* Localisation() {
    return LocalisationManager::Instance().Get();
}

// Falls back to the bare key when there is no localisation manager, so a label still gets some
// text.
template <class... Args>
std::string Format(std::string_view key, const Args&... args) {
    const LocalisationManager* localisation = Localisation();
    return localisation ? localisation->FormatLocalisation(key, args...) : std::string(key);
}

glm::vec4 Rgba(const engine::Color& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

// Returns the first match in the order the labels are listed, or null when no label's scene object
// has that name; callers test for null and leave the text alone.
engine::Label* DescendantLabel(engine::SceneObject& root, std::string_view name) {
    std::vector<engine::Label*> labels;
    root.GetComponentsInChildren(labels, true);
    for (engine::Label* label : labels) {
        if (label->GetSceneObject().GetName() == name) return label;
    }
    return nullptr;
}

}  // namespace

// Filled on the first call that finds the list empty and shared by all pages afterwards. The order
// matters: AddBracket indexes it by bracket, so index 0 must stay Platinum and index 3 Bronze.
const std::vector<std::string>& TopRunsPage::RankNames() {
    if (m_RankNames->empty()) {
        for (std::string_view key : {"Platinum", "Gold", "Silver", "Bronze"}) {
            m_RankNames->push_back(LocalisationManager::Text(key));
        }
    }
    return *m_RankNames;
}

// Ranks count from 1 here, while RankNames counts from 0. The words returned are the fixed award
// names TopRunResults::ShowMenu takes, not localised text; rank 5 or 0 gives an empty view,
// meaning no medal.
std::string_view TopRunsPage::AwardForRank(int32_t rank) {
    switch (rank) {
        case 1:
            return "Platinum";
        case 2:
            return "Gold";
        case 3:
            return "Silver";
        case 4:
            return "Bronze";
        default:
            return {};
    }
}

// With a whole day or more left only the day count is shown, so 2 days and 5 hours reads as 2
// days. Below one day, and also once the end has passed, the span itself is formatted instead.
std::string TopRunsPage::RemainingText(const engine::TimeSpan& remaining) {
    if (remaining.Days() <= 0) return Format("Missions_Left", TimespanExtension::ToReadableString(remaining));
    const LocalisationManager* localisation = Localisation();
    return Format("Missions_Left", localisation ? localisation->FormatCount("Days", remaining.Days()) : "Days");
}

void TopRunsPage::OnEnabled() {
    SocialPageBase::OnEnabled();
    Show(m_CollectButton, false);
    Show(m_ChinaLogin, false);
    Show(m_WorldLogin, true);
    if (engine::Label* week = m_WeekNumberLabel.Get()) week->SetText("");
    const BKAchievementManager* achievements = BKAchievementManager::Instance().Get();
    Show(m_NetworkButton, achievements && achievements->LoggedIn());
    // Keeps the countdown hidden until ShowWeek has an end time to count towards; a page enabled
    // again would otherwise show the old one.
    m_ShowTime = false;
    if (engine::Label* remaining = m_RemainingLabel.Get()) remaining->GetSceneObject().SetActive(false);
}

void TopRunsPage::OnConnected() {
    SocialPageBase::OnConnected();
    RankNames();
    ShowLoading(true);
    // The request may outlive the page, so the callback holds an engine reference and resolves it
    // on arrival instead of capturing this.
    const engine::Ref<TopRunsPage> self(this);
    LeaderboardHelper::GetRankedLeaderboard(
        true, [self](const std::shared_ptr<WeeklyRankedLeaderboardResponse>& board) {
            TopRunsPage* page = self.Get();
            if (!page) return;
            // A null board means the fetch gave no data: the error text is shown in place of rows,
            // and the loading sign is still taken down below.
            if (!board) {
                page->_DisplayError(LocalisationManager::Text("Error_LeaderboardRefreshing"));
            } else {
                page->_GenerateTopRunLeaderboardContent(*board);
            }
            page->ShowLoading(false);
        });
}

void TopRunsPage::ShowRemainingBar() {
    Show(m_CollectButton, false);
    Show(m_RemainingBar, true);
}

// Can run again on a page that already has rows, which is why it destroys them first. The header
// and row templates are cloned under the row parent, and RepositionRows runs only after the last
// bracket has been added.
void TopRunsPage::_GenerateTopRunLeaderboardContent(const WeeklyRankedLeaderboardResponse& data) {
    DestroyRows();
    Show(m_CollectButton, false);

    int32_t lastSeen = 0;
    SaveStore::Get(kWeekKey, lastSeen);
    // The newest finished week is the one before the board's. With the board on week 12 and 11
    // saved, last week's result has been seen and only the bar is shown; with 9 saved, the server
    // is asked.
    if (data.WeekNumber - 1 == lastSeen) {
        ShowRemainingBar();
    } else {
        Show(m_CollectButton, false);
        // Both the button and the bar stay hidden while the request is out, since the reply
        // decides which of them appears.
        Show(m_RemainingBar, false);
        AskForLastWeek(lastSeen);
    }
    ShowWeek(data);

    engine::SceneObject* parent = RowParent();
    engine::SceneObject* headerTemplate = m_HeaderTemplate.Get();
    size_t brackets = 0;
    const auto& ranks = data.Ranks.value_or(LeaderboardHelper::Ranks{});
    for (size_t k = 0; k < ranks.size(); ++k) {
        // Empty brackets are skipped but k still advances, so the later ones keep their own names
        // and colours.
        if (!ranks[k] || !parent || !headerTemplate) continue;
        ++brackets;
        AddBracket(k, *ranks[k], *parent, *headerTemplate);
    }
    if (brackets > 0) Show(m_DragControll, true);
    RepositionRows(m_RepositionOffset);
    ShowLoading(false);
}

void TopRunsPage::AskForLastWeek(int32_t lastSeen) {
    auto request = std::make_shared<Override>();
    const engine::Ref<TopRunsPage> self(this);
    request->OnComplete<LastWeek>(
        [self, lastSeen](const std::shared_ptr<LastWeek>& reply) {
            TopRunsPage* page = self.Get();
            if (!reply || !page) return;
            // The server's own week number has the last word: if it matches the saved week, there
            // is nothing new to collect, even though the board's number suggested otherwise.
            if (reply->WeekNumber == lastSeen) {
                page->ShowRemainingBar();
                return;
            }
            // Stored before the button appears, because SeeResults reads it when the button is
            // used.
            page->m_LastWeeksScore = reply;
            Show(page->m_CollectButton, true);
        },
        [](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            engine::Log::Warning("[Leaderboards]Error getting last weeks score: {}", error->message.value_or(""));
        });
    const GameController* controller = GameController::Instance().Get();
    if (controller && controller->tamNetter) {
        controller->tamNetter->Send(request, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
    }
}

void TopRunsPage::ShowWeek(const WeeklyRankedLeaderboardResponse& data) {
    m_ThisWeek = data.WeekNumber;
    if (engine::Label* week = m_WeekNumberLabel.Get()) week->SetText(Format("Week_X", m_ThisWeek));
    m_EndTime = TamNetTime::EpochToDateTime(data.CurrentWeekEndTime, false);
    if (engine::Label* remaining = m_RemainingLabel.Get()) {
        remaining->SetText(RemainingText(m_EndTime - TamNetTime::UtcNow()));
    }
    m_ShowTime = true;
}

void TopRunsPage::AddBracket(size_t k, const Rank& rank, engine::SceneObject& parent,
                             engine::SceneObject& headerTemplate) {
    const std::vector<std::string>& rankNames = RankNames();
    // Brackets past the end of the colour list reuse its last entry: with five entries, bracket 7
    // takes index 4. An empty list gives default colours, which also keeps size() - 1 from
    // wrapping round.
    const ColourDataRank colours =
        kRankColours.empty() ? ColourDataRank{} : kRankColours[std::min(k, kRankColours.size() - 1)];
    engine::Ref<engine::SceneObject> header = headerTemplate.Clone(engine::Ref<engine::SceneObject>(&parent));
    header->SetName(fmt::format("LBHeader_{}", k));
    if (engine::SceneObject* background = header->Find("Background")) {
        if (engine::Sprite* sprite = background->FindComponent<engine::Sprite>()) {
            sprite->SetColour(Rgba(colours.Header.BgColor));
        }
    }
    header->SetActive(true);
    if (engine::Label* best = DescendantLabel(*header, "Best")) {
        best->SetText(Format("Best_x", rank.RankBoundary));
        best->SetColour(Rgba(colours.Header.FgColor));
    }
    if (engine::Label* title = DescendantLabel(*header, "Title")) {
        // The first four brackets use the localised names; after that the number is shown counting
        // from 1, so k = 4 becomes rank 5.
        title->SetText(k < 4 && k < rankNames.size() ? rankNames[k] : Format("Rank_x", k + 1));
        title->SetColour(Rgba(colours.Header.FgColor));
    }
    engine::SceneObject* rowTemplate = m_ListTemplate.Get();
    const auto& entries = rank.Entries.value_or(LeaderboardHelper::Entries{});
    for (size_t i = 0; i < entries.size() && rowTemplate; ++i) {
        engine::Ref<engine::SceneObject> row = rowTemplate->Clone(engine::Ref<engine::SceneObject>(&parent));
        row->SetName(fmt::format("LBEntry_{}", i));
        // Rows alternate, the first using RowColour1. The tile is also given the m_MeRowColour
        // pair, along with the page itself.
        const ColourData& rowColours = i % 2 == 0 ? colours.RowColour1 : colours.RowColour2;
        row->SetActive(true);
        if (LeaderboardTile* tile = row->FindComponentInChildren<LeaderboardTile>(true)) {
            tile->Init(entries[i], "", rowColours.BgColor, rowColours.FgColor, m_MeRowColour.BgColor,
                       m_MeRowColour.FgColor, this);
        }
    }
}

// Recomputes the text from the current time on each frame, so no timer can drift. SetActive is
// called only when the label's state differs from m_ShowTime.
void TopRunsPage::OnFrame() {
    engine::Label* remaining = m_RemainingLabel.Get();
    if (!remaining) return;
    if (m_ShowTime) remaining->SetText(RemainingText(m_EndTime - TamNetTime::UtcNow()));
    if (remaining->GetSceneObject().IsActiveSelf() != m_ShowTime) remaining->GetSceneObject().SetActive(m_ShowTime);
}

void TopRunsPage::SeeResults() {
    // Swaps the button for the bar before anything else, so the offer is withdrawn even if no
    // score is held or the results screen is absent.
    ShowRemainingBar();
    if (!m_LastWeeksScore) return;
    if (TopRunResults* results = TopRunResults::Instance().Get()) {
        results->ShowMenu(m_LastWeeksScore->OldScore, m_LastWeeksScore->WeekNumber,
                          std::string(AwardForRank(m_LastWeeksScore->Rank)));
    }
}

void TopRunsPage::LeaderboardButtonPressed() {
    engine::Log::Info("TopRunsPage: Leaderboard button pressed");
    if (BKAchievementManager* achievements = BKAchievementManager::Instance().Get()) achievements->ShowLeaderboards();
}

}  // namespace game
