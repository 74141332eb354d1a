/*
 * Fetches leaderboards from the game's backend and the platform's games service, and works out
 * score ranks from bracket bounds sent by the server. A merged board starts both queries at once;
 * their completions share one MergeState, and the content callback runs when the second source has
 * finished, whether or not either succeeded. The other fetches ask the backend alone and pass a
 * missing result on as none or null. The rank methods read s_Ranks, which stays without brackets
 * until RequestServerRanksList has been answered, so they report no rank before that.
 */
#include "backend/leaderboards/LeaderboardHelper.h"

#include <algorithm>

#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/wispcat/Wispcat.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"
#include "meta/achievements/BKAchievementManager.h"

namespace game {

using namespace TamNetClient::Leaderboards;
namespace Override = TamNetClient::Rumblerun2::LeaderboardOverride;
using TamNetClient::UserAccount::Common::BasicSocialUserInformation;

namespace {

constexpr std::string_view kScoreBoard = "BestScore";
constexpr int32_t kGlobalUserBuffer = 5;
constexpr int32_t kFriendsBoardUserBuffer = 10000;
constexpr int32_t kRankedUserBuffer = 5;
// Besides meaning "no rank", -1 sits just below the first bracket index. IsNewRank and
// GetScoreToNextRank rely on that: reaching index 0 counts as a rise, and -1 + 1 selects the first
// bound.
constexpr int32_t kNoRank = -1;

const BasicTamNetter::Options kReportNetworkErrors{.networkErrorAsTamNetError = true};

// Both values come from the same ranks reply and are replaced together, so the score matches the
// brackets it is compared with.
struct RankState {
    std::optional<std::vector<int32_t>> m_RankBracketsAscending;
    int32_t m_PrevServerScore = -1;
};
engine::WorldStatic<RankState> s_Ranks;

// One merge, from its call until its content callback has run; both sources' completions share it.
struct MergeState {
    // Moved out just before it is called, so it can run once at most.
    LeaderboardHelper::LeaderboardContentGenerationDelegate onContent;
    LeaderboardHelper::LeaderboardType type{};
    // Both flags start true before either query is sent, so a source that finishes at once still
    // waits for the other.
    bool waitingOnBackend = true;
    bool waitingOnSocial = true;
    LeaderboardHelper::Entries entries;
    std::vector<engine::LeaderboardScore> scores;
};

// Without a sender the request is logged and dropped, and neither of its completion handlers runs.
void Send(const BasicTamNetter::Request& request, std::optional<BasicTamNetter::Options> options) {
    // The game controller keeps this same sender (taken from the network at start-up); asking the network
    // works before a game controller exists.
    const std::shared_ptr<AuthenticatedTamNetter> tamNetter = Network::NetworkInitialiser::GameTamNetter();
    if (!tamNetter) {
        engine::Log::Error("[Leaderboards] No sender for {}: the network is not initialised.", request->WireName());
        return;
    }
    tamNetter->Send(request, options);
}

std::string Message(const std::shared_ptr<TamNetClient::TamNetError>& error) {
    return error->message.value_or("");
}

// Each source clears its own flag and then calls this. The first call normally returns at the
// check, and the second delivers the rows.
void OnAllLeaderboardSourcesReady(MergeState& state) {
    Wispcat::Log("[Leaderboards]OnAllLeaderboardSourcesReady");
    if (state.waitingOnBackend || state.waitingOnSocial) return;
    Wispcat::Log("[Leaderboards]Leaderboard sources are all ready!");
    if (state.entries.empty()) Wispcat::Log("[Leaderboards]No entries in leaderboards...");
    // The state must outlive the callback, which may start another merge.
    LeaderboardHelper::LeaderboardContentGenerationDelegate onContent = std::move(state.onContent);
    if (onContent) onContent(state.entries, state.type);
}

// Joins the saved scores with the profiles by user id and keeps the order of the scores. The
// load's result code is not looked at: a failed load that brings no profiles simply adds no rows,
// and the merge still finishes.
void OnProfilesLoaded(const std::shared_ptr<MergeState>& state, const std::vector<engine::UserProfile>& profiles) {
    Wispcat::Log(fmt::format("[Leaderboards]Received user info from Social Plugin - {} users", profiles.size()));
    LeaderboardHelper::Entries rows;
    for (const engine::LeaderboardScore& score : state->scores) {
        auto profile = std::ranges::find(profiles, score.userId, &engine::UserProfile::id);
        // A score without a profile has no name to show, so its row is left out.
        if (profile == profiles.end()) continue;
        auto entry = std::make_shared<LeaderboardHelper::LeaderboardEntry>();
        entry->User = std::make_shared<BasicSocialUserInformation>();
        entry->User->DisplayName = profile->userName;
        // The platform gives a picture address, not a picture: the row's Image stays none.
        entry->Score = static_cast<int32_t>(score.value);
        // Rows from the platform are never marked as the player's own; that mark can come only
        // with backend rows.
        entry->IsMe = false;
        rows.push_back(std::move(entry));
    }
    Wispcat::Log(fmt::format("[Leaderboards]Social Plugin is submitting {} entries for display", rows.size()));
    // Rows are appended as each source finishes, with no sorting and no removal of duplicates.
    // Their order therefore depends on which source answered first, and someone known to both
    // appears twice.
    state->entries.insert(state->entries.end(), rows.begin(), rows.end());
    state->waitingOnSocial = false;
    OnAllLeaderboardSourcesReady(*state);
}

void OnScoresLoaded(const std::shared_ptr<MergeState>& state, bool success,
                    const std::vector<engine::LeaderboardScore>& scores) {
    // Failure and an empty list end the platform's part the same way, since without scores there
    // are no profiles to ask for.
    if (!success || scores.empty()) {
        Wispcat::Log(success ? "[Leaderboards]ILeaderboard.LoadScores returned success, but zero score entries."
                             : "[Leaderboards]ILeaderboard.LoadScores returned failure.");
        state->waitingOnSocial = false;
        OnAllLeaderboardSourcesReady(*state);
        return;
    }
    Wispcat::Log(fmt::format("[Leaderboards]Received Social Plugin Leaderboards - {} entries", scores.size()));
    // The scores are copied because the profiles arrive in a later callback, which needs the
    // values again.
    state->scores = scores;
    std::vector<std::string> userIds;
    for (const engine::LeaderboardScore& score : scores) {
        // Each user is asked for once: scores from a, b, a request the profiles a and b, yet still
        // give three rows because the join walks the scores.
        if (std::ranges::find(userIds, score.userId) == userIds.end()) userIds.push_back(score.userId);
    }
    engine::World::Get().GetPlatform().gamesService->LoadProfiles(
        userIds, [state](engine::ServiceResult, const std::vector<engine::UserProfile>& profiles) {
            OnProfilesLoaded(state, profiles);
        });
}

void QueryPlatform(const std::shared_ptr<MergeState>& state, LeaderboardHelper::LeaderboardScope scope) {
    // The build's platform id of the board; without an achievement manager, the board's own name.
    std::string leaderboardId = engine::EnumToString(state->type);
    if (const BKAchievementManager* achievements = BKAchievementManager::Instance().Get()) {
        std::optional<std::string> configured = achievements->GetLeaderboardId(state->type);
        if (configured) leaderboardId = std::move(*configured);
    }
    // Any scope other than Global is asked for as friends only.
    const engine::LeaderboardScope userScope = scope == LeaderboardHelper::LeaderboardScope::Global
                                                   ? engine::LeaderboardScope::Global
                                                   : engine::LeaderboardScope::FriendsOnly;
    Wispcat::Log("[Leaderboards]Fetching Social Plugin Leaderboards...");
    engine::GamesService* games = engine::World::Get().GetPlatform().gamesService.get();
    // Without a signed-in service this counts as a failed load, so the board can still be shown
    // from the backend's rows alone. The platform's part then ends before this call returns.
    if (!games || !games->IsSignedIn()) {
        OnScoresLoaded(state, false, {});
        return;
    }
    games->LoadScores(leaderboardId, userScope,
                      [state](engine::ServiceResult result, const std::vector<engine::LeaderboardScore>& scores) {
                          OnScoresLoaded(state, result == engine::ServiceResult::Success, scores);
                      });
}

// Sorts in place and returns the same list. outOfOrder must be strict, false for equal items: that
// keeps ties in their order and lets the outer loop end, whereas a comparison that is true for
// equals would swap them forever.
template <class T, class Swap>
std::vector<std::shared_ptr<T>>& BubbleSort(std::vector<std::shared_ptr<T>>& items, Swap outOfOrder) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        // Written as i + 1 < size() because size() - 1 would wrap round on an empty list.
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            const T* first = items[i].get();
            const T* second = items[i + 1].get();
            // Rows that could not be read sink to the end.
            const bool swap = second && (!first || outOfOrder(*first, *second));
            // Scores 3, null, 7 in descending order become 3, 7, null after the first pass and 7,
            // 3, null after the second; a third pass finds nothing to swap and ends the loop.
            if (swap) {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
        }
    }
    return items;
}

}  // namespace

