/*
 * Keeps the player's event, daily and friend challenges, measures a finished run against them and
 * gives out rewards. On start the event and daily lists come from the save cache or a shipped
 * file, while a task waits for the network; until it sets `m_Tamnet`, requests answer with the
 * lists at hand. Event replies are merged into the stored list and cached, so that local progress
 * outlasts a refresh. After a run, `CheckStatsForRewards` compares statistics with targets,
 * gathers the rewards for one screen and submits results. Goal, reward and leaderboard types
 * arrive as text and become enums by name where a choice depends on them.
 */
#include "meta/challenges/ChallengeManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "backend/challenges/ChallengeMessages.h"
#include "backend/clock/TamNetTime.h"
#include "backend/friends/FriendMessages.h"
#include "backend/leaderboards/LeaderboardMessages.h"
#include "backend/session/ConnectivityMonitor.h"
#include "backend/store/CacheManager.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "backend/wire/TamNetReadError.h"
#include "core/save/SaveStore.h"
#include "core/save/SaveWrite.h"
#include "core/wispcat/Wispcat.h"
#include "engine/json/Json.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/TextAsset.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "meta/challenges/ChallengeRewardScreen.h"
#include "meta/challenges/ChallengeStats.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

using TamNetClient::Rumblerun2::Challenge::ChallengeResponse;
using TamNetClient::Rumblerun2::Challenge::EventChallengeRequest;
using TamNetClient::Rumblerun2::Challenge::TamnetChallengeBasic;
using TamNetClient::Rumblerun2::Challenge::TamnetChallengeDaily;
using TamNetClient::Rumblerun2::Challenge::TamnetChallengeReward;
using TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge;
using TamNetClient::Rumblerun2::EventChallengeLeaderboards::SubmitChallengeLeaderboardEntry;
using TamNetClient::Rumblerun2::FriendChallenge::CompleteFriendChallenge;
using TamNetClient::Rumblerun2::FriendChallenge::GetFriendChallenges;
using TamNetClient::Rumblerun2::FriendChallenge::GetFriendChallengesResponse;
using TamNetClient::Rumblerun2::Leaderboard::LeaderboardType;

DESCRIBE(ChallengeManager, engine::Component) {}

// The goal type text of a challenge is matched against these names, so a renamed value no longer
// fits the data that the backend or the cache holds.
DESCRIBE_ENUM(ChallengeManager::ChallengeGoalType, Score, Coins, Distance, Grind, Trains, Air, Boards, Powerup, Morgwan,
              Pipes, Obstacles);
DESCRIBE_ENUM(ChallengeManager::ChallengeRewardType, Gems, Coins, Skateboards, Boosts);
DESCRIBE_ENUM(ChallengeManager::EventReward, Bronze, Silver, Gold);
DESCRIBE_ENUM(ChallengeManager::ChallengeType, Daily, Event, Friend);

