#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
}
namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

/// Answers, for a store item, which characters it is for, whether the device may show it, and how its icon,
/// thumbnail and text key are named. A character is its index in the character manager's list of names.
namespace StoreItemExtensions {

using StoreItem = TamNetClient::Store::Core::StoreItem;
using eAvatar = int32_t;

/// True for an item without rewards or for no character; else whether a tag names the character.
bool CheckCharacter(const StoreItem& item, std::string_view character);
/// The distinct characters of the item's tags and of the items it references, in order of first appearance.
std::vector<eAvatar> GetCharacters(const StoreItem& item);
void GetCharacters(const StoreItem& item, std::vector<eAvatar>& characters);
/// One enabled character of the item at random; with `unlockedOnly`, only unlocked ones qualify.
std::optional<eAvatar> GetRandomCharacter(const StoreItem& item, bool unlockedOnly);
/// Whether the device tier meets the item's "Low", "Medium" or "High" tag.
bool CheckPerformance(const StoreItem& item);
bool HasKnownCharacters(const StoreItem& item);
/// "Icon_" and the name.
std::string GetGenericItemSpriteName(const StoreItem& item);
/// "Icon_" and the name's base, or its dedicated graphic.
std::string GetSpriteName(const StoreItem& item);
std::string GetClothingItemTexturePath(const StoreItem& item, int32_t characterIndex);
std::string GetLocaleId(const StoreItem& item);
/// The text key of an item: a board's name whole, and so is the name of an item that has a text of its own (an
/// outfit: "Vrok_Varsity"); any other is cut before its last "_", to the outfit that a piece or pack belongs to
/// ("Vrok_Varsity_Pack").
std::string GetLocalisedId(std::string_view itemName);
/// The item id that a tile's or an entry's name carries after its first "_" ("Headgear_1000200", "Outfit_12_New");
/// none when no whole number follows.
std::optional<int32_t> ItemIdOfName(std::string_view name);
/// The picture at a path these helpers name (without its extension); none, with an error logged, when missing.
std::shared_ptr<engine::Image> LoadTexture(std::string_view path);

}  // namespace StoreItemExtensions

}  // namespace game