// Starts both queries and returns nothing; the rows reach the caller only through the callback.
// friendBufferSize matters for the friends scope alone, as the global board uses a fixed buffer.
void LeaderboardHelper::AggregateLeaderboardsForType(LeaderboardScope leaderboardScope, LeaderboardType leaderboardType,
                                                     LeaderboardContentGenerationDelegate generateLeaderboardContent,
                                                     int32_t friendBufferSize) {
    auto state = std::make_shared<MergeState>();
    state->onContent = std::move(generateLeaderboardContent);
    state->type = leaderboardType;
    const std::string key = engine::EnumToString(leaderboardType);
    const bool friends = leaderboardScope == LeaderboardScope::Friends;

    std::shared_ptr<Standard::GetLeaderboard> request;
    if (friends) {
        Wispcat::Log("[Leaderboards]Fetching Tamnet FRIEND Leaderboards...");
        // The friends request is a kind of GetLeaderboard with the same response class, so the
        // fields and handlers below serve both scopes.
        request = std::make_shared<Override::GetFriendLeaderboard>();
        request->UserBuffer = friendBufferSize;
    } else {
        Wispcat::Log("[Leaderboards]Fetching Tamnet GLOBAL Leaderboards...");
        request = std::make_shared<Standard::GetLeaderboard>();
        request->UserBuffer = kGlobalUserBuffer;
    }
    request->LeaderboardKey = key;
    request->Ascending = false;
    request->OnComplete<Standard::GetLeaderboardResponse>(
        [state](const std::shared_ptr<Standard::GetLeaderboardResponse>& reply) {
            state->waitingOnBackend = false;
            // A reply of another class, or one without entries, still counts as finished; it only
            // adds no rows.
            if (reply && reply->Entries) {
                state->entries.insert(state->entries.end(), reply->Entries->begin(), reply->Entries->end());
            }
            OnAllLeaderboardSourcesReady(*state);
        },
        [state, friends](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            // The flag must be cleared on errors too, or the platform's rows would never be
            // delivered.
            state->waitingOnBackend = false;
            Wispcat::Log((friends ? "[Leaderboards]Error getting FRIEND TamNet leaderboards: "
                                  : "[Leaderboards]Error getting TamNet GLOBAL leaderboards: ") +
                         Message(error));
            OnAllLeaderboardSourcesReady(*state);
        });
    // Only the friends request asks for network errors to arrive as TamNet errors; the global one
    // passes no options.
    Send(request, friends ? std::optional(kReportNetworkErrors) : std::nullopt);
    QueryPlatform(state, leaderboardScope);
}

