#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "run/characters/CharacterManager.h"
#include "store/core/StoreItemPtr.h"
#include "ui/counters/UIUtil.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
}

namespace game {

class ClippedProgressBar;
class PriceRewardLabel;
class StoreManager;

/// The token hunt's grand prize: the hunt's progress, the time left, the outfit pack worn in a window with its
/// power, and a button that unlocks it for enough tokens or buys it.
class CelebrityScoopUpsellPopup final : public UISingletonScreen<CelebrityScoopUpsellPopup> {
    DESCRIBED(CelebrityScoopUpsellPopup);

public:
    static constexpr std::string_view kScreenName = "ScoopUpsellInner";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void ShowMenu() override;
    void HideMenu() override;
    void OnFrame() override;

    void GetProduct();
    void SetupCharacterForPopup();
    void DisplayCharacter(bool show);
    static std::string GetItemRefID(std::string_view fromStore);
    void SetBoardPowerText(std::string_view boardID);
    void SetClothingPowerupText(std::string_view clothingID);
    /// The button: unlock, buy, or close when nothing can be offered.
    void PurchaseProduct();
    void Instance_PurchaseComplete(StoreManager* sender, StoreItemPtr item);
    void ResetShadow();

    bool ScoopComplete() const { return scoopComplete; }

    // Authored.
    engine::Ref<ClippedProgressBar> m_overallProgressBar;
    engine::Ref<engine::Label> m_overallProgressText;
    engine::Ref<engine::Label> m_timeRemain;
    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<engine::Label> m_PowerupLabel;
    engine::Ref<engine::Label> m_BuyLabel;
    engine::Ref<engine::Label> m_OfferLabel;
    engine::Ref<PriceRewardLabel> m_price;
    engine::Ref<engine::SceneObject> m_RemainingStar;
    CharacterManager::WindowDisplayData m_DisplayData;
    bool m_ActivelySetCharacter = false;

private:
    void ShowPowerLabel(std::string_view key, int32_t value);

    StoreItemPtr storeItem;
    UIUtil::TimedFloatScoreUpdate barUpdater{1, 0};
    bool scoopComplete = false;
};

}  // namespace game
