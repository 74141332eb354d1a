#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
namespace game::TamNetClient::Store::Core {
class StoreItem;
enum class Currency : uint8_t;
}  // namespace game::TamNetClient::Store::Core

namespace game {

/// Shows one price or reward: an amount beside a coin, gem or other icon, or a green dice.
class PriceRewardLabel final : public engine::Component {
    DESCRIBED(PriceRewardLabel);

public:
    enum class PriceRewardType : int32_t { Coins = 0, Gems = 1, IAP = 2, GreenDice = 3, Other = 4 };

    /// Without a sprite name, coins and gems show their own icons.
    void Set(std::string_view value, PriceRewardType type, std::string_view spriteValue = {});
    /// Coins and gems beside their own icons, tokens beside the current character's token.
    void Set(std::string_view value, TamNetClient::Store::Core::Currency currency);
    /// An amount as a price shows it: digits grouped as the player's language groups them ("1,500", "1.500").
    static std::string AmountText(int64_t amount);
    /// Shows the item's first cost; a cost of no kind shown here leaves the label as it was.
    void SetFromItem(const TamNetClient::Store::Core::StoreItem& item);

    bool HasReceivedCosts = false;

    // Authored, each optional.
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::SceneObject> m_Dice;
    engine::Ref<engine::Label> m_SoftCurrencyCostLabel;
};

}  // namespace game