namespace {

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not replaced again: "Beat #" with "#1" gives "Beat #1", and the next search starts at 5 + 2 =
// 7, the end. `from` must not be empty, since an empty pattern is found at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// One save entry per challenge, holding the result last kept by
// `SubmitEntryToChallengeLeaderboard`. It has to go when the challenge is removed.
std::string BestKey(int32_t challengeId) {
    return fmt::format("{}{}", ChallengeManager::kBestKeyPrefix, challengeId);
}

// The view points into the message's own text, so use it only while that message lives and its
// field is unchanged.
std::string_view Value(const TamNetClient::WireString& text) {
    return text ? std::string_view(*text) : std::string_view();
}

// What the score page's counters say of the run just ended.
struct RunValues {
    int32_t score = 0;
    int32_t coins = 0;
    int32_t distance = 0;
};

// Without a UI all counters are 0. The leaderboard callers drop such values by their test for more
// than 0, while a friend challenge is judged by the 0 like by any other result.
RunValues CurrentRun() {
    const UI* ui = UI::Instance().Get();
    if (!ui) return {};
    return {.score = ui->Score(), .coins = ui->Coins(), .distance = ui->Distance()};
}

// The texts that differ by the kind of friend challenge: coins, score, distance.
struct FriendTexts {
    std::string_view won;
    std::string_view failed;
};

std::optional<FriendTexts> TextsFor(LeaderboardType kind) {
    switch (kind) {
        case LeaderboardType::BestCoins:
            return FriendTexts{"Challenge_ByBeatingCoins", "Challenge_FriendsFailedCoins"};
        case LeaderboardType::BestScore:
            return FriendTexts{"Challenge_ByBeatingScore", "Challenge_FriendsFailedScore"};
        case LeaderboardType::BestDistance:
            return FriendTexts{"Challenge_ByBeatingDistance", "Challenge_FriendsFailedDistance"};
    }
    // Reached for leaderboard types that friend challenges have no texts for;
    // `CheckFriendChallenge` then counts the run as not won.
    return std::nullopt;
}

// The localised texts come back with their "#" still in them; `GetSummary` puts the target in its
// place. A text without "#" passes through unchanged.
std::string SummaryOfGoalType(std::string_view goalType) {
    using Goal = ChallengeManager::ChallengeGoalType;
    const std::optional<Goal> goal = engine::EnumFromString<Goal>(goalType);
    if (!goal) return "NO_SUMMARY";
    switch (*goal) {
        case Goal::Score:
            return LocalisationManager::Text("ChallengeSummary_Score");
        case Goal::Coins:
            return LocalisationManager::Text("ChallengeSummary_Coins");
        case Goal::Distance:
            return LocalisationManager::Text("ChallengeSummary_Distance");
        // Goal types that no challenge uses yet have no texts of their own.
        case Goal::Grind:
            return "NEED_GRIND_SUMMAY";
        case Goal::Trains:
            return "NEED_TRAINS_SUMMARY";
        case Goal::Air:
            return "NEED_AIR_SUMMARY";
        case Goal::Boards:
            return "NEED_BOARDS_SUMMARY";
        case Goal::Powerup:
            return "NEED_POWERUP_SUMMARY";
        case Goal::Morgwan:
            return "NEED_MORGWAN_SUMMARY";
        case Goal::Pipes:
            return "NEED_PIPES_SUMMARY";
        case Goal::Obstacles:
            return "NEED_OBSTACLE_SUMMAY";
    }
    return "NO_SUMMARY";
}

}  // namespace

ChallengeManager::ChallengeManager() = default;
// Defined here, where `ChallengeStats` is a complete type, because destroying the `unique_ptr` in
// `m_Stats` needs it.
ChallengeManager::~ChallengeManager() = default;

void ChallengeManager::OnStarted() {
    m_EventChallenges.clear();
    m_DailyChallenges.clear();
    m_FriendChallenges.clear();
    bool initialised = false;
    SaveStore::Get(kCacheInitialisedKey, initialised);
    if (initialised) {
        Wispcat::LogWarning("Attempting to load challenges from player prefs cache.");
        if (std::optional<ChallengeList> events = LoadCachedResponse(kEventCacheKey)) {
            m_EventChallenges = std::move(*events);
        } else {
            Wispcat::LogWarning(fmt::format("Unable to locate cache for challenge key: {}", kEventCacheKey));
        }
        // Just a missing or unreadable cache falls back to the shipped file; a cache that reads as
        // an empty list is taken as it is. Events have no such fallback and their list stays empty
        // until the backend sends some.
        if (std::optional<ChallengeList> daily = LoadCachedResponse(kDailyCacheKey)) {
            m_DailyChallenges = std::move(*daily);
        } else {
            Wispcat::LogWarning(fmt::format("Unable to locate cache for challenge key: {}", kDailyCacheKey));
            LoadShippedDailyChallenges();
        }
    } else {
        Wispcat::LogWarning("First Run, initializing events from file cache.");
        LoadShippedDailyChallenges();
    }
    m_Stats = std::make_unique<ChallengeStats>();
    // `_ResetDailyStats` may be called before the statistics exist. The flag carries that request
    // to this point, so this must follow the creation of `m_Stats`.
    if (m_NeedToResetDailyStats) {
        m_Stats->ResetDailyStats();
        m_NeedToResetDailyStats = false;
    }
    StartTask(WaitForNetwork(), "WaitForNetwork");
    m_Initialised = true;
    if (GameController* game = GameController::Instance().Get()) {
        m_PauseHandler = game->PauseCallback().Add(this, &ChallengeManager::OnApplicationPaused);
    }
}

bool ChallengeManager::IsLive(const TamnetEventChallenge& challenge, const engine::DateTime& now) {
    try {
        // The start belongs to the span and the end does not: a challenge from 10:00 to 12:00 is
        // live at 10:00 sharp and over at 12:00 sharp. The getters may throw on dates they cannot
        // read, and such a challenge counts as not live.
        return challenge.GetStartTime() <= now && challenge.GetEndTime() > now;
    } catch (const std::exception& error) {
        Wispcat::LogWarning(fmt::format("[ChallengeManager] Challenge {} has no usable dates: {}",
                                        challenge.m_ChallengeID, error.what()));
        return false;
    }
}

