/*
 * Suggests an item that the player can now pay for and lets them buy it on the spot. CreateMessage
 * runs CheckForAffordableItem and queues the chosen item as a message, and MessageSetup takes it
 * back into m_Item. ShowMenu then draws that item, and BuyButtonPressed buys it and puts it on the
 * current character. m_Item is the state shared by all these steps and may be null, which drawing
 * and buying both check for.
 */
#include "store/offers/CanAffordPopup.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

using TamNetClient::Store::Core::Currency;

DESCRIBE_ENUM(CanAffordPopup::eSelectionMode, Random, Priciest, Cheapest);
DESCRIBE_ENUM(CanAffordPopup::CostPriorityType, Coins, Gems, Tokens);

DESCRIBE(CanAffordPopup::CharacterInfo, void) {
    FIELD(m_Character);
    FIELD(displayData);
}

DESCRIBE(CanAffordPopup, UIScreen) {
    FIELD(m_Mode);
    FIELD(m_CurrencyPriority);
    FIELD(m_IconTexture);
    FIELD(m_BuySound);
    FIELD(m_CoinPurchase);
    FIELD(m_GemPurchase);
    FIELD(m_TokenPurchase);
    FIELD(m_PriceLabel);
    FIELD(m_DescriptionLabel);
    FIELD(m_BuyLabel);
    FIELD(m_DisplayData);
    METHOD(BuyButtonPressed);
    METHOD(HideMenu);
}

namespace {

// An item without a price counts as 0, which the search below treats like a free item and leaves
// out.
int32_t Amount(const CanAffordPopup::StoreItem& item) {
    const auto price = item.Price();
    return price ? price->amount : 0;
}

// Without a user nothing counts as owned.
bool Owned(const CanAffordPopup::StoreItem& item) {
    User* user = User::Instance().Get();
    return user && user->CheckPurchase(item.ItemId);
}

}  // namespace

// The check runs just before the message is created, so the message carries a fresh choice. That
// choice can be null when nothing is affordable.
void CanAffordPopup::CreateMessage() {
    MessageManager* messages = MessageManager::Instance().Get();
    CanAffordPopup* popup = Instance().Get();
    if (!messages || !popup) return;
    popup->CheckForAffordableItem();
    messages->CreateMessage(kMessageType, popup->m_Item);
}

void CanAffordPopup::MessageSetup(const std::shared_ptr<MessageManager::MessageData>& message) {
    if (!message) return;
    // The pointer form of any_cast gives null when the message holds another type, and m_Item then
    // keeps its earlier value instead of an exception being thrown.
    if (const auto* item = std::any_cast<StoreItemPtr>(&message->messageData)) m_Item = *item;
}

void CanAffordPopup::OnTestMessage(std::any& messageData) {
    const int32_t character = CharacterManager::CurrentIndex();
    using eAvatar = CharacterManager::eAvatar;
    // Picks a fixed "Gear" item to suit the current character; any character other than the two
    // tested gets the last name.
    const std::string_view name = character == CharacterManager::Index(eAvatar::MonkeyKing) ? "MonkeyCharacter_Football"
                                  : character == CharacterManager::Index(eAvatar::Ferraz)   ? "FezCharacter_Agent"
                                                                                            : "VrokCharacter_Cool";
    StoreManager* store = StoreManager::Instance().Get();
    messageData = store ? store->FindItemName("Gear", name) : nullptr;
}

