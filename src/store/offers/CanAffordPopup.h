/*
 * Declares a popup that travels through the message queue: CreateMessage is the static entry and
 * MessageSetup takes the queued data. One pointer, m_Item, links the two sides, since it is both
 * the suggestion on offer and the test for readiness. An item must therefore be held before the
 * message counts as ready.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/characters/CharacterManager.h"
#include "run/characters/PopupCharacterHandler.h"
#include "store/core/StoreItemPtr.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class ButtonSound;
class Label;
class TextureWidget;
}  // namespace engine
namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

class PriceRewardLabel;

/// Back from a run, suggests an outfit piece or a board that the player can now afford, worn by the character.
class CanAffordPopup final : public UISingletonScreen<CanAffordPopup>, public IMessage {
    DESCRIBED(CanAffordPopup);

public:
    using StoreItem = TamNetClient::Store::Core::StoreItem;

    // The numbers are written out, so reordering the names leaves each value as it is.
    enum class eSelectionMode : int32_t { Random = 0, Priciest = 1, Cheapest = 2 };
    enum class CostPriorityType : int32_t { Coins = 0, Gems = 1, Tokens = 2 };

    struct CharacterInfo {
        DESCRIBED_RECORD(CharacterInfo);

    public:
        int32_t m_Character = 0;
        CharacterManager::WindowDisplayData displayData;
        int32_t Character() const { return m_Character; }
        const CharacterManager::WindowDisplayData& Display() const { return displayData; }
    };

    static constexpr std::string_view kScreenName = "CanAffordPopup";
    static constexpr std::string_view kMessageType = "CanAffordPopup";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void ShowMenu() override;
    void HideMenu() override;

    /// Chooses a suggestion and queues the popup with it.
    static void CreateMessage();
    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& message) override;
    // Readiness depends on the held item alone; empty display data or unset widgets do not hold
    // the message back.
    bool ReadyToDisplayMessage() override { return m_Item != nullptr; }
    void OnMessageManagerWillShow() override {}
    void OnTestMessage(std::any& messageData) override;

    void CheckForAffordableItem();
    bool CanAfford(const StoreItem& item) const;
    // Being const, it can only hand its choice back; storing it in m_Item is left to the caller.
    StoreItemPtr SelectItem(const std::vector<StoreItemPtr>& list, eSelectionMode mode) const;
    void RefreshDisplay();
    /// The buy button.
    void BuyButtonPressed();

    // Returns a reference to the member, so a caller that keeps it sees later changes, null
    // included. Copy the pointer to hold on to one item.
    const StoreItemPtr& CurrentItem() const { return m_Item; }

    // Authored.
    eSelectionMode m_Mode = eSelectionMode::Random;
    // Starts empty, so no currency is listed until entries are authored.
    std::vector<CostPriorityType> m_CurrencyPriority;
    engine::Ref<engine::TextureWidget> m_IconTexture;
    engine::Ref<engine::ButtonSound> m_BuySound;
    /// Content paths of the spend sounds.
    std::string m_CoinPurchase;
    std::string m_GemPurchase;
    std::string m_TokenPurchase;
    engine::Ref<PriceRewardLabel> m_PriceLabel;
    engine::Ref<engine::Label> m_DescriptionLabel;
    engine::Ref<engine::Label> m_BuyLabel;
    std::vector<CharacterInfo> m_DisplayData;

private:
    // Null at construction, which keeps the message unready.
    StoreItemPtr m_Item;
    PopupCharacterHandler m_CharacterHandler;
    std::vector<StoreItemPtr> m_CoinItems;
    std::vector<StoreItemPtr> m_GemItems;
    std::vector<StoreItemPtr> m_TokenItems;
};

}  // namespace game