// Caches.

std::optional<ChallengeManager::ChallengeList> ChallengeManager::LoadCachedResponse(std::string_view key) const {
    Wispcat::Log(fmt::format("[ChallengeManager] Loading local cache for challenge key '{}'", key));
    std::string text;
    // No saved text gives `nullopt`, as does text that does not read. A readable response without
    // challenges gives an empty list instead, and `OnStarted` relies on that difference.
    if (!SaveStore::Get(key, text)) return std::nullopt;
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    ChallengeResponse response;
    try {
        // Thrown here so that text that is no JSON object and a failing `Deserialise` end in the
        // same handler.
        if (!parsed || !parsed->IsObject()) throw TamNetClient::TamNetReadError("the cached text is no JSON object");
        response.Deserialise(*parsed);
    } catch (const std::exception& error) {
        Wispcat::LogWarning(
            fmt::format("Error deserializing data from response. likely key not found, this will be "
                        "remedied with the safer deserialize soon. \n{}",
                        error.what()));
        return std::nullopt;
    }
    ChallengeList challenges;
    if (response.m_Challenges) {
        for (const ChallengePtr& challenge : *response.m_Challenges) {
            // Null entries are dropped on the way in. The look-ups and loops over the lists
            // dereference their entries without a test, so code that adds to a list has to keep
            // nulls out.
            if (challenge) challenges.push_back(challenge);
        }
    }
    return challenges;
}

void ChallengeManager::LoadShippedDailyChallenges() {
    if (std::shared_ptr<engine::TextAsset> shipped = CacheManager::Instance().LoadCachedFile(kDailyCacheKey)) {
        const std::optional<engine::Json> parsed = engine::Json::Parse(shipped->Text());
        ChallengeResponse response;
        try {
            if (parsed && parsed->IsObject()) response.Deserialise(*parsed);
        } catch (const std::exception& error) {
            Wispcat::LogWarning(
                fmt::format("[ChallengeManager] The shipped daily challenges do not read: {}", error.what()));
        }
        m_DailyChallenges.clear();
        if (response.m_Challenges) {
            for (const ChallengePtr& challenge : *response.m_Challenges) {
                if (challenge) m_DailyChallenges.push_back(challenge);
            }
        }
        Wispcat::LogError("Caching Daily Challenges from init from file cache.");
        // From the next start on, the daily list can then be read from the save instead of the
        // shipped file.
        CacheChallenges(kDailyCacheKey, m_DailyChallenges);
    }
    // Set even when there is no shipped file. The next start then tries the caches first and comes
    // back here if the daily one is missing.
    SaveWrite::Set(kCacheInitialisedKey, true);
    Wispcat::LogWarning("Challenge Cache initialzed from file store.");
}

void ChallengeManager::CacheChallenges(std::string_view key, const ChallengeList& challenges) {
    Wispcat::Log(fmt::format("[ChallengeManager] Caching response for challenge key '{}", key));
    // The list is wrapped in a response message so that `LoadCachedResponse` can read it back with
    // the same `Deserialise` that reads this message elsewhere. The pointers are copied, not the
    // challenges.
    ChallengeResponse response;
    response.m_Challenges.emplace(challenges.begin(), challenges.end());
    SaveWrite::Set(key, response.Serialise());
}

void ChallengeManager::SaveChallengeCache() {
    // Writes the event list alone. Changes to an event's flags or rewards live in memory until
    // this runs.
    CacheChallenges(kEventCacheKey, m_EventChallenges);
}

void ChallengeManager::_ClearCachedEvents(std::string_view key) {
    SaveWrite::Delete(key);
}

// The backend.

bool ChallengeManager::Online() const {
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& primary = ConnectivityMonitor::Primary();
    // With no primary link this is false, the same as being offline.
    return primary && primary->CurrentlyOnline();
}

// Looks once a frame until there is both a connection and a game controller with a `tamNetter`,
// then ends for good. It does not clear `m_Tamnet` if the connection drops later, so a set
// `m_Tamnet` does not mean online; code that cares asks `Online` as well.
engine::Task ChallengeManager::WaitForNetwork() {
    while (true) {
        const GameController* game = GameController::Instance().Get();
        if (Online() && game && game->tamNetter) {
            m_Tamnet = game->tamNetter;
            co_return;
        }
        co_yield engine::NextFrame;
    }
}

