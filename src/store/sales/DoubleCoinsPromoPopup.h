#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/WorldStatic.h"
#include "engine/time/TimeSpan.h"
#include "store/core/StoreItemPtr.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class StoreManager;

/// Offers the discounted coin doubler for one hour from its reveal; buying it also grants the regular doubler
/// and doubles coins at once. The main menu's tile follows the hour.
class DoubleCoinsPromoPopup final : public UISingletonScreen<DoubleCoinsPromoPopup>, public IMessage {
    DESCRIBED(DoubleCoinsPromoPopup);

public:
    static constexpr std::string_view kScreenName = "DoubleCoinsPromo";
    static constexpr std::string_view kMessageType = "DoubleCoinsPromo";
    static constexpr std::string_view TRIGGER_COUNTER = "DoubleCoinsPromoTriggerCount";
    static constexpr std::string_view FIRST_REVEAL_TICK = "DoubleCoinsPromoRevealTick";
    static constexpr std::string_view LAST_SHOW_DAY = "DoubleCoinsPromoLastShowDay";
    static constexpr int32_t kDiscountPercent = 25;

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnFrame() override;
    void ShowMenu() override;
    void HideMenu() override;

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>&) override {}
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override;
    void OnTestMessage(std::any& messageData) override;

    static void GetItemIfNull();
    static bool ItemsPurchased();
    static std::optional<engine::TimeSpan> GetTimeRemaining();
    static std::string GetTimeRemainingAsString();
    static bool IsTimerValid();
    /// Shows the main menu's tile exactly while a revealed hour runs and neither doubler is owned.
    static void InitialMainMenuTrigger();
    static void ResetResultsCounter();
    static void CreateMessage();
    static void DebugLog(std::string_view) {}

    /// The buy button.
    void PurchasePressed();
    void PurchaseProduct();
    void OnPurchaseComplete(StoreManager* sender, StoreItemPtr item);

    // Authored.
    engine::Ref<engine::Label> m_TimerLabel;
    engine::Ref<engine::Label> m_PriceLabel;
    engine::Ref<engine::Label> m_DiscountLabel;
    engine::Ref<engine::Button> m_BuyButton;

    bool m_IsValidPrice = false;
    bool m_SkipConditions = false;

private:
    /// Shared by every instance: the discounted item and the regular one, looked up on first need.
    static inline engine::WorldStatic<StoreItemPtr> m_StoreItem;
    static inline engine::WorldStatic<StoreItemPtr> m_NonDiscountItem;

    bool m_PrevCutsceneCamera = false;
    std::string m_Prefix;
};

}  // namespace game