// The callback gets none after an error, a reply of another class or a reply without entries, so
// an empty list means that the server sent an empty board. With descending false the rows keep the
// server's order; the flag does not change the request.
void LeaderboardHelper::GetFriendsLeaderboard(bool descending, const EntriesCallback& callback) {
    auto request = std::make_shared<Override::GetFriendLeaderboard>();
    request->LeaderboardKey = std::string(kScoreBoard);
    request->UserBuffer = kFriendsBoardUserBuffer;
    request->Ascending = false;
    request->OnComplete<Standard::GetLeaderboardResponse>(
        [descending, callback](const std::shared_ptr<Standard::GetLeaderboardResponse>& reply) {
            std::optional<Entries> entries;
            if (reply) entries = reply->Entries;
            if (entries && descending) DescendingBubbleSortByResultValue(*entries);
            if (callback) callback(entries);
        },
        [callback](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            Wispcat::LogWarning("[Leaderboards]Error getting friend leaderboards: " + Message(error));
            if (callback) callback(std::nullopt);
        });
    Send(request, kReportNetworkErrors);
}

// Sorts on two levels inside the reply itself: first the ranks, then the entries of each rank.
// Ranks that are null or have no entries are skipped in the second step, and the callback gets a
// null board after an error.
void LeaderboardHelper::GetRankedLeaderboard(bool descending, const WeeklyCallback& callback) {
    auto request = std::make_shared<Override::GetRankedLeaderboard>();
    request->LeaderboardKey = std::string(kScoreBoard);
    request->UserBuffer = kRankedUserBuffer;
    request->Ascending = false;
    request->OnComplete<WeeklyRankedLeaderboardResponse>(
        [descending, callback](const std::shared_ptr<WeeklyRankedLeaderboardResponse>& board) {
            if (board && board->Ranks && descending) {
                DescendingBubbleSortByRankID(*board->Ranks);
                for (const std::shared_ptr<LeaderboardRank>& rank : *board->Ranks) {
                    if (rank && rank->Entries) DescendingBubbleSortByResultValue(*rank->Entries);
                }
            }
            if (callback) callback(board);
        },
        [callback](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            Wispcat::LogWarning("[Leaderboards]Error getting top run leaderboards: " + Message(error));
            if (callback) callback(nullptr);
        });
    Send(request, kReportNetworkErrors);
}