void ChallengeManager::RequestEventChallenges(ChallengesCallback callback) {
    if (!m_Tamnet) {
        // Before the network task has finished, the caller gets the cached list at once, inside
        // this call, so `callback` must be ready to run before `RequestEventChallenges` returns.
        if (callback) callback(m_EventChallenges);
        return;
    }
    auto request = std::make_shared<EventChallengeRequest>();
    // The reply may come after this component is gone. The handlers therefore hold a `Ref` and
    // test it, rather than capture `this`.
    const engine::Ref<ChallengeManager> self(this);
    request->OnComplete<ChallengeResponse>(
        [self, callback](const std::shared_ptr<ChallengeResponse>& reply) {
            ChallengeManager* manager = self.Get();
            if (!manager) return;
            if (reply && reply->m_Challenges) {
                manager->MergeEventChallenges(*reply->m_Challenges);
                // Saved after the merge, so that the cache holds the new data together with the
                // kept progress.
                manager->SaveChallengeCache();
            }
            if (callback) callback(manager->m_EventChallenges);
        },
        [self, callback](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            ChallengeManager* manager = self.Get();
            if (!manager) return;
            Wispcat::LogError(error->message.value_or(""));
            // A failed request still answers, with the list as it was before.
            if (callback) callback(manager->m_EventChallenges);
        });
    m_Tamnet->Send(request);
}

// Matches by id and keeps the order of the stored list; challenges that the reply leaves out stay.
// With 1 and 2 stored and 2 and 3 received, the list becomes 1, 2, 3, where 2 is the received
// object carrying the old progress. Pointers to the old 2 held elsewhere no longer refer to the
// listed one.
void ChallengeManager::MergeEventChallenges(const ChallengeList& received) {
    for (const ChallengePtr& challenge : received) {
        if (!challenge) continue;
        auto stored = std::ranges::find_if(m_EventChallenges, [&challenge](const ChallengePtr& known) {
            return known->m_ChallengeID == challenge->m_ChallengeID;
        });
        if (stored == m_EventChallenges.end()) {
            m_EventChallenges.push_back(challenge);
            continue;
        }
        // The client's own progress survives a refresh: tiers reached and rewards collected.
        auto fresh = std::dynamic_pointer_cast<TamnetEventChallenge>(challenge);
        auto old = std::dynamic_pointer_cast<TamnetEventChallenge>(*stored);
        // The tier flags and rewards exist just on event challenges, so both sides must be of that
        // type for them to be carried over.
        if (fresh && old) {
            const auto keepCollected = [](const std::shared_ptr<TamnetChallengeReward>& to,
                                          const std::shared_ptr<TamnetChallengeReward>& from) {
                // A reward that is absent on either side is skipped; otherwise the received reward
                // keeps its new type and value and takes over the collected mark alone.
                if (to && from) to->m_IsCollected = from->m_IsCollected;
            };
            keepCollected(fresh->m_BronzeReward, old->m_BronzeReward);
            keepCollected(fresh->m_SilverReward, old->m_SilverReward);
            keepCollected(fresh->m_GoldReward, old->m_GoldReward);
            fresh->m_IsBronzeComplete = old->m_IsBronzeComplete;
            fresh->m_IsSilverComplete = old->m_IsSilverComplete;
        }
        // This is also the flag of the gold tier, which is why gold is missing from the lines
        // above. It must be read before the stored pointer is replaced below, or the old progress
        // is gone.
        challenge->m_IsComplete = (*stored)->m_IsComplete;
        *stored = challenge;
    }
}

void ChallengeManager::RequestFriendChallenges(FriendChallengesCallback callback) {
    if (!m_Tamnet) {
        if (callback) callback(m_FriendChallenges);
        return;
    }
    auto request = std::make_shared<GetFriendChallenges>();
    const engine::Ref<ChallengeManager> self(this);
    request->OnComplete<GetFriendChallengesResponse>(
        [self, callback = std::move(callback)](const std::shared_ptr<GetFriendChallengesResponse>& reply) {
            ChallengeManager* manager = self.Get();
            if (!manager || !reply) return;
            // The friend list is replaced as a whole, not merged, and it is not cached. A reply
            // without a list leaves the old one standing.
            if (reply->FriendChallenges) {
                manager->m_FriendChallenges.clear();
                for (const FriendChallengePtr& challenge : *reply->FriendChallenges) {
                    if (challenge) manager->m_FriendChallenges.push_back(challenge);
                }
            }
            if (callback) callback(manager->m_FriendChallenges);
        },
        [self](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            // Unlike for events, a failure is just logged and `callback` is not called, so a
            // caller must not wait for it to end a loading state.
            if (self.Get()) Wispcat::LogError(error->message.value_or(""));
        });
    m_Tamnet->Send(request);
}

// After a run.

