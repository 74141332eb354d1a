/*
 * Counts what the player does in buckets of named 32-bit values: one bucket for daily challenges
 * and one per event challenge, keyed by its id as text. An addition without a bucket goes to the
 * daily bucket and to those of the live events, and each bucket changed saves the whole table as
 * JSON. Construction reads that text back or starts a new table. Lookups answer kNothingCounted
 * for an absent bucket or key. Removals change the table in memory and reach the store with the
 * next save.
 */
#include "meta/challenges/ChallengeStats.h"

#include <charconv>

#include <fmt/format.h>

#include "backend/challenges/ChallengeMessages.h"
#include "backend/clock/TamNetTime.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/json/Json.h"
#include "meta/challenges/ChallengeManager.h"

namespace game {

namespace {

// A stored value is read as its text and parsed as a decimal 32-bit integer, as the store always wrote it.
std::optional<int32_t> ParseValue(const engine::Json& value) {
    std::string text;
    if (value.IsInt()) {
        text = std::to_string(value.AsInt());
    } else if (value.IsString()) {
        text = value.AsString();
    } else {
        return std::nullopt;
    }
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up: "12" is read, while "12a", "+5" and the out-of-range
    // "3000000000" are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return parsed;
}

// Sums wrap rather than overflow: nothing ever resets the daily bucket.
int32_t WrappingAdd(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 plus 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

ChallengeStats::ChallengeStats() {
    if (Load()) return;
    Wispcat::LogWarning("No stats cache, or stats cache had no content, create new dictionary.");
    // The table must exist before the next call, which refuses to count without one. That call
    // also saves, so the store holds a table with one entry from the start.
    m_StatsData.emplace();
    AddToStats(DAILY_CHALLENGE_ID, kCacheForceKey, 1);
}

bool ChallengeStats::Load() {
    std::string text;
    if (!SaveStore::Get(CHALLENGE_STATS_PREF_KEY, text) || text.empty()) return false;
    Wispcat::LogWarning(fmt::format("Cache found, deserializing from:\n{}", text));
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) return false;
    Wispcat::LogWarning(fmt::format("Deserialized dictionary of {} items.", parsed->Size()));
    // Built aside and moved in at the end: a single unreadable value fails the whole load and
    // leaves m_StatsData untouched, rather than half filled.
    StatsData data;
    for (const auto& [bucketId, bucket] : parsed->AsObject()) {
        if (!bucket.IsObject()) return false;
        Bucket values;
        for (const auto& [key, value] : bucket.AsObject()) {
            const std::optional<int32_t> number = ParseValue(value);
            if (!number) return false;
            values.emplace_back(key, *number);
        }
        data.emplace_back(bucketId, std::move(values));
    }
    m_StatsData = std::move(data);
    return true;
}

void ChallengeStats::AddToStats(std::string_view key, int32_t value) {
    AddToStats(DAILY_CHALLENGE_ID, key, value);
    ChallengeManager* manager = ChallengeManager::Instance().Get();
    if (!manager) return;
    // Read once, so that all events are judged at the same instant.
    const engine::DateTime now = TamNetTime::UtcNow();
    for (const auto& challenge : manager->EventChallenges()) {
        auto event = std::dynamic_pointer_cast<TamNetClient::Rumblerun2::Challenge::TamnetEventChallenge>(challenge);
        // The cast is null for an empty pointer as well as for a challenge of another type. Each
        // event that passes causes a save of its own: with two live events, one call saves three
        // times, counting the daily bucket.
        if (!event || !ChallengeManager::IsLive(*event, now)) continue;
        AddToStats(std::to_string(event->m_ChallengeID), key, value);
    }
}

void ChallengeStats::AddToStats(std::string_view bucket, std::string_view key, int32_t value) {
    if (!m_StatsData) {
        Wispcat::LogError("Stats data is null.");
        return;
    }
    Bucket* values = FindBucket(bucket);
    // The pointer is taken from the new element, because growing the vector may move the buckets
    // already there.
    if (!values) values = &m_StatsData->emplace_back(std::string(bucket), Bucket{}).second;
    auto entry = std::ranges::find(*values, key, &Bucket::value_type::first);
    if (entry == values->end()) {
        values->emplace_back(std::string(key), value);
    } else {
        entry->second = WrappingAdd(entry->second, value);
    }
    SaveStats();
}

int32_t ChallengeStats::GetStatsValue(std::string_view bucket, std::string_view key) const {
    const Bucket* values = FindBucket(bucket);
    if (!values) return kNothingCounted;
    auto entry = std::ranges::find(*values, key, &Bucket::value_type::first);
    return entry == values->end() ? kNothingCounted : entry->second;
}

int32_t ChallengeStats::GetTotalStatValueForKeysContaining(std::string_view bucket, std::string_view text) const {
    const Bucket* values = FindBucket(bucket);
    if (!values) return kNothingCounted;
    // Tells a total of zero from no matching key at all. The text may stand anywhere in a key: for
    // "Grind", keys "RailGrind" with 3 and "GrindLong" with 4 give 7.
    bool found = false;
    int32_t total = 0;
    for (const auto& [key, value] : *values) {
        if (key.find(text) == std::string::npos) continue;
        found = true;
        total = WrappingAdd(total, value);
    }
    return found ? total : kNothingCounted;
}

void ChallengeStats::RemoveChallenge(std::string_view bucket) {
    if (!m_StatsData) return;
    std::erase_if(*m_StatsData, [bucket](const auto& entry) { return entry.first == bucket; });
}

// An id of -1 clears the key from the daily bucket and from those of all listed events; another id
// clears it from that one bucket.
void ChallengeStats::ClearStatsValue(std::string_view key, int32_t challengeId) {
    if (challengeId != -1) {
        EraseKey(std::to_string(challengeId), key);
        return;
    }
    EraseKey(DAILY_CHALLENGE_ID, key);
    ChallengeManager* manager = ChallengeManager::Instance().Get();
    if (!manager) return;
    // Unlike counting, clearing does not ask whether an event is live, so ended ones still in the
    // list lose the key too.
    for (const auto& challenge : manager->EventChallenges()) {
        if (challenge) EraseKey(std::to_string(challenge->m_ChallengeID), key);
    }
}

void ChallengeStats::EraseKey(std::string_view bucket, std::string_view key) {
    if (Bucket* values = FindBucket(bucket)) std::erase_if(*values, [key](const auto& e) { return e.first == key; });
}

// Writes the nested form that Load reads: bucket "42" with "Coins" at 150 becomes an object "42"
// holding "Coins": 150. Without a table the result is an empty object.
std::string ChallengeStats::ToJson() const {
    engine::Json root = engine::Json::MakeObject();
    if (m_StatsData) {
        for (const auto& [bucketId, values] : *m_StatsData) {
            engine::Json bucket = engine::Json::MakeObject();
            for (const auto& [key, value] : values) bucket.Set(key, value);
            root.Set(bucketId, std::move(bucket));
        }
    }
    return root.Dump();
}

void ChallengeStats::SaveStats() const {
    const std::string text = ToJson();
    Wispcat::LogWarning(fmt::format("STATS CACHE:\n{}", text));
    // Both paths use the key that Load reads; the store is written directly when there is no User.
    if (User* user = User::Instance().Get()) {
        user->SetSetting(CHALLENGE_STATS_PREF_KEY, text);
    } else {
        SaveStore::Set(CHALLENGE_STATS_PREF_KEY, text);
    }
}

void ChallengeStats::LogStatsForGiggles() const {
    Wispcat::Log(ToJson());
}

// Null means either no table, which is logged, or no such bucket, which is not. Adding or removing
// buckets can invalidate the pointer returned.
const ChallengeStats::Bucket* ChallengeStats::FindBucket(std::string_view bucket) const {
    if (!m_StatsData) {
        Wispcat::LogError("Stats data is null.");
        return nullptr;
    }
    auto entry = std::ranges::find(*m_StatsData, bucket, &StatsData::value_type::first);
    return entry == m_StatsData->end() ? nullptr : &entry->second;
}

ChallengeStats::Bucket* ChallengeStats::FindBucket(std::string_view bucket) {
    // as_const selects the const overload; without it this function would call itself endlessly.
    // Casting the const away is valid because the object is not const here.
    return const_cast<Bucket*>(std::as_const(*this).FindBucket(bucket));
}

}  // namespace game
