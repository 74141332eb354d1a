/*
 * Answers questions about a store item from its rewards and its name. Character and device checks
 * read the tags among the item's own rewards; only the character collection also follows item
 * references, through the store manager's catalogue. Sprite, thumbnail and text keys are cut from
 * the name at its underscores, so they depend on how catalogue names are formed. No state is kept
 * here: the singletons are asked afresh on each call, and a missing one has a defined result.
 */
#include "store/core/StoreItemExtensions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/device/PerformanceDetector.h"
#include "core/random/Random_Shuffle.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/widgets/Image.h"
#include "run/characters/CharacterManager.h"
#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"

namespace game::StoreItemExtensions {

using namespace TamNetClient::Rumblerun2::StoreItems;
using Level = PerformanceDetector::PerformanceLevel;

namespace {

// Keyed by the finished "Icon_" name that GetSpriteName builds, not by the item name. The array's
// size is part of its type, so a new pair needs the count raised with it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> m_IconMapping = {{
    {"Icon_DoubleCoins", "Icon_Graphic_DoubleCoins"},
    {"Icon_StarterPack", "Icon_Graphic_StarterPack"},
    {"Icon_CelebrityPack", "Icon_Graphic_CelebrityPack"},
    {"Icon_StarPack", "Icon_Graphic_StarPack"},
    {"Icon_ZenolitePack", "Icon_Graphic_ZenolitePack"},
    {"Icon_ZenoliteSkaterPack", "Icon_Graphic_ZenoliteSkaterPack"},
    {"Icon_ScoreBoost", "Icon_Graphic_ScoreBoost"},
    {"Icon_Skateboard", "Icon_Graphic_Skateboard"},
    {"Icon_BoostStart", "Icon_Graphic_BoostStart"},
    {"Icon_MysteryBox", "Icon_Graphic_MysteryBox"},
    {"Icon_Rocket", "Icon_Graphic_Rocket"},
    {"Icon_Magnet", "Icon_Graphic_Magnet"},
    {"Icon_ScoreMultiplier", "Icon_Graphic_ScoreMultiplier"},
    {"Icon_CoinMultiplier", "Icon_Graphic_CoinMultiplier"},
    {"Icon_CoinBag", "Icon_Graphic_CoinBag"},
    {"Icon_DoubleJump", "Icon_Graphic_DoubleJump"},
}};

const auto& CharacterNames() {
    return CharacterManager::m_CharacterNames;
}

// The position in the name list is the character's identity throughout these helpers, so
// reordering that list changes what stored indices mean. An unknown name gives -1.
int32_t CharacterIndex(std::string_view name) {
    const auto& names = CharacterNames();
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

bool HasRewards(const StoreItem& item) {
    return item.Rewards && !item.Rewards->empty();
}

// Visits the tags of the item's own rewards in order, until the visitor returns true. Rewards of
// another class, null rewards and packages without a tag are passed over, and references are not
// followed.
template <class Visit>
void ForEachTag(const StoreItem& item, Visit&& visit) {
    if (!item.Rewards) return;
    for (const auto& reward : *item.Rewards) {
        if (const auto* tag = dynamic_cast<const ObjectTagRewardPackage*>(reward.get()); tag && tag->Tag) {
            if (visit(*tag->Tag)) return;
        }
    }
}

void CollectCharacters(const StoreItem& item, std::vector<eAvatar>& characters, std::vector<const StoreItem*>& seen) {
    if (std::ranges::find(seen, &item) != seen.end()) return;  // a loop of references
    // Marked before its rewards are walked: if A references B and B references A, the second visit
    // to A returns at once instead of recursing without end. Identity is the item's address, not
    // its name.
    seen.push_back(&item);
    if (!item.Rewards) return;
    const StoreManager* store = StoreManager::Instance().Get();
    for (const auto& reward : *item.Rewards) {
        if (const auto* tag = dynamic_cast<const ObjectTagRewardPackage*>(reward.get()); tag && tag->Tag) {
            const int32_t index = CharacterIndex(*tag->Tag);
            // Tags that name no character, such as "Low" or "High", give -1 and are dropped here.
            if (index >= 0 && std::ranges::find(characters, index) == characters.end()) characters.push_back(index);
        } else if (const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get())) {
            // Without a store manager, or when the reference resolves to nothing, the reference is
            // skipped and the characters found so far are kept.
            if (const auto referenced = store ? store->FindItemFromReference(reference) : nullptr) {
                CollectCharacters(*referenced, characters, seen);
            }
        }
    }
}

}  // namespace

bool CheckCharacter(const StoreItem& item, std::string_view character) {
    if (!HasRewards(item) || character.empty()) return true;
    bool found = false;
    // The lambda stores the comparison and returns it, so the walk ends at the first match. An
    // item whose rewards hold no tags at all ends with false, unlike an item without rewards.
    ForEachTag(item, [&](const std::string& tag) { return found = tag == character; });
    return found;
}

// Appends to the caller's list; a character already in it is not added again, so several items can
// be gathered into one list.
void GetCharacters(const StoreItem& item, std::vector<eAvatar>& characters) {
    std::vector<const StoreItem*> seen;
    CollectCharacters(item, characters, seen);
}