void ChallengeManager::CheckStatsForRewards() {
    std::vector<ChallengeRewardTile::DataPack> rewards;
    // Offline, the active friend challenge is left untouched, for judging it also reports its
    // outcome to the backend.
    if (m_ActiveFriendChallenge && Online()) CheckFriendChallenge(rewards);
    // The list may change under a reward screen; walk a copy.
    const ChallengeList events = m_EventChallenges;
    for (const ChallengePtr& challenge : events) {
        if (auto event = std::dynamic_pointer_cast<TamnetEventChallenge>(challenge))
            CheckEventChallenge(event, rewards);
    }
    Wispcat::Log(fmt::format("Checks complete, total rewards calculated as available: {}", rewards.size()));
    // The rewards of all challenges go to one screen in a single call. The vector is moved away
    // here, so its size has to be logged before.
    if (!rewards.empty()) ChallengeRewardScreen::DisplayRewards(std::move(rewards));
    m_CanShowRewards = false;
}

void ChallengeManager::CheckFriendChallenge(std::vector<ChallengeRewardTile::DataPack>& rewards) {
    FriendChallengePtr challenge = m_ActiveFriendChallenge;
    const RunValues run = CurrentRun();
    const std::optional<LeaderboardType> kind =
        engine::EnumFromString<LeaderboardType>(Value(challenge->LeaderboardType));
    // Stays 0 when the leaderboard type is unknown or has no counter in a run.
    int32_t runValue = 0;
    if (kind == LeaderboardType::BestCoins) runValue = run.coins;
    if (kind == LeaderboardType::BestScore) runValue = run.score;
    if (kind == LeaderboardType::BestDistance) runValue = run.distance;
    const std::optional<FriendTexts> texts = kind ? TextsFor(*kind) : std::nullopt;
    const std::string challenger = challenge->Challenger ? std::string(Value(challenge->Challenger->DisplayName)) : "";
    // The run must beat the friend's result, not equal it: against 500, a run of 501 wins and one
    // of 500 gets the failure message. The reward is made here, one gem, and does not come from
    // the challenge's own data.
    if (texts && runValue > challenge->Result) {
        auto reward = std::make_shared<TamnetChallengeReward>();
        reward->m_RewardType = "Gems";
        reward->m_RewardValue = 1;
        rewards.push_back({.m_ChallengeName = LocalisationManager::Text("Challenge_Beat") + " " + challenger,
                           .m_ChallengeSummary = LocalisationManager::Text(texts->won),
                           .m_Reward = std::move(reward),
                           .m_WasFriendChallengeReward = true});
    } else if (Message* box = Message::Instance().Get()) {
        // Without texts for this kind of challenge the message still shows, with an empty body.
        const std::string failed =
            texts ? ReplaceAll(LocalisationManager::Text(texts->failed), "#", challenger) : std::string();
        box->DisplaySimpleMessage(LocalisationManager::Text("Challenge_Beat"), failed, {});
    }
    // Won or lost, the challenge is marked and the run's value is sent, so an attempt counts
    // either way.
    challenge->State = "Attempted";
    if (m_Tamnet) m_Tamnet->Send(std::make_shared<CompleteFriendChallenge>(challenge->ChallengeId, runValue));
}

void ChallengeManager::CheckEventChallenge(const std::shared_ptr<TamnetEventChallenge>& event,
                                           std::vector<ChallengeRewardTile::DataPack>& rewards) {
    // An event that has ended or not yet begun gives no rewards and submits nothing, whatever its
    // statistic says.
    if (!IsLive(*event, TamNetTime::UtcNow())) return;
    const int32_t statistic = GetStatScoreForChallenge(*event, false);
    const std::string name(Value(event->m_ChallengeName));
    struct Tier {
        EventReward tier;
        int32_t target;
        // A reference into the event itself: setting it below marks the event, even though the
        // array and its entries are const.
        bool& complete;
        std::shared_ptr<TamnetChallengeReward> reward;
    };
    // Gold has no fields named after it for target and flag; it uses the challenge's own
    // `m_TargetValue` and `m_IsComplete`. The braces bind references, so `event` must outlive the
    // array.
    const std::array<Tier, 3> tiers{{
        {EventReward::Bronze, event->m_TargetValueBronze, event->m_IsBronzeComplete, event->m_BronzeReward},
        {EventReward::Silver, event->m_TargetValueSilver, event->m_IsSilverComplete, event->m_SilverReward},
        {EventReward::Gold, event->m_TargetValue, event->m_IsComplete, event->m_GoldReward},
    }};
    for (const Tier& tier : tiers) {
        // Each tier pays once, and one run can reach several. With targets 50, 100 and 200 and a
        // statistic of 120, bronze and silver are added now; gold follows in a later check once
        // the statistic is at least 200.
        if (tier.complete || statistic < tier.target) continue;
        rewards.push_back(
            {.m_ChallengeName = name, .m_ChallengeSummary = GetSummary(*event, tier.tier), .m_Reward = tier.reward});
        tier.complete = true;
    }
    // The board gets this run's own counter, not the statistic that the tiers were measured by.
    // This also happens when no tier was reached or all are complete already.
    if (std::optional<int32_t> value = RunValueForBoard(Value(event->m_GoalType)); value && *value > 0) {
        SubmitEntryToChallengeLeaderboard(*event, *value, false);
    }
}

