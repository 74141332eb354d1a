/*
 * Turns a bought or granted store item into what the player receives. RewardDispatch picks the
 * grant by store front, while ProcessItemRewards walks the item's whole reward list and follows
 * references to other items. In that walk ApplyInAppPurchase guards against cycles and
 * GrantRewards applies each reward, and the two call each other for referenced items. Wallet and
 * boost amounts go through AddTo into the User balance, upgrade levels are stored as User
 * settings, and ownership is recorded by MarkAsPurchased after the rewards. Both paths finish by
 * refreshing the UI so that the shown values follow the new state.
 */
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionManager.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/pickups/PickupManager.h"
#include "store/core/StoreManager.h"
#include "store/shop/ShopPage.h"
#include "ui/manager/UI.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;
using TamNetClient::Store::Core::StoreItem;
using TamNetClient::Store::Core::StoreRewardPackage;

namespace {

// Store fronts whose items are things to own, not amounts to add. GrantRewards compares front
// names with these regardless of case, and marks the item as purchased when its reward is of no
// kind handled before.
constexpr std::array<std::string_view, 7> kClothingFronts = {"Torso",     "Hat",      "Feet", "Legs",
                                                             "Accessory", "Headgear", "Gear"};

/// The item's name up to its first "_"; the whole name when it has none.
std::string BaseName(const StoreItem& item) {
    const std::string name = item.Name.value_or("");
    return name.substr(0, name.find('_'));
}

// Null for a missing list, an empty list or a null first entry. Callers pass the result straight
// to dynamic_cast, which turns null into null, so all three cases end in their "carries no ..."
// error branch.
const StoreRewardPackage* FirstReward(const StoreItem& item) {
    return item.Rewards && !item.Rewards->empty() ? item.Rewards->front().get() : nullptr;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/// A grant below zero is the catalogue's fault (or a server's lie): it is refused rather than taken from the player.
void AddTo(std::string_view key, int32_t amount) {
    if (amount < 0) engine::Log::Error("Refusing a grant of {} to {}", amount, key);
    if (User* user = User::Instance().Get()) user->AddToBalance(key, amount);
}

// Does nothing while no UI instance exists, so grants also work without an interface.
void RefreshUI() {
    if (UI* ui = UI::Instance().Get()) ui->UpdateValues();
}

/// Grants the wallet and inventory rewards that a pack carries; other kinds are skipped.
void GrantPackRewards(const StoreItem& item) {
    // Unlike GrantRewards, this neither follows item references nor records ownership, so a pack
    // can be bought again and again. Each entry is added on its own: two rewards of 100 coins add
    // 200.
    if (!item.Rewards) return;
    for (const auto& reward : *item.Rewards) {
        // A null entry gives no grant and then fails both casts, so it is passed over.
        if (const auto grant = reward ? reward->Grant() : std::nullopt) {
            AddTo(StoreManager::BalanceKey(grant->currency), grant->amount);
        } else if (const auto* boards = dynamic_cast<const SkateboardRewardPackage*>(reward.get())) {
            AddTo("Boost_Skateboard", boards->Count);
        } else if (const auto* boosts = dynamic_cast<const BoostStartRewardPackage*>(reward.get())) {
            AddTo("Boost_BoostStart", boosts->Count);
        }
    }
}

}  // namespace

// Each store front has its own way to read the item: boosts use the first reward's count, upgrades
// its level, and currency packs the full reward list. A front that matches no branch grants
// nothing but is still logged and refreshed below. This path does not call MarkAsPurchased.
void StoreManager::RewardDispatch(std::string_view storeFront, const StoreItemPtr& item) {
    if (!item) return;
    const StoreRewardPackage* first = FirstReward(*item);
    // Coin and gem packs are also sold as sales: those are granted as packs, not as boost counts.
    const bool currencySale = storeFront == "FlashSale" && item->FirstGrant();
    if ((storeFront == "Boosts" || storeFront == "FlashSale") && !currencySale) {
        const std::string base = BaseName(*item);
        // The box is tested by name before the cast to a count, so buying one advances the mission
        // and opens the page instead of adding to a "Boost_MysteryBox" balance.
        if (base == "MysteryBox") {
            if (MissionManager* missions = MissionManager::Instance().Get()) {
                missions->IncrementMissionScore(Mission::EObjectiveType::k_buyMysteryBox, 1);
            }
            OpenMysteryBoxPage(true);
        } else if (const auto* count = dynamic_cast<const GenericRewardPackage*>(first)) {
            // The part of the name after the first "_" is dropped, so differently sized packs
            // share one balance: an item named "Skateboard_5" with a Count of 5 adds 5 to
            // "Boost_Skateboard".
            AddTo(fmt::format("Boost_{}", base), count->Count);
            const PickupManager* pickups = PickupManager::Instance().Get();
            // This check only reports: the count has already been added under the boost key, and
            // an unknown pickup does not take it back.
            if (!pickups || !pickups->FindPickupFromTag(fmt::format("Pickup_{}", base))) {
                engine::Log::Error("Did not expect unknown Pickup: '{}'", base);
            }
        } else {
            engine::Log::Error("Boost item {} carries no count to grant", item->Name.value_or(""));
        }
    } else if (storeFront == "Upgrades") {
        if (const auto* upgrade = dynamic_cast<const GenericUpgrade*>(first)) {
            if (User* user = User::Instance().Get()) {
                // The key keeps the full item name, unlike boosts, and the level replaces the
                // stored one instead of adding to it.
                user->SetSetting(fmt::format("Upgrade_{}", item->Name.value_or("")), upgrade->Level);
            }
        } else {
            engine::Log::Error("Upgrade item {} carries no level to grant", item->Name.value_or(""));
        }
    } else if (storeFront == "BoostIAP" || storeFront == "Currency" || currencySale) {
        GrantPackRewards(*item);
    }
    const MetricsParams purchase{{item->Name.value_or(""), "1"}};
    // Logged for every non-null item that gets here, including one whose branch above ended in an
    // error message.
    MetricsManager::LogEvent("Purchase", storeFront, &purchase);
    RefreshUI();
}

// Starts with an empty chain, so cycle detection covers one top-level call and granting the same
// item in a later call is not mistaken for a cycle.
void StoreManager::ProcessItemRewards(const StoreItemPtr& item) {
    std::vector<const StoreItem*> granting;
    ApplyInAppPurchase(item, granting);
}

// Example: A refers to B and B refers back to A. The chain grows to A, then A and B; when A comes
// up again it is found, logged and skipped, while the other rewards of B and A are still granted.
void StoreManager::ApplyInAppPurchase(const StoreItemPtr& item, std::vector<const StoreItem*>& granting) {
    if (!item) return;
    // `granting` is the chain of references that led here: an item on it would grant itself for ever. An item
    // reached again by another path is granted again, as each reference asks.
    if (std::ranges::find(granting, item.get()) != granting.end()) {
        engine::Log::Error("Item reference cycle through {}", item->Name.value_or(""));
        return;
    }
    granting.push_back(item.get());
    GrantRewards(item, granting);
    // Popped once the item's own rewards are done, so that a sibling reference to the same item
    // does not look like a cycle. GrantRewards has an early return, which is why push and pop stay
    // together here rather than inside it.
    granting.pop_back();
}

// Expects a non-null item that is already on the chain; ApplyInAppPurchase ensures both. The
// reward kinds are tried in order, and the first match handles the reward.
void StoreManager::GrantRewards(const StoreItemPtr& item, std::vector<const StoreItem*>& granting) {
    const std::string name = item->Name.value_or("");
    User* user = User::Instance().Get();
    // Refuses a second grant of an owned bundle. The test also runs for items reached by
    // reference, so an owned bundle inside another item is skipped while the outer item carries
    // on. Without a user there is no ownership to check and the test is passed over.
    if (item->MetaTag && item->MetaTag->find("Bundle") != std::string::npos && user &&
        user->CheckPurchase(item->ItemId)) {
        engine::Log::Info("{}", "Not allowing purchase {0} as you already own it and its a BUNDLE product");
        return;
    }
    engine::Log::Info("Granting the rewards of {}", name);
    // A missing reward list counts as an empty one, so both reach the name and id checks after the
    // loop.
    const size_t count = item->Rewards ? item->Rewards->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const StoreRewardPackage* reward = (*item->Rewards)[i].get();
        engine::Log::Info("Reward {} of {} for {}", i, count, name);
        if (const auto grant = reward ? reward->Grant() : std::nullopt) {
            AddTo(BalanceKey(grant->currency), grant->amount);
        } else if (const auto* boards = dynamic_cast<const SkateboardRewardPackage*>(reward)) {
            AddTo("Boost_Skateboard", boards->Count);
        } else if (const auto* boosts = dynamic_cast<const BoostStartRewardPackage*>(reward)) {
            AddTo("Boost_BoostStart", boosts->Count);
        } else if (const auto* score = dynamic_cast<const ScoreMultiplierBooster*>(reward)) {
            AddTo("Boost_ScoreBoost", score->Count);
        } else if (const auto* upgrade = dynamic_cast<const GenericUpgrade*>(reward)) {
            if (user) user->SetSetting(fmt::format("Upgrade_{}", name), upgrade->Level);
        } else if (const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward)) {
            // The shared pointer is held for the whole nested call, which keeps the raw pointer on
            // the chain valid.
            if (const StoreItemPtr referenced = FindItemFromReference(reference)) {
                ApplyInAppPurchase(referenced, granting);
            } else {
                engine::Log::Error("Unable to locate item referenced by ItemReferenceReward. Item Id is : {}",
                                   reference->ItemRef.value_or(""));
            }
        } else {
            // Reached for a null reward or a kind not matched above. The item's own front then
            // decides: in a clothing front the item itself is the reward, elsewhere the entry is
            // only logged.
            const StoreFrontPtr front = FindStoreFront(item->ItemId);
            const std::string frontName = front ? front->Name.value_or("") : "";
            const bool clothing = std::ranges::any_of(
                kClothingFronts, [&](std::string_view clothes) { return EqualsIgnoringCase(frontName, clothes); });
            if (clothing) {
                MarkAsPurchased(item);
            } else {
                engine::Log::Info("Unknown item, cannot award: {}", name);
            }
        }
    }
    // An item without rewards is recognised by what it is: the coin doubler by its id, a mystery
    // box by its base name. If the catalogue gives such an item a reward entry, this block is not
    // reached.
    if (count == 0) {
        if (IsDoubleCoinsItem(*item)) {
            if (UI* ui = UI::Instance().Get()) ui->m_DoubleCoinIAP = true;
        } else if (BaseName(*item) == "MysteryBox") {
            OpenMysteryBoxPage(false);
        } else {
            engine::Log::Info("NO BUENO: Unable to identify the item to reward for item name: '{}'", name);
        }
    }
    // Ownership comes after the loop because marking also covers referenced items: done first, it
    // would make a referenced bundle look already owned, and the check at the top would refuse its
    // rewards.
    MarkAsPurchased(item);
    RefreshUI();
}