std::vector<eAvatar> GetCharacters(const StoreItem& item) {
    std::vector<eAvatar> characters;
    GetCharacters(item, characters);
    return characters;
}

std::optional<eAvatar> GetRandomCharacter(const StoreItem& item, bool unlockedOnly) {
    std::vector<eAvatar> characters = GetCharacters(item);
    // Shuffling first and then taking the first character that qualifies gives a random pick
    // without building a second, filtered list.
    Random_Shuffle::Shuffle(characters);
    const CharacterManager* manager = CharacterManager::Instance().Get();
    for (const eAvatar character : characters) {
        // Without a character manager nothing counts as enabled, so the result is none.
        if (!manager || !manager->IsCharacterEnabled(character)) continue;
        if (unlockedOnly && !CharacterManager::IsCharacterUnlocked(character)) continue;
        return character;
    }
    return std::nullopt;
}

bool CheckPerformance(const StoreItem& item) {
    if (!HasRewards(item)) return true;
    const PerformanceDetector* detector = PerformanceDetector::Instance().Get();
    // A missing detector is treated like a device whose tier is not known.
    const Level level = detector ? detector->performanceLevel() : Level::UNKNOWN;
    std::optional<bool> allowed;
    // The first tier tag found decides and ends the walk; character tags leave the answer unset.
    // On an UNKNOWN tier "Medium" passes while "Low" and "High" do not.
    ForEachTag(item, [&](const std::string& tag) {
        if (tag == "Low") allowed = level > Level::UNKNOWN;
        if (tag == "Medium") allowed = level == Level::UNKNOWN || level >= Level::MEDIUM;
        if (tag == "High") allowed = level == Level::HIGH;
        return allowed.has_value();
    });
    // No tier tag among the rewards means no restriction.
    return allowed.value_or(true);
}

bool HasKnownCharacters(const StoreItem& item) {
    bool known = false;
    ForEachTag(item, [&](const std::string& tag) { return known = CharacterIndex(tag) >= 0; });
    return known;
}

std::string GetGenericItemSpriteName(const StoreItem& item) {
    return "Icon_" + item.Name.value_or("");
}

std::string GetSpriteName(const StoreItem& item) {
    const std::string name = item.Name.value_or("");
    // The base is the name up to its first underscore, or the whole name without one.
    // "Skateboard_7" becomes "Icon_Skateboard" and then "Icon_Graphic_Skateboard", while
    // "Headgear_1000200" has no mapping and stays "Icon_Headgear". The one name compared whole
    // would otherwise be cut to "IAP".
    const std::string base = name == "IAP_FreeChinaCoins" ? "coins_stack" : name.substr(0, name.find('_'));
    const std::string icon = fmt::format("Icon_{}", base);
    const auto mapped =
        std::ranges::find(m_IconMapping, std::string_view(icon), &std::pair<std::string_view, std::string_view>::first);
    return mapped == m_IconMapping.end() ? icon : std::string(mapped->second);
}

std::string GetClothingItemTexturePath(const StoreItem& item, int32_t characterIndex) {
    const std::string name = item.Name.value_or("");
    // Boards belong to no character, so their thumbnails sit in a shared folder and the index is
    // ignored.
    if (name.starts_with("Skateboard")) return "Thumbnails/" + name;
    const auto& names = CharacterNames();
    const std::string_view character =
        characterIndex >= 0 && characterIndex < static_cast<int32_t>(names.size()) ? names[characterIndex] : "";
    return fmt::format("Characters/{}/Thumbnails/{}", character, name);
}

std::string GetLocalisedId(std::string_view itemName) {
    if (itemName.starts_with("Skateboard")) return std::string(itemName);
    // An outfit is named after itself; cut, its name would leave only whose outfit it is.
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    // Must come before the cut: "Vrok_Varsity" has its own text and is kept, while
    // "Vrok_Varsity_Pack" without one becomes "Vrok_Varsity". Without a localisation manager the
    // name is cut.
    if (texts && texts->HasLocalisation(itemName)) return std::string(itemName);
    return std::string(itemName.substr(0, itemName.rfind('_')));
}

std::string GetLocaleId(const StoreItem& item) {
    return GetLocalisedId(item.Name.value_or(""));
}

std::optional<int32_t> ItemIdOfName(std::string_view name) {
    const size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    std::string_view digits = name.substr(underscore + 1);
    // Drops a further suffix: "Outfit_12_New" leaves "12_New" after the first underscore and "12"
    // here.
    digits = digits.substr(0, digits.find('_'));
    int32_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The parse must consume the whole segment, so "Pack_12a" gives none instead of 12. A number
    // too large for 32 bits is reported as an error and also gives none.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

std::shared_ptr<engine::Image> LoadTexture(std::string_view path) {
    // Pictures are baked as PNG; the helpers name them without the extension.
    const std::string file = path.find('.') == std::string_view::npos ? fmt::format("{}.png", path) : std::string(path);
    std::shared_ptr<engine::Image> picture = engine::World::Get().GetResources().Load<engine::Image>(file);
    if (!picture) engine::Log::Error("[Store] Could not load texture at: {}", path);
    return picture;
}

}  // namespace game::StoreItemExtensions