std::optional<int32_t> ChallengeManager::RunValueForBoard(std::string_view goalType) const {
    const RunValues run = CurrentRun();
    // A goal type that does not read is treated as `Trains`, which has no counter here and so ends
    // in the default branch. Giving `Trains` a case of its own would hand its value to unknown
    // types as well.
    switch (engine::EnumFromString<ChallengeGoalType>(goalType).value_or(ChallengeGoalType::Trains)) {
        case ChallengeGoalType::Score:
            return run.score;
        case ChallengeGoalType::Coins:
            return run.coins;
        case ChallengeGoalType::Distance:
            return run.distance;
        default:
            return std::nullopt;
    }
}

void ChallengeManager::SubmitEntryToChallengeLeaderboard(const TamnetChallengeBasic& challenge, int32_t result,
                                                         bool bypass) {
    const std::string key = BestKey(challenge.m_ChallengeID);
    // Below any real result, so the first one is kept and sent, even a 0.
    int32_t best = -1;
    if (!SaveStore::Get(key, best)) best = -1;
    // With 500 kept, results of 450 and 500 stop here and 501 goes on. `bypass` skips the
    // comparison, and then even a lower result replaces the kept one.
    if (best >= result && !bypass) return;
    // Kept before the connection is tested, so a result made offline is remembered though not
    // sent. The same result then gets through later just with `bypass`.
    SaveWrite::Set(key, result);
    if (!m_Tamnet || !Online()) return;
    auto entry = std::make_shared<SubmitChallengeLeaderboardEntry>();
    entry->ChallengeId = challenge.m_ChallengeID;
    entry->Score = result;
    m_Tamnet->Send(entry);
}

int32_t ChallengeManager::GetStatScoreForChallenge(const TamnetChallengeBasic& challenge, bool daily) const {
    if (!m_Stats) return ChallengeStats::kNothingCounted;
    // Daily challenges share one bucket under a fixed id, while every other challenge has a bucket
    // named by its own id. `ResetSingleRunStats` removes buckets by that same id text, so the two
    // must be built alike.
    const std::string bucket =
        daily ? std::string(ChallengeStats::DAILY_CHALLENGE_ID) : std::to_string(challenge.m_ChallengeID);
    const std::string_view goalType = Value(challenge.m_GoalType);
    const int32_t character = GetChallengeCharacter(challenge);
    // Without a particular character, the goal type alone selects what is counted. With one, the
    // key joins both, as in "Coins_" followed by the character's text from the challenge.
    if (character == -1) return m_Stats->GetTotalStatValueForKeysContaining(bucket, goalType);
    return m_Stats->GetStatsValue(bucket, fmt::format("{}_{}", goalType, Value(challenge.m_Character)));
}

int32_t ChallengeManager::GetChallengeCharacter(const TamnetChallengeBasic& challenge) const {
    const std::string_view text = Value(challenge.m_Character);
    if (auto character = engine::EnumFromString<GameController::Character>(text))
        return static_cast<int32_t>(*character);
    Wispcat::Log(
        fmt::format("Failed to convert challenge character '{}' to GameController.Character.\n"
                    "Requested value '{}' was not found.",
                    text, text));
    // Stands for no particular character: `GetStatScoreForChallenge` then counts by goal type
    // alone, and the summary leaves the character condition out.
    return -1;
}

void ChallengeManager::ResetSingleRunStats() {
    if (m_Stats) {
        for (const ChallengePtr& challenge : m_EventChallenges) {
            // Counts for such a challenge must start afresh with each run, or several short runs
            // would add up to its target. Other event challenges keep theirs.
            if (challenge->m_InSingleRun) m_Stats->RemoveChallenge(std::to_string(challenge->m_ChallengeID));
        }
    }
    for (auto& challenged : m_ChallengedIdentifiers) {
        // The lists of challenged users are emptied too, so the same user can be challenged again.
        if (challenged) challenged->clear();
    }
}

