/*
 * Turns a received daily-event bulletin into one that this client can run, then answers item
 * queries and changes store prices from the result. Initialise copies the bulletin through its
 * JSON form, ProcessBulletin picks a helper by the concrete class to narrow the copy in place, and
 * TryEnumFromObject settles the kind. The later queries read the narrowed copy and the kind, so
 * they count on Initialise having returned true. BeginEvent and EndEvent put discounts on and take
 * them off by looking the ids up in the store each time, with no record of the items touched.
 */
#include "meta/events/DailyEvent.h"

#include <algorithm>

#include "backend/bulletins/GameBulletins.h"
#include "backend/clock/TamNetTime.h"
#include "backend/store/StoreMessages.h"
#include "backend/wire/TamNetClientTools.h"
#include "core/save/User.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/World.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"

namespace game {

DESCRIBE_ENUM(eDailyEventType, CharacterBonus, TemporaryItem, MysteryBoxBonus, ItemTrial, OutfitDiscount,
              FootballCoinBonus, ItemDiscount);

using namespace TamNetClient::Rumblerun2::DailyEventBulletins;
using TamNetClient::Store::Core::Currency;

namespace {

// An absent wire array counts as holding no id.
bool Contains(const TamNetClient::WireArray<int32_t>& ids, int32_t id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

std::string NameOf(const DailyEvent::StoreItem& item) {
    return item.Name.value_or("");
}

// With no user nothing counts as owned, so the items pass the ownership filters.
bool Owns(int32_t itemId) {
    User* user = User::Instance().Get();
    return user && user->CheckPurchase(itemId);
}

// An absent cost list and an empty one both mean that the item is free.
bool HasCosts(const DailyEvent::StoreItem& item) {
    return item.Costs && !item.Costs->empty();
}

// Also null while there is no store, so each listed id then looks unknown and the kinds that need
// items are refused.
StoreItemPtr FindItem(int32_t id) {
    StoreManager* store = StoreManager::Instance().Get();
    return store ? store->FindItemID(id) : nullptr;
}

/// The checks that every listed id goes through first: known, enabled. Logs and answers none for a skip.
StoreItemPtr KnownEnabledItem(int32_t id) {
    StoreItemPtr item = FindItem(id);
    if (!item) {
        engine::Log::Warning("[DailyEvent] Skipped item - Unknown item on client. {}", id);
        return nullptr;
    }
    if (!item->ItemEnabled) {
        engine::Log::Error("[DailyEvent] Skipped item - Expected server to only send enabled items but received:{}",
                           NameOf(*item));
        return nullptr;
    }
    return item;
}

bool NamesKnownCharacter(const DailyEvent::StoreItem& item) {
    if (StoreItemExtensions::HasKnownCharacters(item)) return true;
    engine::Log::Warning("[DailyEvent] Skipped item - No known characters on client. {} {}", item.ItemId, NameOf(item));
    return false;
}

// Answers true for an item to drop, the reverse of NamesKnownCharacter, so callers negate only one
// of the two.
bool IsHidden(const DailyEvent::StoreItem& item) {
    if (!CharacterManager::CheckHidden(item)) return false;
    engine::Log::Warning("[DailyEvent] Skipped item - It is hidden {}", NameOf(item));
    return true;
}

// The count must be above zero, and the result is used directly as an index; both callers refuse
// an empty list before they draw.
int32_t RandomIndex(size_t count) {
    return engine::Random::Global().Range(0, static_cast<int>(count));
}

// Keeps the server's character if it is enabled here, otherwise writes a random enabled one into
// the bulletin. The manager saves the narrowed copy, so after a restart the drawn character passes
// the first test and stays, as long as it is still enabled.
bool ProcessCharacterBonus(DailyEventCharacterBonus& bonus) {
    const CharacterManager* characters = CharacterManager::Instance().Get();
    if (characters && characters->IsCharacterEnabled(bonus.character)) return true;
    engine::Log::Warning(
        "[DailyEvent] Randomly selecting character as the one from the server is unknown by the client: {}  "
        "UniqueId: {}",
        bonus.character, bonus.Identifier.value_or(""));
    std::vector<int32_t> enabled;
    const auto count = static_cast<int32_t>(CharacterManager::CharacterNames().size());
    // Without a CharacterManager no index is collected, and the event is refused below.
    for (int32_t index = 0; index < count; ++index) {
        if (characters && characters->IsCharacterEnabled(index)) enabled.push_back(index);
    }
    // With no character enabled there is nobody to give the bonus to, and the event cannot run.
    if (enabled.empty()) return false;
    bonus.character = enabled[RandomIndex(enabled.size())];
    return true;
}

// Keeps all usable ids in their received order instead of choosing one. Neither price nor
// ownership is looked at, so free and owned items stay in the list; the event is refused only when
// nothing is left, which covers an absent list too.
bool ProcessTemporaryItem(DailyEventTemporaryItem& temporary) {
    std::vector<int32_t> kept;
    for (int32_t id : temporary.itemIds.value_or(std::vector<int32_t>{})) {
        const StoreItemPtr item = KnownEnabledItem(id);
        if (item && NamesKnownCharacter(*item)) kept.push_back(id);
    }
    if (kept.empty()) {
        engine::Log::Error("[DailyEvent] Ignoring bulletin because it has no known items. UniqueId: {}",
                           temporary.Identifier.value_or(""));
        return false;
    }
    temporary.itemIds = std::move(kept);
    return true;
}

// Narrows the hints to a single id drawn at random, preferring items that the player does not own.
// With hints 10, 11 and 12, where 11 is owned and 12 is hidden, the unowned list is just 10, so 10
// is chosen. If 10 were owned as well, the draw would be between 10 and 11.
bool ProcessItemTrial(DailyEventItemTrial& trial) {
    std::vector<int32_t> owned;
    std::vector<int32_t> unowned;
    for (int32_t id : trial.itemIdHints.value_or(std::vector<int32_t>{})) {
        const StoreItemPtr item = KnownEnabledItem(id);
        if (!item || IsHidden(*item)) continue;
        if (!HasCosts(*item)) {
            engine::Log::Warning("[DailyEvent] Skipped item - Did not expect trial items to be free. {} {}", id,
                                 NameOf(*item));
            continue;
        }
        if (!NamesKnownCharacter(*item)) continue;
        if (Owns(id)) {
            engine::Log::Warning("[DailyEvent] Skipped item - Already purchased. {} {}", id, NameOf(*item));
            owned.push_back(id);
        } else {
            unowned.push_back(id);
        }
    }
    // Owned items serve as the fallback. A saved trial comes back with its one id, so if the
    // player has bought that item since, it lands in the owned list and the trial still runs.
    const std::vector<int32_t>& candidates = unowned.empty() ? owned : unowned;
    if (candidates.empty()) {
        engine::Log::Warning("[DailyEvent] All item ID's were skipped in event, see earlier logs for details");
        return false;
    }
    // The result stays a list, now of one entry, because IsItemTrial and GetDiscountedItems read
    // the id from this same field.
    trial.itemIdHints = std::vector<int32_t>{candidates[RandomIndex(candidates.size())]};
    return true;
}

/// The ids of one set that a discount can apply to.
std::vector<int32_t> DiscountableIds(const ItemSet& set) {
    std::vector<int32_t> ids;
    for (int32_t id : set.itemIds.value_or(std::vector<int32_t>{})) {
        const StoreItemPtr item = KnownEnabledItem(id);
        if (!item || IsHidden(*item)) continue;
        if (!HasCosts(*item)) {
            engine::Log::Error(
                "[DailyEvent] Data Error: Skipped item - Did not expect discounted items to be free. {} {}", id,
                NameOf(*item));
            continue;
        }
        // The event carries one coin and one gem discount, so an item with neither kind of price
        // has nothing for them to act on.
        if (!DailyEvent::HasCoinGemPurchase(*item)) {
            engine::Log::Error(
                "[DailyEvent]  Data Error: Skipped item - Expected items to cost either coins or gems so we can "
                "discount them. {} {}",
                id, NameOf(*item));
            continue;
        }
        if (!NamesKnownCharacter(*item)) continue;
        // Unlike a trial, a discount has no fallback to owned items: a set that the player has
        // bought out comes back empty and is passed over.
        if (Owns(id)) {
            engine::Log::Warning("[DailyEvent] Skipped item - Already purchased. {} {}", id, NameOf(*item));
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

// Takes the first set, in received order, that still has a discountable item, and discards the
// others. With sets {1, 2} and {3}, where the player owns 1 and 2, the bulletin ends up with the
// single set {3}. The fromSave flag changes only which message is logged when no set qualifies.
bool ProcessItemDiscount(DailyEventItemDiscount& discount, bool fromSave) {
    TamNetClient::WireRef<ItemSet> keptSet;
    if (discount.itemSets) {
        for (const TamNetClient::WireRef<ItemSet>& set : *discount.itemSets) {
            if (!set) continue;
            std::vector<int32_t> ids = DiscountableIds(*set);
            if (ids.empty()) continue;
            // The set is cut down to its usable ids before it is kept, so later readers need not
            // filter again.
            set->itemIds = std::move(ids);
            keptSet = set;
            break;
        }
    }
    if (!keptSet) {
        // A saved event holds only its one kept set. Once the player has bought everything in it,
        // the next restore finds nothing to discount, which is logged as a completion.
        if (fromSave) {
            engine::Log::Warning("[DailyEvent] DailyEvent has been completed");
        } else {
            engine::Log::Warning("[DailyEvent] Ignoring event as we have all items that could be discounted");
        }
        return false;
    }
    discount.itemSets = std::vector<TamNetClient::WireRef<ItemSet>>{keptSet};

    // Finds out which of the two currencies the kept items are priced in. One price in a currency
    // is enough to keep that discount for the whole set.
    bool anyCoins = false;
    bool anyGems = false;
    for (int32_t id : *keptSet->itemIds) {
        const StoreItemPtr item = FindItem(id);
        if (!item || !item->Costs) continue;
        for (const auto& cost : *item->Costs) {
            const auto price = cost ? cost->Price() : std::nullopt;
            anyCoins = anyCoins || (price && price->currency == Currency::Coins);
            anyGems = anyGems || (price && price->currency == Currency::Gems);
        }
    }
    if (!anyCoins && !anyGems) {
        engine::Log::Error(
            "[DailyEvent] Error with discounted items: should only be selecting items that have coin or gem costs so "
            "we can actually discount them ");
        return false;
    }
    // A discount that no kept item can use is zeroed, so readers see only amounts that apply: a
    // set priced in coins alone keeps its coinDiscount and reports a gemDiscount of 0.
    if (!anyGems) discount.gemDiscount = 0;
    if (!anyCoins) discount.coinDiscount = 0;
    return true;
}

/// The one kept set of a processed discount, or none.
const ItemSet* KeptSet(const DailyEventItemDiscount& discount) {
    // Taking the front is enough, because ProcessItemDiscount leaves exactly one set in a bulletin
    // that it accepts.
    if (!discount.itemSets || discount.itemSets->empty()) return nullptr;
    return discount.itemSets->front().get();
}

}  // namespace

// Works in a fixed order: copy, narrow, then name the kind. On false the object may be partly
// filled, with serverBulletin and even a copy set while the type is still its default, so the
// caller must drop it, as DailyEventManager does.
bool DailyEvent::Initialise(const std::shared_ptr<Bulletin>& received, bool fromSave) {
    serverBulletin = received;
    if (!received) return false;
    // A private copy through the wire form, so narrowing it leaves the received object as it came.
    const std::optional<engine::Json> parsed = engine::Json::Parse(received->Serialise());
    if (parsed) {
        // The cast gives null when the text builds an object of some other class, and the check
        // below then refuses it.
        bulletin = std::dynamic_pointer_cast<Bulletin>(TamNetClient::TamNetClientTools::ConvertObject(*parsed));
    }
    if (!bulletin) return false;
    if (!ProcessBulletin(*bulletin, fromSave)) return false;
    if (!TryEnumFromObject(serverBulletin.get(), type)) {
        engine::Log::Error("[DailyEvent] Unrecognized bulletin : {}", serverBulletin->WireName());
        return false;
    }
    return true;
}

// The first matching class decides. The football bonus is refused until the tutorial is complete,
// the mystery box bonus needs no more checks, and the other four kinds go to helpers that may
// rewrite the bulletin. A class without a branch is refused, so a new kind needs one both here and
// in TryEnumFromObject.
bool DailyEvent::ProcessBulletin(Bulletin& bulletin, bool fromSave) {
    // This gate stands before the choice of kind, so it holds for all of them, including the
    // mystery box bonus that has no check of its own.
    if (!CharacterManager::IsBonusCharacterUnlocked()) {
        engine::Log::Error("[DailyEvent] Programmer error Expected vrok to be enabled for events to run.");
        return false;
    }
    if (dynamic_cast<DailyEventFootballBonus*>(&bulletin)) {
        const GameController* controller = GameController::Instance().Get();
        return controller && controller->tutorialComplete();
    }
    if (dynamic_cast<DailyEventMysteryBoxBonus*>(&bulletin)) return true;
    if (auto* bonus = dynamic_cast<DailyEventCharacterBonus*>(&bulletin)) return ProcessCharacterBonus(*bonus);
    if (auto* temporary = dynamic_cast<DailyEventTemporaryItem*>(&bulletin)) return ProcessTemporaryItem(*temporary);
    if (auto* trial = dynamic_cast<DailyEventItemTrial*>(&bulletin)) return ProcessItemTrial(*trial);
    if (auto* discount = dynamic_cast<DailyEventItemDiscount*>(&bulletin)) {
        return ProcessItemDiscount(*discount, fromSave);
    }
    engine::Log::Error("[DailyEvent] Unhandled event: {}", bulletin.Serialise());
    return false;
}

// The kind is set before any test so that it has a defined value on failure too. Since that value
// is also a real kind, callers must go by the return value. No branch yields OutfitDiscount.
bool DailyEvent::TryEnumFromObject(const Bulletin* bulletin, eDailyEventType& kind) {
    kind = eDailyEventType::MysteryBoxBonus;
    if (!bulletin) return false;
    if (dynamic_cast<const DailyEventCharacterBonus*>(bulletin)) {
        kind = eDailyEventType::CharacterBonus;
    } else if (dynamic_cast<const DailyEventTemporaryItem*>(bulletin)) {
        kind = eDailyEventType::TemporaryItem;
    } else if (dynamic_cast<const DailyEventMysteryBoxBonus*>(bulletin)) {
        kind = eDailyEventType::MysteryBoxBonus;
    } else if (dynamic_cast<const DailyEventItemTrial*>(bulletin)) {
        kind = eDailyEventType::ItemTrial;
    } else if (dynamic_cast<const DailyEventItemDiscount*>(bulletin)) {
        kind = eDailyEventType::ItemDiscount;
    } else if (dynamic_cast<const DailyEventFootballBonus*>(bulletin)) {
        kind = eDailyEventType::FootballCoinBonus;
    } else {
        return false;
    }
    return true;
}

// One coin or gem price among several costs is enough; null entries and costs without a price are
// passed over.
bool DailyEvent::HasCoinGemPurchase(const StoreItem& item) {
    if (!item.Costs) return false;
    return std::any_of(item.Costs->begin(), item.Costs->end(), [](const auto& cost) {
        const auto price = cost ? cost->Price() : std::nullopt;
        return price && price->IsCoinsOrGems();
    });
}

// Puts whole store fronts through filters much like those for bulletin ids. An unknown front is
// skipped, and a missing store gives an empty list. Nothing removes duplicates, so an item on two
// of the named fronts is returned twice.
std::vector<StoreItemPtr> DailyEvent::FindUnpurchasedItems(const std::vector<std::string>& storeFronts,
                                                           bool coinGemOnly) {
    std::vector<StoreItemPtr> found;
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return found;
    for (const std::string& name : storeFronts) {
        const StoreManager::StoreFrontPtr front = store->FindStoreFront(name);
        if (!front || !front->Items) continue;
        for (const StoreItemPtr& item : *front->Items) {
            // Tested ahead of the enabled flag, so a disabled item that names no known character
            // is dropped without an error in the log.
            if (!item || !StoreItemExtensions::HasKnownCharacters(*item)) continue;
            if (!item->ItemEnabled) {
                engine::Log::Error(
                    "[DailyEvent] Skipped item - Expected server to only send enabled items but received:{}",
                    NameOf(*item));
                continue;
            }
            if (CharacterManager::CheckHidden(*item) || Owns(item->ItemId) || !HasCosts(*item)) continue;
            if (coinGemOnly && !HasCoinGemPurchase(*item)) continue;
            found.push_back(item);
        }
    }
    return found;
}

// The outputs are reset first, so on false they hold no ids and zero discounts whatever the caller
// passed in.
bool DailyEvent::GetDiscountedItems(std::vector<int32_t>& itemIds, float& coinDiscount, float& gemDiscount) const {
    itemIds.clear();
    coinDiscount = 0;
    gemDiscount = 0;
    if (type == eDailyEventType::ItemTrial) {
        if (const auto* trial = dynamic_cast<const DailyEventItemTrial*>(bulletin.get())) {
            itemIds = trial->itemIdHints.value_or(std::vector<int32_t>{});
            // A trial passes a fixed 1 for both currencies, where a discount event passes the
            // amounts from its bulletin.
            coinDiscount = 1;
            gemDiscount = 1;
            return true;
        }
    }
    if (type == eDailyEventType::ItemDiscount) {
        if (const auto* discount = dynamic_cast<const DailyEventItemDiscount*>(bulletin.get())) {
            // With no kept set the answer is still true but the id list stays empty, so applying
            // it visits no item.
            if (const ItemSet* set = KeptSet(*discount)) itemIds = set->itemIds.value_or(std::vector<int32_t>{});
            coinDiscount = static_cast<float>(discount->coinDiscount);
            gemDiscount = static_cast<float>(discount->gemDiscount);
            return true;
        }
    }
    return false;
}

// Walks the fronts instead of looking each id up, so an item listed on two fronts is visited once
// for each. The visitor must therefore bear being called more than once for the same id.
template <class F>
void DailyEvent::ForEachListedItem(const std::vector<int32_t>& itemIds, F&& visit) const {
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return;
    const auto& fronts = store->StoreFrontList();
    if (!fronts) return;
    for (const StoreManager::StoreFrontPtr& front : *fronts) {
        if (!front || !front->Items) continue;
        for (const StoreItemPtr& item : *front->Items) {
            if (item && std::find(itemIds.begin(), itemIds.end(), item->ItemId) != itemIds.end()) visit(*item);
        }
    }
}

// Changes the store's own item objects, so anything that reads them sees the new prices;
// RemoveItemDiscounts is the counterpart that must follow.
void DailyEvent::ApplyItemDiscounts() const {
    std::vector<int32_t> ids;
    float coinDiscount = 0;
    float gemDiscount = 0;
    if (!GetDiscountedItems(ids, coinDiscount, gemDiscount)) return;
    ForEachListedItem(ids, [&](StoreItem& item) { item.SetDiscountedCosts(coinDiscount, gemDiscount); });
}

// Finds the items again from the same bulletin, so its ids must not change while the event runs:
// an id removed in between would keep its discount. The two amounts are fetched only because
// GetDiscountedItems fills them along with the ids.
void DailyEvent::RemoveItemDiscounts() const {
    std::vector<int32_t> ids;
    float coinDiscount = 0;
    float gemDiscount = 0;
    if (!GetDiscountedItems(ids, coinDiscount, gemDiscount)) return;
    ForEachListedItem(ids, [](StoreItem& item) { item.RemoveDiscount(); });
}

// Only the two kinds that change prices have work here. A character bonus, for one, is applied by
// DailyEventManager at the start of a run.
void DailyEvent::BeginEvent() const {
    if (type == eDailyEventType::ItemTrial || type == eDailyEventType::ItemDiscount) ApplyItemDiscounts();
}

// Must test for the same kinds as BeginEvent, or discounts would stay on the items after the
// event.
void DailyEvent::EndEvent() const {
    if (type == eDailyEventType::ItemTrial || type == eDailyEventType::ItemDiscount) RemoveItemDiscounts();
}

// Goes by the bulletin's class and not by the stored kind; with no bulletin the cast gives null
// and the answer is false.
bool DailyEvent::IsItemTrial(int32_t itemId) const {
    const auto* trial = dynamic_cast<const DailyEventItemTrial*>(bulletin.get());
    return trial && Contains(trial->itemIdHints, itemId);
}

bool DailyEvent::IsTemporaryItemEnabled(int32_t itemId) const {
    const auto* temporary = dynamic_cast<const DailyEventTemporaryItem*>(bulletin.get());
    return temporary && Contains(temporary->itemIds, itemId);
}

// Covers the three kinds that list items. The bonus kinds concern no particular item and answer
// false for any id.
bool DailyEvent::IsDailyEventItem(int32_t itemId) const {
    switch (type) {
        case eDailyEventType::TemporaryItem:
            return IsTemporaryItemEnabled(itemId);
        case eDailyEventType::ItemTrial:
            return IsItemTrial(itemId);
        case eDailyEventType::ItemDiscount:
            if (const auto* discount = dynamic_cast<const DailyEventItemDiscount*>(bulletin.get())) {
                const ItemSet* set = KeptSet(*discount);
                return set && Contains(set->itemIds, itemId);
            }
            return false;
        default:
            return false;
    }
}

// Without a bulletin this gives 0, which cannot be told from Sunday.
int32_t DailyEvent::dayOfWeek() const {
    return bulletin ? bulletin->EventDay : 0;
}

engine::DateTime DailyEvent::startTime() const {
    return TamNetTime::EpochToDateTime(bulletin ? bulletin->StartTimestamp : 0, false);
}

// Timestamps are in milliseconds, as InjectDebugBulletin writes them. With no bulletin, timestamp
// 0 is converted instead.
engine::DateTime DailyEvent::expiryTime() const {
    return TamNetTime::EpochToDateTime(bulletin ? bulletin->EndTimestamp : 0, false);
}

float DailyEvent::secondsLeft() const {
    const int64_t now = engine::World::Get().GetWallClock().UtcTicks();
    // The subtraction is done in whole ticks and the division in double. Turning the two large
    // tick counts into floats first would round away the small difference between them. With 90
    // seconds left the difference is 90 * kTicksPerSecond, which gives 90.
    return static_cast<float>(static_cast<double>(expiryTime().Ticks() - now) /
                              static_cast<double>(engine::TimeSpan::kTicksPerSecond));
}

}  // namespace game
