#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "meta/badges/BadgeManager.h"
#include "meta/badges/BadgePath.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/characters/CharacterManager.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/toasts/ToastManager.h"
#include "ui/toasts/ToastMessageData.h"

namespace game {

namespace {
using TamNetClient::Rumblerun2::StoreItems::ItemReferenceReward;
using TamNetClient::Rumblerun2::StoreItems::ObjectTagRewardPackage;
using TamNetClient::Store::Core::StoreFront;
using TamNetClient::Store::Core::StoreItem;

constexpr std::string_view kAccountVersionKey = "AccountVersion";
constexpr std::string_view kUnlockedVrokKey = "UnlockedVrok";
constexpr std::string_view kNoOutfit = "No";

/// The loaded store fronts, in catalogue order.
std::span<const TamNetClient::WireRef<StoreFront>> StoreFronts() {
    const StoreManager* store = StoreManager::Instance().Get();
    if (!store) return {};
    const auto& fronts = store->StoreFrontList();
    if (!fronts) return {};
    return *fronts;
}

const StoreFront* FindStoreFront(std::string_view name) {
    for (const auto& front : StoreFronts()) {
        if (front && front->Name && *front->Name == name) return front.get();
    }
    return nullptr;
}

std::span<const TamNetClient::WireRef<StoreItem>> ItemsOf(const StoreFront& front) {
    if (!front.Items) return {};
    return *front.Items;
}

const StoreItem* FindItemName(std::string_view frontName, std::string_view name) {
    const StoreFront* front = FindStoreFront(frontName);
    if (!front) return nullptr;
    for (const auto& item : ItemsOf(*front)) {
        if (item && item->Name && *item->Name == name) return item.get();
    }
    return nullptr;
}

const StoreItem* FindItemName(std::string_view name) {
    for (const auto& front : StoreFronts()) {
        if (!front) continue;
        for (const auto& item : ItemsOf(*front)) {
            if (item && item->Name && *item->Name == name) return item.get();
        }
    }
    return nullptr;
}

const StoreItem* FindItemID(int32_t id) {
    for (const auto& front : StoreFronts()) {
        if (!front) continue;
        for (const auto& item : ItemsOf(*front)) {
            if (item && item->ItemId == id) return item.get();
        }
    }
    return nullptr;
}

void MarkAsPurchased(const StoreItem& item) {
    // The store also owns the items that its item-reference rewards name.
    StoreManager* store = StoreManager::Instance().Get();
    if (const auto held = store ? store->FindItemID(item.ItemId) : nullptr; held && held.get() == &item) {
        store->MarkAsPurchased(held);
    } else if (User* user = User::Instance().Get()) {
        user->Purchase(item.ItemId);
    }
}

bool Owns(int32_t id) {
    User* user = User::Instance().Get();
    return user && user->CheckPurchase(id);
}

bool IsFree(const StoreItem& item) {
    return !item.Costs || item.Costs->empty();
}

bool HasTag(const StoreItem& item, std::string_view tag) {
    if (!item.Rewards) return false;
    return std::ranges::any_of(*item.Rewards, [tag](const auto& reward) {
        const auto* tagged = dynamic_cast<const ObjectTagRewardPackage*>(reward.get());
        return tagged && tagged->Tag && *tagged->Tag == tag;
    });
}

/// The item has no tag rewards or no character is given, or one of its tags names the character.
bool CheckCharacter(const StoreItem& item, std::string_view character) {
    return StoreItemExtensions::CheckCharacter(item, character);
}

/// The token price of an item whose first cost is in tokens.
std::optional<int32_t> TokenPrice(const StoreItem& item) {
    const auto price = item.Price();
    if (!price || price->currency != TamNetClient::Store::Core::Currency::Tokens) return std::nullopt;
    return price->amount;
}

/// Splits at "_".
std::vector<std::string_view> SplitName(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = name.find('_', start);
        parts.push_back(name.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string CharacterItemName(int32_t index) {
    return fmt::format("Character{:02}", index);
}
}  // namespace

bool CharacterManager::TryConvertToAvatar(int32_t characterIndex, int32_t& avatar) const {
    if (characterIndex >= 0 && characterIndex < static_cast<int32_t>(CharacterNames().size())) {
        avatar = characterIndex;
        return true;
    }
    avatar = 0;
    return false;
}

bool CharacterManager::IsCharacterEnabled(int32_t characterIndex) const {
    const StoreItem* item = FindItemName("Character", CharacterItemName(characterIndex));
    return item && item->ItemEnabled;
}

bool CharacterManager::IsCharacterUnlocked(int32_t characterId) {
    if (characterId == Index(eAvatar::Vrok)) return Owns(kBonusCharacterItem);
    if (characterId == Index(eAvatar::MonkeyKing)) return Owns(kThirdCharacterItem);
    return true;
}

bool CharacterManager::IsBonusCharacterUnlocked() {
    return Owns(kBonusCharacterItem);
}

void CharacterManager::SetBonusCharacterUnlocked() {
    if (User* user = User::Instance().Get()) user->Purchase(kBonusCharacterItem);
}

const CharacterManager::StoreItem* CharacterManager::GetCharacterItem(int32_t characterId) const {
    return FindItemName(CharacterItemName(characterId));
}

int32_t CharacterManager::GetCharacterTokens(std::string_view characterName) const {
    const std::string_view name = characterName.empty() ? CharacterName() : characterName;
    int32_t tokens = 0;
    SaveStore::Get(fmt::format("Tokens_{}", name), tokens);
    return tokens;
}

std::vector<const CharacterManager::StoreItem*> CharacterManager::GetRemainingTokenUnlocksOrdered() const {
    std::vector<const StoreItem*> unlocks;
    for (const auto& front : StoreFronts()) {
        if (!front) continue;
        for (const auto& item : ItemsOf(*front)) {
            if (!item || !item->ItemEnabled || !TokenPrice(*item)) continue;
            if (!CheckCharacter(*item, CharacterName()) || Owns(item->ItemId)) continue;
            unlocks.push_back(item.get());
        }
    }
    std::ranges::stable_sort(unlocks, {}, [](const StoreItem* item) { return *TokenPrice(*item); });
    return unlocks;
}

const CharacterManager::StoreItem* CharacterManager::GetNextTokenUnlock(int32_t) const {
    const std::vector<const StoreItem*> unlocks = GetRemainingTokenUnlocksOrdered();
    return unlocks.empty() ? nullptr : unlocks.front();
}

void CharacterManager::CheckForTokenUnlocks() {
    const int32_t tokens = GetCharacterTokens();
    LocalisationManager* localisation = LocalisationManager::Instance().Get();
    for (const StoreItem* item : GetRemainingTokenUnlocksOrdered()) {
        // Every remaining unlock has a token price; the check cannot see into the list.
        if (*TokenPrice(*item) > tokens) break;  // NOLINT(bugprone-unchecked-optional-access)
        MarkAsPurchased(*item);
        if (ToastManager* toasts = ToastManager::Instance().Get(); toasts && localisation) {
            const std::string itemName = localisation->GetLocalisation(item->Name.value_or(""));
            toasts->QueueToast(ToastMessageData::CreateStoreItem(
                localisation->FormatLocalisation("Toast_TokenUnlocked", itemName), *item, {}));
        }
        if (BadgeManager* badges = BadgeManager::Instance().Get()) {
            std::shared_ptr<BadgePath> path = badges->AddPath("MainMenu", "Celebrity");
            path->AddPath("MenuButtons", "Outfits")
                .AddPath("CharacterScreenRight", fmt::format("Gear_{}", item->ItemId));
            path->FinalizePath();
        }
    }
}

int32_t CharacterManager::FindOwnedSkateboardCount() const {
    const StoreFront* front = FindStoreFront("Skateboard");
    if (!front) return 0;
    int32_t count = 0;
    for (const auto& item : ItemsOf(*front)) {
        if (!item || item->Name.value_or("").find("Upgrade") != std::string::npos) continue;
        if (Owns(item->ItemId) || IsFree(*item)) ++count;
    }
    return count;
}

std::vector<std::string> CharacterManager::FindFullOwnedOutfits(int32_t avatar, int32_t minOutfitSize,
                                                                bool includeFree) const {
    // Free pieces always count, whatever includeFree says.
    (void)includeFree;
    std::vector<std::string> outfits;
    std::vector<std::string> powerNames;
    if (const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get()) {
        for (const OutfitPowerManager::OutfitPower& power : powers->m_OutfitPowers) powerNames.push_back(power.m_Name);
    }
    const std::string_view character =
        avatar >= 0 && avatar < static_cast<int32_t>(CharacterNames().size()) ? CharacterNames()[avatar] : "";

    std::string outfit;
    bool spoiled = false;
    int32_t pieces = 0;
    const auto finish = [&] {
        if (!outfit.empty() && outfit != kNoOutfit && !spoiled && pieces >= minOutfitSize) outfits.push_back(outfit);
    };
    for (const std::string& power : powerNames) {
        const std::vector<std::string_view> parts = SplitName(power);
        if (parts.size() < 3) continue;
        if (parts[1] != outfit) {
            finish();
            outfit = std::string(parts[1]);
            spoiled = false;
            pieces = 0;
        }
        const StoreItem* item = FindItemName(parts[2], power);
        if (item && CheckCharacter(*item, character) && (Owns(item->ItemId) || IsFree(*item))) {
            ++pieces;
        } else {
            spoiled = true;
        }
    }
    finish();
    return outfits;
}

bool CharacterManager::CheckHidden(const StoreItem& item) {
    if (!HasTag(item, "Hidden")) return false;
    if (const DailyEventManager* events = DailyEventManager::Instance().Get(); events && events->currentEvent) {
        if (events->currentEvent->IsTemporaryItemEnabled(item.ItemId)) return false;
    }
    return !Owns(item.ItemId);
}

bool CharacterManager::CheckGift(const StoreItem& item) {
    return HasTag(item, "Gift");
}

bool CharacterManager::CheckCharacterClothing() {
    if (!m_CurrentCharacter || m_CurrentOutfit.empty()) return false;
    // Before the catalogue has loaded nothing can be looked up; resetting then would lose every stored choice.
    if (StoreFronts().empty()) return false;
    bool reset = false;
    for (const auto& [slot, worn] : m_CurrentOutfit) {
        const std::string key = fmt::format("Outfit_{}_{}", CharacterName(), slot);
        std::string stored;
        if (!SaveStore::Get(key, stored)) continue;
        const StoreItem* item = FindItemName(slot, stored);
        const DailyEventManager* events = DailyEventManager::Instance().Get();
        const bool onTrial = item && events && events->currentEvent && events->currentEvent->IsItemTrial(item->ItemId);
        const bool allowed =
            item && ((item->ItemEnabled && IsFree(*item) && !CheckHidden(*item)) || Owns(item->ItemId) || onTrial);
        if (allowed) continue;
        std::string fallback;
        if (slot == "Skateboard") {
            fallback = m_CurrentCharacter->m_DefaultSkateboard;
        } else if (slot == "Filter") {
            fallback = m_DefaultFilter;
        } else {
            for (size_t i = 0; i < static_cast<size_t>(kSegmentCount); ++i) {
                if (SegmentName(static_cast<eAvatarSegments>(i)) != slot) continue;
                if (i < m_CurrentCharacter->m_DefaultOutfit.size()) fallback = m_CurrentCharacter->m_DefaultOutfit[i];
            }
        }
        SaveStore::Set(key, fallback);
        reset = true;
    }
    return reset;
}

void CharacterManager::CheckItemConversion(std::string_view storeName) {
    if (!FindStoreFront(storeName)) return;
    User* user = User::Instance().Get();
    if (!user || !user->m_PurchaseList) return;
    // Purchases made here append to the list; walk a copy.
    const std::vector<int32_t> owned = *user->m_PurchaseList;
    for (int32_t id : owned) {
        const StoreItem* item = FindItemID(id);
        if (!item || !item->Rewards) continue;
        for (const auto& reward : *item->Rewards) {
            const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get());
            if (!reference || !reference->ItemRef) continue;
            if (const StoreItem* headgear = FindItemName("Headgear", *reference->ItemRef)) MarkAsPurchased(*headgear);
        }
    }
}

void CharacterManager::AccountConversion() {
    int32_t version = 0;
    SaveStore::Get(kAccountVersionKey, version);
    if (version != 0) return;
    User* user = User::Instance().Get();
    if (user) user->GetPurchases();

    if (user && user->m_PurchaseList) {
        // Purchases made here append to the list; walk a copy.
        const std::vector<int32_t> owned = *user->m_PurchaseList;
        for (int32_t id : owned) {
            const StoreItem* item = FindItemID(id);
            if (!item || !item->Name) continue;
            const std::vector<std::string_view> parts = SplitName(*item->Name);
            if (parts.size() < 2) continue;
            if (const StoreItem* gear = FindItemName("Gear", fmt::format("{}_{}", parts[0], parts[1]))) {
                MarkAsPurchased(*gear);
            }
        }
    }

    for (std::string_view name : CharacterNames()) {
        const std::string torsoKey = fmt::format("Outfit_{}_Torso", name);
        std::string torso;
        if (!SaveStore::Get(torsoKey, torso)) continue;
        if (const size_t at = torso.find("_Torso"); at != std::string::npos) torso.erase(at, 6);
        SaveStore::Set(fmt::format("Outfit_{}_Gear", name), torso);
        SaveStore::Delete(torsoKey);
        SaveStore::Delete(fmt::format("Outfit_{}_Feet", name));
        SaveStore::Delete(fmt::format("Outfit_{}_Legs", name));
    }

    CheckItemConversion("Hat");
    CheckItemConversion("Accessory");

    bool unlockedVrok = false;
    if (SaveStore::Get(kUnlockedVrokKey, unlockedVrok) && unlockedVrok) {
        if (user) user->Purchase(kOldSaveUnlockItem);
        SaveStore::Delete(kUnlockedVrokKey);
    }
    SaveStore::Set(kAccountVersionKey, 1);
}

}  // namespace game