void ChallengeManager::CollectReward(TamnetChallengeReward& reward) {
    // A type that does not read becomes -1, which matches no case, so no balance changes.
    switch (engine::EnumFromString<ChallengeRewardType>(Value(reward.m_RewardType)).value_or(ChallengeRewardType(-1))) {
        case ChallengeRewardType::Gems:
            SaveWrite::AddToBalance("Currency_Gems", reward.m_RewardValue);
            break;
        case ChallengeRewardType::Coins:
            SaveWrite::AddToBalance("Currency_Coins", reward.m_RewardValue);
            break;
        case ChallengeRewardType::Skateboards:
            SaveWrite::AddToBalance("Boost_Skateboard", reward.m_RewardValue);
            break;
        case ChallengeRewardType::Boosts:
            SaveWrite::AddToBalance("Boost_BoostStart", reward.m_RewardValue);
            break;
    }
    // There is no test for an earlier collection above, so the caller must not pass a reward that
    // already carries this mark: the balance would grow a second time. The save after it makes an
    // event's mark last beyond this session.
    reward.m_IsCollected = true;
    SaveChallengeCache();
}

// Texts and badges.

std::string ChallengeManager::GetSummary(const TamnetEventChallenge& challenge, EventReward tier) const {
    // The goal type picks the text and the tier picks the number. If the text is "Collect # coins"
    // and the silver target is 100, silver gives "Collect 100 coins".
    std::string summary = SummaryOfGoalType(Value(challenge.m_GoalType));
    switch (tier) {
        case EventReward::Bronze:
            return ReplaceAll(summary, "#", std::to_string(challenge.m_TargetValueBronze));
        case EventReward::Silver:
            return ReplaceAll(summary, "#", std::to_string(challenge.m_TargetValueSilver));
        case EventReward::Gold:
            return ReplaceAll(summary, "#", std::to_string(challenge.m_TargetValue));
    }
    return summary;
}

std::string ChallengeManager::GetSummary(const TamnetChallengeDaily& challenge) const {
    return ReplaceAll(SummaryOfGoalType(Value(challenge.m_GoalType)), "#", std::to_string(challenge.m_TargetValue));
}

std::string ChallengeManager::GetConditionalEventSummary(const TamnetEventChallenge& challenge,
                                                         bool includeCharacter) const {
    std::string summary(Value(challenge.m_ChallengeSummary));
    if (challenge.m_InSingleRun) {
        // The full stop is added just when missing, so "Run far" and "Run far." both continue as
        // "Run far. " with the condition behind it.
        if (!summary.ends_with('.')) summary += '.';
        summary += " " + LocalisationManager::Text("Condition_SingleRun");
    }
    // When the character is not wanted, the look-up is skipped altogether, and with it the log
    // line it writes for a challenge without one.
    const int32_t character = includeCharacter ? GetChallengeCharacter(challenge) : -1;
    if (character != -1) {
        // The character condition continues the sentence with a comma, unless the text so far
        // already ends in a full stop or comma.
        if (!summary.ends_with('.') && !summary.ends_with(',')) summary += ',';
        summary += " " + ReplaceAll(LocalisationManager::Text("Condition_Character"), "#",
                                    engine::EnumToString(static_cast<GameController::Character>(character)));
    }
    return summary;
}

void ChallengeManager::UpdateAlertValue(int32_t offset) {
    const engine::DateTime now = TamNetTime::UtcNow();
    int32_t ended = 0;
    for (const ChallengePtr& challenge : m_EventChallenges) {
        auto event = std::dynamic_pointer_cast<TamnetEventChallenge>(challenge);
        if (!event) continue;
        try {
            // Ended means at or before now, the exact counterpart of the end test in `IsLive`.
            // Ended events count for as long as they remain in the list.
            if (event->GetEndTime() <= now) ++ended;
        } catch (const std::exception&) {
            continue;  // a challenge without a readable end is not counted
        }
    }
    // Both pages show the same sum: an offset of 2 and three ended events give 5.
    SetBadge("MainMenu", offset + ended);
    SetBadge("Result", offset + ended);
}

