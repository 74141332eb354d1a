#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/characters/CharacterManager.h"
#include "run/characters/PopupCharacterHandler.h"
#include "store/core/StoreItemPtr.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Camera;
class Label;
class TextureWidget;
}  // namespace engine
namespace game::TamNetClient::Rumblerun2::GameBulletins {
class OutfitSaleBulletin;
}

namespace game {

class BKWindow;
class PriceRewardLabel;
class StoreManager;

/// Offers one outfit pack for a limited time, worn by a playable character in a window, with the power it gives
/// and a countdown. Once shown, the main menu's outfit tile reopens it until the offer ends or is bought.
class OutfitPromoPopup final : public UISingletonScreen<OutfitPromoPopup>, public IMessage {
    DESCRIBED(OutfitPromoPopup);

public:
    using OutfitSaleBulletin = TamNetClient::Rumblerun2::GameBulletins::OutfitSaleBulletin;

    static constexpr std::string_view kScreenName = "OutfitPromo";
    static constexpr std::string_view kMessageType = "OutfitPromo";
    static constexpr std::string_view POPUP_SHOWN = "OutfitPromoHasFirstShown_ItemV2";
    static constexpr std::string_view FIRST_SHOW_TIME = "OutfitPromoFirstShowTime_ItemV2";

    /// The offer chosen from the latest bulletins.
    struct BulletinData {
        std::shared_ptr<OutfitSaleBulletin> bulletin;
        int32_t character = 0;
        /// "Gear", "Skateboard" and "Headgear" to the referenced item name, "" for none of that kind.
        std::map<std::string, std::string, std::less<>> clothingIds;
        StoreItemPtr chosenItem;
        engine::DateTime startTime;  ///< local
        engine::DateTime endTime;    ///< local
    };

    /// Where the model stands in the window, one per character.
    struct CharacterInfo {
        DESCRIBED_RECORD(CharacterInfo);

    public:
        std::string _debugName;
        CharacterManager::WindowDisplayData displayData;
    };

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnCreated() override;
    void OnFrame() override;
    void ShowMenu() override;
    void HideMenu() override;

    /// Takes the outfit sales of a bulletin reply, possibly none.
    void SetBulletins(const std::vector<std::shared_ptr<OutfitSaleBulletin>>& list);
    std::shared_ptr<BulletinData> ProcessBulletins(const std::vector<std::shared_ptr<OutfitSaleBulletin>>& list);
    void RecalcTimeForActive(BulletinData& data);
    static std::string GetClothingID(const OutfitSaleBulletin& bulletin, std::string_view fromStore);
    /// The first power of a board's levels 0 to 2 that is worth showing; none when no level has one.
    static const OutfitPowerManager::SkateboardPower* GetDisplayableSkateboardPower(std::string_view boardName);
    /// The short text key of an outfit power, or none for the kinds that have no text.
    static std::optional<std::string_view> OutfitPowerTextKey(OutfitPowerManager::eOutfitPower power);

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>&) override {}
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override {}
    void OnTestMessage(std::any& messageData) override;

    bool IsTimerValid();
    bool ItemsPurchased();
    std::optional<engine::TimeSpan> GetTimeRemaining() const;
    std::string GetTimeRemainingAsString() const;
    /// Shows the main menu's outfit tile exactly while a shown offer runs and is not bought.
    void InitialMainMenuTrigger();
    bool HasBulletinData() const { return m_Data != nullptr; }
    const std::shared_ptr<BulletinData>& Data() const { return m_Data; }

    static void DebugLog(std::string_view message);
    static void CreateMessage();
    void SetupCharacterForPopup();

    /// The buy button.
    void PurchasePressed();
    void PurchaseProduct();
    void OnPurchaseComplete(StoreManager* sender, StoreItemPtr item);

    bool m_IsValidPrice = false;
    // Authored.
    engine::Ref<engine::Label> m_TimerLabel;
    engine::Ref<PriceRewardLabel> m_PriceLabel;
    engine::Ref<engine::Label> m_OfferLabel;
    engine::Ref<engine::SceneObject> m_BuyButton;
    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<engine::TextureWidget> m_ItemThumbnail;
    engine::Ref<engine::TextureWidget> m_ItemWhiteFadeThumbnail;
    std::vector<CharacterInfo> m_CharacterInfo;
    bool m_TestCharacterPosition = false;
    std::string debugOutfitSaleBulletinJSON;

private:
    engine::DateTime _CalculateEndTime(const OutfitSaleBulletin& bulletin) const;
    static engine::DateTime UnixTimeStampToDateTime(int64_t ms);
    std::optional<int64_t> FirstShowTime(const OutfitSaleBulletin& bulletin) const;
    const CharacterInfo* CurrentCharacterInfo() const;
    void ShowPowerText();

    PopupCharacterHandler m_CharacterHandler;
    std::shared_ptr<BulletinData> m_Data;
    std::string m_Prefix;
    engine::Ref<BKWindow> m_Window;
    engine::Ref<engine::Camera> m_UICamera;
};

}  // namespace game