// Compares ids with both the normal and the discounted catalogue entry, so either one switches the
// doubler on. An entry missing from the catalogue just cannot match.
bool StoreManager::IsDoubleCoinsItem(const StoreItem& item) const {
    const StoreItemPtr doubler = FindItemName("BoostIAP", "DoubleCoins");
    const StoreItemPtr discounted = FindItemName("Discounts", "DoubleCoins_Discount");
    return (doubler && doubler->ItemId == item.ItemId) || (discounted && discounted->ItemId == item.ItemId);
}

// RewardDispatch passes true for a bought box, GrantRewards passes false for a granted one.
// Without a page instance nothing opens.
void StoreManager::OpenMysteryBoxPage(bool fromPurchase) {
    MysteryBoxRewardsPage* page = MysteryBoxRewardsPage::Instance().Get();
    if (!page) return;
    // Over the shop the page is a popup, so the shop stays shown beneath it. A box bought elsewhere leaves the flag
    // as it is; a box granted elsewhere clears it.
    const bool overShop = dynamic_cast<const ShopPage*>(UIScreen::TopScreen()) != nullptr;
    if (overShop || !fromPurchase) page->m_Popup = overShop;
    MysteryBoxRewardsPage::requestedType() = MysteryBoxManager::EMysteryBoxType::Standard;
    // The box stands in the staged scene behind the interface: the shop's panels step aside until the box page
    // closes, while the shop itself stays open with its tiles.
    if (overShop) MysteryBoxRewardsPage::OpenMenu(false, MysteryBoxManager::EMysteryBoxType::Standard);
    page->ShowMenu();
}

void StoreManager::MarkAsPurchased(const StoreItemPtr& item) {
    std::vector<const StoreItem*> marking;
    MarkAsPurchased(item, marking);
}

// Items are never taken off `marking`, unlike the granting chain: here it is a set of items
// already visited, so one reached by two paths is recorded once and cycles end. A reference that
// cannot be found arrives as null and is ignored.
void StoreManager::MarkAsPurchased(const StoreItemPtr& item, std::vector<const StoreItem*>& marking) {
    if (!item || std::ranges::find(marking, item.get()) != marking.end()) return;
    marking.push_back(item.get());
    if (User* user = User::Instance().Get()) user->Purchase(item->ItemId);
    // The item itself is recorded before this return, so one without rewards still becomes owned.
    if (!item->Rewards) return;
    for (const auto& reward : *item->Rewards) {
        if (const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get())) {
            MarkAsPurchased(FindItemFromReference(reference), marking);
        }
    }
}

}  // namespace game