void ChallengeManager::SetBadge(std::string_view page, int32_t count) {
    UI* ui = UI::Instance().Get();
    if (!ui) return;
    // The widgets are found by names built from the page, such as "ManagedSprite MainMenu
    // Notifications", so renaming them in the scene silently stops the badge. Both must be found,
    // or nothing is changed.
    engine::Sprite* sprite = ui->GetSprite(fmt::format("ManagedSprite {} Notifications", page));
    engine::Label* label = ui->GetLabel(fmt::format("ManagedLabel {} Notifications", page));
    if (!sprite || !label) return;
    // Zero and negative counts hide the badge; its label keeps the old text until a positive count
    // replaces it.
    if (count <= 0) {
        sprite->GetSceneObject().SetActive(false);
        return;
    }
    sprite->GetSceneObject().SetActive(true);
    label->SetText(std::to_string(count));
}

// Look-ups and upkeep.

int32_t ChallengeManager::GetEventChallengeIndexByID(int32_t id) const {
    // The index is a position and holds just until the list changes: removing an earlier challenge
    // shifts it. Keep the id instead and look it up again.
    for (size_t i = 0; i < m_EventChallenges.size(); ++i) {
        if (m_EventChallenges[i]->m_ChallengeID == id) return static_cast<int32_t>(i);
    }
    return -1;
}

ChallengeManager::ChallengePtr ChallengeManager::GetEventChallengeByID(int32_t id) const {
    const int32_t index = GetEventChallengeIndexByID(id);
    return index < 0 ? nullptr : m_EventChallenges[static_cast<size_t>(index)];
}

void ChallengeManager::AddUserAsChallenged(int32_t leaderboardType, std::string_view identifier) {
    // The test for negative values comes before the cast, which would turn -1 into a huge index.
    if (leaderboardType < 0 || static_cast<size_t>(leaderboardType) >= kLeaderboardKinds) return;
    auto& challenged = m_ChallengedIdentifiers[static_cast<size_t>(leaderboardType)];
    // The list for a kind is created at its first entry. Repeated identifiers are not filtered
    // out, so ask `HasUserAlreadyBeenChallenged` first if that matters.
    if (!challenged) challenged.emplace();
    challenged->emplace_back(identifier);
}

bool ChallengeManager::HasUserAlreadyBeenChallenged(int32_t leaderboardType, std::string_view identifier) const {
    if (leaderboardType < 0 || static_cast<size_t>(leaderboardType) >= kLeaderboardKinds) return false;
    const auto& challenged = m_ChallengedIdentifiers[static_cast<size_t>(leaderboardType)];
    // The list may not exist yet, which means that nobody of this kind was challenged, so it is
    // tested before it is searched.
    return challenged && std::ranges::find(*challenged, identifier) != challenged->end();
}

void ChallengeManager::RemoveEventChallenge(const ChallengePtr& challenge) {
    if (!challenge) return;
    // Compares pointers, not ids, so pass the object that is in the list now, as
    // `GetEventChallengeByID` returns it. One kept from before a refresh may have been replaced.
    std::erase(m_EventChallenges, challenge);
    SaveWrite::Delete(BestKey(challenge->m_ChallengeID));
    SaveChallengeCache();
}

void ChallengeManager::ResubmitLeaderboardEntries() {
    const ChallengeList events = m_EventChallenges;
    for (const ChallengePtr& challenge : events) {
        std::optional<int32_t> value = RunValueForBoard(Value(challenge->m_GoalType));
        // The comparison is bypassed because a value already kept as the best would otherwise be
        // turned away as not higher. Challenges whose goal type has no counter in a run are
        // skipped.
        if (value && *value > 0) SubmitEntryToChallengeLeaderboard(*challenge, *value, true);
    }
}

void ChallengeManager::RespondToFacebookLogout() {
    // Without the kept results, the next one of each event counts as the first and is sent
    // whatever its size. The events and their progress stay.
    for (const ChallengePtr& challenge : m_EventChallenges) SaveWrite::Delete(BestKey(challenge->m_ChallengeID));
    m_FriendChallenges.clear();
}

void ChallengeManager::_ResetDailyStats() {
    if (m_Stats) {
        m_Stats->ResetDailyStats();
    } else {
        // The statistics are created in `OnStarted`, which carries out the reset when it finds
        // this flag.
        m_NeedToResetDailyStats = true;
    }
}

// Thumbnails.

void ChallengeManager::GetEventChallengeThumbnail(std::shared_ptr<TamnetEventChallenge> challenge,
                                                  ThumbnailCallback callback) {
    // The picture is delivered through the callback alone, so without one nothing is loaded. A
    // null challenge ends below without a call to it.
    if (!callback) {
        Wispcat::LogError("Unable to load event challenge thumbnail, must provide a callback method.");
        return;
    }
    if (!challenge) return;
    StartTask(LoadThumbnail(std::move(challenge), std::move(callback)));
}

}  // namespace game