void LeaderboardHelper::GetFriendsRunCounts(const RunCountsCallback& callback) {
    auto request = std::make_shared<Override::GetFriendRaceCounts>();
    request->OnComplete<Override::GetFriendRaceCountsResponse>(
        [callback](const std::shared_ptr<Override::GetFriendRaceCountsResponse>& reply) {
            // None stands for a reply of another class as well as for one without counters.
            if (callback) callback(reply ? reply->FriendCounters : std::nullopt);
        },
        [callback](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            Wispcat::LogWarning("[Leaderboards]Error getting friend leaderboards: " + Message(error));
            if (callback) callback(std::nullopt);
        });
    Send(request, kReportNetworkErrors);
}

// The callback gets a board or an error, not both. A reply of another class gives null for both,
// so a null error alone does not prove that there is a board.
void LeaderboardHelper::GetLeaderboardForChallenge(int32_t challengeID, const ChallengeLeaderboardDelegate& callback,
                                                   int32_t bufferSize) {
    auto request = std::make_shared<TamNetClient::Rumblerun2::EventChallengeLeaderboards::GetChallengeLeaderboard>();
    request->ChallengeId = challengeID;
    request->UserBuffer = bufferSize;
    request->Ascending = false;
    request->OnComplete<GetChallengeLeaderboardResponse>(
        [callback](const std::shared_ptr<GetChallengeLeaderboardResponse>& board) {
            if (callback) callback(board, nullptr);
        },
        [callback](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            engine::Log::Info("[Leaderboards]Error getting Challenge leaderboards: {}", Message(error));
            if (callback) callback(nullptr, error);
        });
    Send(request, std::nullopt);
}

