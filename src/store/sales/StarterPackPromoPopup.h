#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Task.h"
#include "engine/time/TimeSpan.h"
#include "run/characters/CharacterManager.h"
#include "run/characters/PopupCharacterHandler.h"
#include "store/core/StoreItemPtr.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class StoreManager;

/// Offers the starter pack for one hour from its first showing each day, with the character in a window, the
/// pack's contents and a countdown; the main menu's tile shows the countdown while the hour runs.
class StarterPackPromoPopup final : public UISingletonScreen<StarterPackPromoPopup>, public IMessage {
    DESCRIBED(StarterPackPromoPopup);

public:
    static constexpr std::string_view kScreenName = "StarterPackPromo";
    static constexpr std::string_view FIRST_REVEAL_TICK = "StarterPromoRevealTick";
    static constexpr std::string_view LAST_MENU_DAY = "StarterPromoLastMenuDay";
    static constexpr std::string_view MESSAGE_TYPE = "StarterPackPromo";
    static constexpr std::string_view m_PromoStoreFront = "BoostIAP";
    static constexpr std::string_view m_PromoItemID = "StarterPack";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnStarted() override;
    void OnFrame() override;
    void ShowMenu() override;
    void HideMenu() override;

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>&) override {}
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override {}
    void OnTestMessage(std::any& messageData) override;

    /// The hour's time left once revealed, never below zero; none before the first showing.
    std::optional<engine::TimeSpan> GetTimeRemaining() const;
    std::string GetTimeRemainingAsString() const;
    bool ShouldShowNotification();
    void GetItemIfNull();
    const StoreItemPtr& PromoItem() const { return m_PromoItem; }

    static void DebugLog(std::string_view message);
    void DebugResetStoredSettings();
    static void CreateMessage();
    void SetupCharacterForPopup();

    /// The buy button.
    void OnPurchasePressed();
    void PurchaseProduct();
    void OnPurchaseComplete(StoreManager* sender, StoreItemPtr item);

    // Authored.
    engine::Ref<engine::Label> m_PriceLabel;
    engine::Ref<engine::Label> m_ABLabel;
    engine::Ref<engine::Label> m_TimerLabel;
    engine::Ref<engine::Label> m_GemsCount;
    engine::Ref<engine::Label> m_BoardsCount;
    engine::Ref<engine::Label> m_CoinsCount;
    /// The start boosts the pack holds; its other kinds each have their own count above.
    engine::Ref<engine::Label> m_BoostsCount;
    engine::Ref<engine::Button> m_BuyButton;
    std::vector<CharacterManager::WindowDisplayData> m_CharacterData;
    bool m_TestCharacterPositions = false;

    bool m_IsValidPrice = false;
    bool m_SkipConditions = false;

private:
    engine::Task _Tick();
    void ShowHeldKindsOnly();
    /// The count of each kind of reward, in the row's order.
    std::array<engine::Ref<engine::Label>*, 4> Counts() {
        return {&m_BoardsCount, &m_GemsCount, &m_CoinsCount, &m_BoostsCount};
    }

    StoreItemPtr m_PromoItem;
    std::string m_TimePrefix;
    std::unique_ptr<PopupCharacterHandler> m_CharacterHandler;
};

}  // namespace game
