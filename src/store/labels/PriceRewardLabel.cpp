/*
 * Draws a price or reward by switching on the widgets that its type needs. SetFromItem reads an
 * item's price and formats the amount, the currency overload of Set chooses a type and icon, and
 * the other overload does the drawing.
 */
#include "store/labels/PriceRewardLabel.h"

#include "backend/store/StoreMessages.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "run/characters/CharacterManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(PriceRewardLabel, engine::Component) {
    FIELD(m_Sprite);
    FIELD(m_Dice);
    FIELD(m_SoftCurrencyCostLabel);
}

void PriceRewardLabel::Set(std::string_view value, PriceRewardType type, std::string_view spriteValue) {
    engine::Sprite* sprite = m_Sprite.Get();
    engine::SceneObject* dice = m_Dice.Get();
    engine::Label* amount = m_SoftCurrencyCostLabel.Get();
    // Everything is hidden first, so a reused label keeps nothing from its previous price. A type
    // with neither icon nor dice, such as IAP, therefore leaves all three widgets hidden.
    if (sprite) sprite->GetSceneObject().SetActive(false);
    if (dice) dice->SetActive(false);
    if (amount) amount->GetSceneObject().SetActive(false);

    const bool withIcon =
        type == PriceRewardType::Coins || type == PriceRewardType::Gems || type == PriceRewardType::Other;
    if (withIcon && sprite) {
        std::string_view name = spriteValue;
        // A sprite name given by the caller wins; these defaults fill in only when it is empty.
        if (name.empty() && type == PriceRewardType::Gems) name = "Icon_Graphic_Gem";
        if (name.empty() && type == PriceRewardType::Coins) name = "Icon_Graphic_Coin";
        sprite->GetSceneObject().SetActive(true);
        if (const UI* ui = UI::Instance().Get()) ui->SetSprite(sprite, name);
    }
    if (type == PriceRewardType::GreenDice && dice) dice->SetActive(true);
    if ((withIcon || type == PriceRewardType::GreenDice) && amount) {
        amount->GetSceneObject().SetActive(true);
        amount->SetText(std::string(value));
    }
    // Set whatever the type and whichever widgets exist: it tells that a value arrived, not that
    // something is visible.
    HasReceivedCosts = true;
}

void PriceRewardLabel::Set(std::string_view value, TamNetClient::Store::Core::Currency currency) {
    using TamNetClient::Store::Core::Currency;
    switch (currency) {
        case Currency::Coins:
            Set(value, PriceRewardType::Coins);
            return;
        case Currency::Gems:
            Set(value, PriceRewardType::Gems);
            return;
        case Currency::Tokens: {
            const CharacterManager* characters = CharacterManager::Instance().Get();
            // The icon name may be a temporary string. It lives until this call returns, so Set
            // must not keep the view it receives.
            Set(value, PriceRewardType::Other, characters ? characters->TokenGraphicName() : std::string());
            return;
        }
    }
}

std::string PriceRewardLabel::AmountText(int64_t amount) {
    // Grouped as the item's description writes its amounts: "1,250" beside "3,000 coins".
    return LocalisationManager::Number(amount);
}

void PriceRewardLabel::SetFromItem(const TamNetClient::Store::Core::StoreItem& item) {
    // Cleared first, so an item without a price leaves the flag false. The widgets are not touched
    // in that case and keep what they showed before.
    HasReceivedCosts = false;
    const auto price = item.Price();
    if (!price) return;
    Set(AmountText(price->amount), price->currency);
}

}  // namespace game
