#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "store/core/StoreItemPtr.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine
namespace game::TamNetClient::Rumblerun2::GameBulletins {
class SalesBulletin;
}

namespace game {

class PriceRewardLabel;
class StoreManager;

/// A popup that sells one store item at a sale price: name, icon, quantity, the new and the old cost, what the
/// player saves, and a buy button that goes through the shop's buy path. It hides itself when the sale ends.
/// T is the concrete popup, so each kind of sale has a screen of its own.
template <class T>
class SalePopupBase : public UISingletonScreen<T>, public IMessage {
public:
    using SalesBulletin = TamNetClient::Rumblerun2::GameBulletins::SalesBulletin;

    void ShowMenu() override;
    void HideMenu() override;
    /// Hides the popup when the sale has ended.
    void OnFrame() override;
    bool IsScreenActive() const override { return UIScreen::IsScreenActive(); }

    /// Takes the queued message's bulletin as the sale to show.
    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override;
    /// Ready once both cost texts are known and the new price has been shown.
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override {}
    /// A sale parsed from the authored debug text, from now for an hour.
    void OnTestMessage(std::any& messageData) override;

    /// Any completed store purchase closes the popup; the sale's labels are filled again for a later showing.
    void PurchaseComplete(StoreManager* sender, StoreItemPtr item);
    /// Fills the popup from a sale; false, keeping no sale, when it has already ended.
    virtual bool SetupFromBulletin(const std::shared_ptr<SalesBulletin>& sb);
    virtual std::shared_ptr<SalesBulletin> GetDebugBulletin();
    /// True once a sale has been set up, even one whose cost texts are empty.
    bool IsReadyToDisplay() const { return oldCostFound.has_value() && newCostFound.has_value(); }
    /// Puts what the player saves on the save label, when the two costs compare.
    void CheckReadyToUpdatePanelPrices();

    const std::shared_ptr<SalesBulletin>& ActiveSale() const { return _activeSale; }
    const engine::DateTime& TargetTime() const { return _targetTime; }

    // Authored.
    engine::Ref<engine::Label> m_SaveLabel;
    engine::Ref<engine::Sprite> m_PopupIcon;
    engine::Ref<engine::Label> m_NameLabel;
    engine::Ref<engine::Sprite> m_ProductIcon;
    engine::Ref<PriceRewardLabel> m_NewCost;
    engine::Ref<PriceRewardLabel> m_OldCost;
    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::Label> m_Quantity;
    std::string debugSalesBulletinJSON;

    /// The cost texts that the save figure compares; none until the first set-up.
    std::optional<std::string> newCostFound;
    std::optional<std::string> oldCostFound;

protected:
    engine::DateTime _targetTime;
    std::shared_ptr<SalesBulletin> _activeSale;
};

/// The save figure of a sale: (1 - new / old) x 100 rounded half to even, from two cost texts of which only
/// digits, '.', ',' and '-' count; none when either does not parse or the old cost is zero.
std::optional<int32_t> SalePercentage(std::string_view oldCost, std::string_view newCost);

/// The authored sale fields, for the descriptions of the concrete popups.
template <class Builder>
void DescribeSalePopupFields(Builder& b) {
    FIELD(m_SaveLabel);
    FIELD(m_PopupIcon);
    FIELD(m_NameLabel);
    FIELD(m_ProductIcon);
    FIELD(m_NewCost);
    FIELD(m_OldCost);
    FIELD(m_BuyButton);
    FIELD(m_Quantity);
    FIELD(debugSalesBulletinJSON);
    METHOD(HideMenu);
}

}  // namespace game