// Fills the state that the rank methods below read. An error or a reply of another class leaves
// the earlier values in place.
void LeaderboardHelper::RequestServerRanksList() {
    auto request = std::make_shared<Override::GetRanksList>();
    request->LeaderboardKey = std::string(kScoreBoard);
    request->OnComplete<Ranked::GetRanksListResponse>(
        [](const std::shared_ptr<Ranked::GetRanksListResponse>& reply) {
            if (!reply) return;
            // The bounds are stored as they come, without sorting; the search in _GetRankIndex
            // needs them in ascending order.
            s_Ranks->m_RankBracketsAscending = reply->Ranks;
            s_Ranks->m_PrevServerScore = reply->OwnScore;
        },
        [](const std::shared_ptr<TamNetClient::TamNetError>& error) { engine::Log::Error("{}", Message(error)); });
    Send(request, std::nullopt);
}

// Searches from the highest bound down for the first one strictly below the score. With bounds 0,
// 100, 500 a score of 101 gives index 1, exactly 100 gives 0, and 0 gives -1.
int32_t LeaderboardHelper::_GetRankIndex(int32_t score) {
    const std::optional<std::vector<int32_t>>& bounds = s_Ranks->m_RankBracketsAscending;
    if (!bounds) return kNoRank;
    // Testing before decrementing lets the unsigned index cover 0 without wrapping, and an empty
    // list skips the loop.
    for (size_t i = bounds->size(); i-- > 0;) {
        if ((*bounds)[i] < score) return static_cast<int32_t>(i);
    }
    return kNoRank;
}

// Compares the bracket of the new score with that of the server's last known score. With bounds 0,
// 100, 500 and a server score of 50, a score of 101 moves from index 0 to 1 and is a new rank,
// while 90 stays at index 0 and is not.
bool LeaderboardHelper::IsNewRank(int32_t score) {
    const std::optional<std::vector<int32_t>>& bounds = s_Ranks->m_RankBracketsAscending;
    if (!bounds || bounds->empty()) return false;
    if (score < s_Ranks->m_PrevServerScore) return false;
    return _GetRankIndex(score) > _GetRankIndex(s_Ranks->m_PrevServerScore);
}

// Measures from the better of the given score and the server's, up to the next bound. With bounds
// 0, 100, 500, score 40 and server score 120, the best is 120 at index 1, so the result is 500 -
// 120 = 380.
int32_t LeaderboardHelper::GetScoreToNextRank(int32_t score) {
    const std::optional<std::vector<int32_t>>& bounds = s_Ranks->m_RankBracketsAscending;
    if (!bounds || bounds->empty()) return kNoRank;
    const int32_t best = std::max(score, s_Ranks->m_PrevServerScore);
    const int32_t index = _GetRankIndex(best);
    // The top bracket has no next bound, so it gives -1, the same answer as when no brackets are
    // loaded.
    if (index + 1 >= static_cast<int32_t>(bounds->size())) return kNoRank;
    return (*bounds)[static_cast<size_t>(index) + 1] - best;
}

LeaderboardHelper::Entries& LeaderboardHelper::DescendingBubbleSortByResultValue(Entries& entries) {
    return BubbleSort(entries, [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.Score < b.Score; });
}

// Puts the smallest RankIndex first, so 3, 1, 2 becomes 1, 2, 3; scores are sorted the other way,
// largest first.
LeaderboardHelper::Ranks& LeaderboardHelper::DescendingBubbleSortByRankID(Ranks& data) {
    return BubbleSort(data,
                      [](const LeaderboardRank& a, const LeaderboardRank& b) { return a.RankIndex > b.RankIndex; });
}

// Returns a reference to the shared state, so a later ranks reply changes what the caller sees;
// copy the list to keep it.
const std::optional<std::vector<int32_t>>& LeaderboardHelper::RankBracketsAscending() {
    return s_Ranks->m_RankBracketsAscending;
}

// Stays -1 until a ranks reply has arrived.
int32_t LeaderboardHelper::PrevServerScore() {
    return s_Ranks->m_PrevServerScore;
}

}  // namespace game
