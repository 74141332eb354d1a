/*
 * Settles the player's balances and starting gems at creation, holds commits back during Endless
 * and answers which items are owned. Setting a value only marks the store dirty; the base calls
 * TryCommitChanges at the end of the frame, and the override here decides whether that commit goes
 * ahead. The owned list is parsed from its JSON text on first use and cached in m_PurchaseList,
 * which Purchase extends and then writes back whole. Two callbacks, set from outside, tell whether
 * Endless is on and which id an item name has.
 */
#include "core/save/User.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/scene/WorldStatic.h"

namespace game {

DESCRIBE(User, engine::Component) {}

namespace {
constexpr std::string_view kFirstRunComplete = "FirstRunComplete";
constexpr std::string_view kGivenInitialCurrency = "GivenInitialCurrency";
constexpr std::string_view kGems = "Currency_Gems";
constexpr std::string_view kBestScore = "BestScore";
constexpr std::string_view kOwnedItems = "OwnedItems";
constexpr std::string_view kItems = "Items";
// The counts that the wallet and the run's boosts keep: nothing the game does takes one below zero.
constexpr std::array kBalanceKeys{std::string_view("Currency_Coins"), std::string_view("Currency_Gems"),
                                  std::string_view("Boost_Skateboard"), std::string_view("Boost_BoostStart"),
                                  std::string_view("Boost_ScoreBoost")};

engine::WorldStatic<std::function<bool()>> endlessQuery;

engine::WorldStatic<std::function<std::optional<int32_t>(std::string_view)>> itemIdLookup;

bool IsInEndless() {
    // Both tests matter: calling an empty std::function throws, so an unset query has to answer
    // false before the call.
    const std::function<bool()>& query = *endlessQuery;
    return query && query();
}

// An id is a whole number that fits in 32 bits; anything else (1e300, 2^40, 1.5) is none.
std::optional<int32_t> ItemId(const engine::Json& element) {
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    if (element.IsInt()) {
        const auto value = element.AsInt();
        if (value < kLowest || value > kHighest) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (!element.IsDouble()) return std::nullopt;
    // A whole number that arrives as a double still counts: 1000.0 gives 1000, while 1.5 differs
    // from its truncation 1 and gives none. The range test is written negated so that NaN, for
    // which both comparisons are false, is refused as well.
    const double value = element.AsDouble();
    // Compared in doubles first: converting one out of range is undefined.
    if (!(value >= kLowest && value <= kHighest) || value != std::trunc(value)) return std::nullopt;
    return static_cast<int32_t>(value);
}

/// The ids of a stored list, or none when the text is not {"Items":[integers]}.
std::optional<std::vector<int32_t>> ParseOwnedItems(std::string_view text) {
    const std::optional<engine::Json> root = engine::Json::Parse(text);
    if (!root || !root->IsObject()) return std::nullopt;
    const engine::Json* items = root->Find(kItems);
    if (!items || !items->IsArray()) return std::nullopt;
    std::vector<int32_t> ids;
    for (const engine::Json& element : items->AsArray()) {
        const std::optional<int32_t> id = ItemId(element);
        // One bad element rejects the whole list: [3, 1.5] gives none, not [3]. An empty array is
        // different: it gives an empty list, which is a valid answer.
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}
}  // namespace

void User::OnCreated() {
    UserBase::OnCreated();
    // Must come before the grant, which adds to the stored count: gems held at -3 become 0 and
    // then 5, where the other order would leave 2.
    MendNegativeBalances();
    bool firstRunComplete = false;
    bool givenInitialCurrency = false;
    GetSetting(kFirstRunComplete, firstRunComplete);
    GetSetting(kGivenInitialCurrency, givenInitialCurrency);
    if (firstRunComplete) {
        // A save past its first run gets the mark but no gems, so it is refused later even if
        // FirstRunComplete is gone by then.
        SetSetting(kGivenInitialCurrency, true);
        return;
    }
    if (givenInitialCurrency) return;
    IncrementSetting(kGems, kInitialGems);
    SetSetting(kGivenInitialCurrency, true);
}

void User::MendNegativeBalances() {
    for (const std::string_view key : kBalanceKeys) {
        int32_t balance = 0;
        // An absent key is skipped, so mending never creates a balance that was not stored.
        if (!GetSetting(key, balance) || balance >= 0) continue;
        // Only a damaged or edited save holds a debt; it reads as none, rather than showing and eating into grants.
        engine::Log::Warning("[User] {} held {}, which no balance can; it reads as 0", key, balance);
        SetSetting(key, 0);
    }
}

void User::SetEndlessQuery(std::function<bool()> isInEndless) {
    *endlessQuery = std::move(isInEndless);
}

void User::TryCommitChanges() {
    // Returning before the base runs leaves the dirty flag set, so writes made during Endless pile
    // up and go out with the first commit attempted after it.
    if (IsInEndless()) return;
    UserBase::TryCommitChanges();
}

int32_t User::BestScore() {
    int32_t score = 0;
    if (User* user = Instance().Get()) user->GetSetting(kBestScore, score);
    return score;
}

std::vector<int32_t>& User::GetPurchases() {
    // The optional tells "not loaded yet" from "loaded and empty", so a missing or damaged list is
    // looked at, and warned about, only once. The reference returned is the cache itself: a change
    // made through it is not stored unless the caller writes it, as Purchase does.
    if (m_PurchaseList) return *m_PurchaseList;
    std::string text;
    if (!GetSetting(kOwnedItems, text)) return m_PurchaseList.emplace();
    m_PurchaseList = ParseOwnedItems(text);
    if (!m_PurchaseList) {
        // Only the cache becomes empty here; the unreadable text stays stored until the next
        // Purchase overwrites it.
        engine::Log::Warning("Stored {} is not a list of item ids; the player owns nothing: {}", kOwnedItems, text);
        m_PurchaseList.emplace();
    }
    return *m_PurchaseList;
}

bool User::CheckPurchase(int32_t id) {
    const std::vector<int32_t>& owned = GetPurchases();
    return std::ranges::find(owned, id) != owned.end();
}

bool User::CheckPurchase(std::string_view name) {
    const std::vector<int32_t>& owned = GetPurchases();
    const auto& findItemId = *itemIdLookup;
    // The save holds ids, not names, so a name has to be turned into an id first; with no lookup
    // set, or a name it does not know, the answer is false.
    const std::optional<int32_t> id = findItemId ? findItemId(name) : std::nullopt;
    if (!id || owned.empty()) return false;
    return std::ranges::find(owned, *id) != owned.end();
}

void User::SetItemIdLookup(std::function<std::optional<int32_t>(std::string_view)> findItemId) {
    *itemIdLookup = std::move(findItemId);
}

bool User::Purchase(int32_t id) {
    std::vector<int32_t>& owned = GetPurchases();
    if (std::ranges::find(owned, id) != owned.end()) return false;
    // The cache grows first, so the loop below writes old and new ids together: owning 3 and 7 and
    // adding 9 stores {"Items":[3,7,9]}. The loop's own id hides the parameter.
    owned.push_back(id);
    engine::Json items = engine::Json::MakeArray();
    for (int32_t id : owned) items.Push(id);
    engine::Json root = engine::Json::MakeObject();
    root.Set(kItems, std::move(items));
    // The string made by Dump lives until the end of this statement, so the view stays valid for
    // the whole call.
    SetSetting(kOwnedItems, std::string_view(root.Dump()));
    return false;
}

}  // namespace game