// Gathers affordable, unowned items into one list per currency, then chooses from a single list.
// The lists and m_Item are cleared before the store is looked up, so no earlier choice survives
// when there is no store.
void CanAffordPopup::CheckForAffordableItem() {
    m_CoinItems.clear();
    m_GemItems.clear();
    m_TokenItems.clear();
    m_Item = nullptr;
    const int32_t character = CharacterManager::CurrentIndex();
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return;
    // Files the item under its price's currency; anything but coins and gems goes to the token
    // list. The lookup keeps an item listed twice from being entered twice, which would also
    // double its chance in Random mode.
    const auto consider = [&](const StoreItemPtr& item) {
        const auto price = item->Price();
        if (!price) return;
        std::vector<StoreItemPtr>& list = price->currency == Currency::Coins  ? m_CoinItems
                                          : price->currency == Currency::Gems ? m_GemItems
                                                                              : m_TokenItems;
        if (std::ranges::find(list, item) == list.end()) list.push_back(item);
    };
    if (const auto gear = store->FindStoreFront("Gear"); gear && gear->Items) {
        for (const StoreItemPtr& item : *gear->Items) {
            if (!item || Owned(*item)) continue;
            // Gear counts only when the current character is among those it is made for; boards
            // below have no such test.
            const std::vector<int32_t> characters = StoreItemExtensions::GetCharacters(*item);
            if (std::ranges::find(characters, character) == characters.end()) continue;
            if (CanAfford(*item) && Amount(*item) > 0) consider(item);
        }
    }
    if (const auto boards = store->FindStoreFront("Skateboard"); boards && boards->Items) {
        for (const StoreItemPtr& item : *boards->Items) {
            // Boards with "_" in their name are left out, as are those already owned.
            if (!item || item->Name.value_or("").find('_') != std::string::npos || Owned(*item)) continue;
            if (CanAfford(*item) && Amount(*item) > 0) consider(item);
        }
    }
    // The first currency in the authored order that has items decides, and later ones are not
    // looked at. With Gems before Coins, one affordable gem item wins over five coin items. A
    // currency missing from the order is never suggested.
    for (const CostPriorityType kind : m_CurrencyPriority) {
        const std::vector<StoreItemPtr>& list = kind == CostPriorityType::Coins  ? m_CoinItems
                                                : kind == CostPriorityType::Gems ? m_GemItems
                                                                                 : m_TokenItems;
        if (list.empty()) continue;
        m_Item = SelectItem(list, m_Mode);
        return;
    }
}

// Coins and gems are compared with the stored balance, tokens with the count held for the first
// character in the item's list. A balance equal to the price is enough: 500 coins afford an item
// of 500. Without a user the balance is 0.
bool CanAffordPopup::CanAfford(const StoreItem& item) const {
    const auto price = item.Price();
    if (!price) return false;
    if (price->IsCoinsOrGems()) {
        int32_t balance = 0;
        if (const User* user = User::Instance().Get())
            user->GetSetting(StoreManager::BalanceKey(price->currency), balance);
        return balance >= price->amount;
    }
    // An item for no character has no tokens to count.
    const std::vector<int32_t> characters = StoreItemExtensions::GetCharacters(item);
    const auto& names = CharacterManager::CharacterNames();
    const CharacterManager* manager = CharacterManager::Instance().Get();
    // Tested before the index is used: a negative number cast to size_t would become a huge index
    // into the names.
    if (characters.empty() || characters.front() < 0 || static_cast<size_t>(characters.front()) >= names.size() ||
        !manager) {
        return false;
    }
    return manager->GetCharacterTokens(names[static_cast<size_t>(characters.front())]) >= price->amount;
}

// Prices can be compared directly because each list holds one currency.
StoreItemPtr CanAffordPopup::SelectItem(const std::vector<StoreItemPtr>& list, eSelectionMode mode) const {
    // Keeps Random from drawing out of an empty range and the other modes from calling front() on
    // an empty list.
    if (list.empty()) return nullptr;
    switch (mode) {
        case eSelectionMode::Random:
            return list[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
        case eSelectionMode::Priciest: {
            StoreItemPtr best = list.front();
            for (const StoreItemPtr& item : list) {
                // The strict comparison keeps the earlier item on a tie: with prices 200, 500 and
                // 500 the second item is returned. Cheapest treats ties the same way.
                if (Amount(*item) > Amount(*best)) best = item;
            }
            return best;
        }
        case eSelectionMode::Cheapest: {
            StoreItemPtr best = list.front();
            for (const StoreItemPtr& item : list) {
                if (Amount(*item) < Amount(*best)) best = item;
            }
            return best;
        }
    }
    return nullptr;
}

void CanAffordPopup::ShowMenu() {
    UIScreen::ShowMenu();
    RefreshDisplay();
}

void CanAffordPopup::HideMenu() {
    // Undoes the character setup that RefreshDisplay made for the popup.
    m_CharacterHandler.ResetCharacter();
    UIScreen::HideMenu();
}

void CanAffordPopup::RefreshDisplay() {
    // With no item the widgets keep their previous contents.
    if (!m_Item) return;
    const auto price = m_Item->Price();
    const bool coins = price && price->currency == Currency::Coins;
    const bool gems = price && price->currency == Currency::Gems;
    const bool tokens = price && price->currency == Currency::Tokens;
    if (engine::ButtonSound* sound = m_BuySound.Get()) {
        // The token sound also serves an item that has no price.
        sound->SetSound(coins ? m_CoinPurchase : gems ? m_GemPurchase : m_TokenPurchase);
    }
    if (PriceRewardLabel* price = m_PriceLabel.Get()) price->SetFromItem(*m_Item);
    const int32_t character = CharacterManager::CurrentIndex();
    const std::string name = m_Item->Name.value_or("");
    const bool board = name.find("Skateboard") != std::string::npos;
    std::optional<CharacterManager::WindowDisplayData> placement;
    for (const CharacterInfo& info : m_DisplayData) {
        // There is no break, so when a character has several entries the last one applies.
        if (info.m_Character == character) placement = info.displayData;
    }
    if (engine::TextureWidget* icon = m_IconTexture.Get()) {
        icon->SetImage(
            StoreItemExtensions::LoadTexture(StoreItemExtensions::GetClothingItemTexturePath(*m_Item, character)));
        // An outfit's picture is the character wearing it: where the window shows the model in it, the model is the
        // picture. A board's picture shows it whole beside the rider.
        icon->GetSceneObject().SetActive(board || !placement);
    }
    // The literal "ERROR" appears only for an item with no price or a currency outside the three.
    const std::string currency = coins    ? LocalisationManager::Text("Coins")
                                 : gems   ? LocalisationManager::Text("Gems")
                                 : tokens ? LocalisationManager::Text("MysteryBox_Tokens")
                                          : std::string("ERROR");
    if (engine::Label* description = m_DescriptionLabel.Get()) {
        description->SetText(engine::Format(LocalisationManager::Text("YouCanNowAfford_Item_Body"), currency,
                                            LocalisationManager::Text(name),
                                            LocalisationManager::Text(board ? "Skateboard" : "OutfitGeneric")));
    }
    if (engine::Label* buy = m_BuyLabel.Get()) buy->SetText(LocalisationManager::Text(tokens ? "Unlock" : "Buy"));
    // The name is passed either as outfit or as board, with the other argument left empty. The
    // placement may be empty when no entry matched the character.
    m_CharacterHandler.SetupCharacterForPopup(placement, character, board ? "" : name, "", board ? name : "");
}

void CanAffordPopup::BuyButtonPressed() {
    // A copy of the shared pointer keeps the item alive to the end, even if m_Item is replaced
    // during the purchase.
    StoreItemPtr item = m_Item;
    if (!item) {
        HideMenu();
        return;
    }
    StoreManager* store = StoreManager::Instance().Get();
    User* user = User::Instance().Get();
    bool obtained = false;
    if (const auto price = item->Price(); price && price->currency == Currency::Tokens) {
        if (user) user->Purchase(item->ItemId);
        obtained = true;
    } else if (store && store->Purchase(item)) {
        // Paying grants nothing: the item becomes owned here.
        store->MarkAsPurchased(item);
        obtained = true;
    }
    // An obtained item is also put on at once, by storing its name under the current character and
    // the store front that holds it. For an item in a front named "Hat" the key is "Outfit_", the
    // character's name and "_Hat", so it replaces what that character had stored for the same
    // front.
    if (obtained && user && store) {
        const auto& names = CharacterManager::CharacterNames();
        const int32_t character = CharacterManager::CurrentIndex();
        const StoreManager::StoreFrontPtr front = store->FindStoreFront(item->ItemId);
        // An item in no front, or a character index outside the names, is still bought but not put
        // on.
        if (front && character >= 0 && static_cast<size_t>(character) < names.size()) {
            user->SetSetting(
                fmt::format("Outfit_{}_{}", names[static_cast<size_t>(character)], front->Name.value_or("")),
                item->Name.value_or(""));
        }
    }
    // The popup closes whether or not the item was obtained.
    HideMenu();
}

}  // namespace game
