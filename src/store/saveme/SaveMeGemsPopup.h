#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "store/core/StoreItemPtr.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class StoreManager;

/// Offers the smallest gem pack that covers a revive the player cannot pay for, with the game stopped, and
/// revives the run once a purchase completes.
class SaveMeGemsPopup final : public UISingletonScreen<SaveMeGemsPopup> {
    DESCRIBED(SaveMeGemsPopup);

public:
    static constexpr std::string_view kScreenName = "SaveMeGemsInternal";
    std::string_view m_ScreenName() const override { return kScreenName; }

    /// Opens the popup for a revive of `cost` gems.
    void ShowMenu(int32_t cost);
    void ShowMenu() override;
    void HideMenu() override;
    /// The back key closes the popup as its close button does, so that the save-me countdown goes on.
    void BackButton() override;
    /// Picks the pack and shows it.
    void GetPriceFromStore();
    void CloseButtonPressed();
    void Instance_PurchaseComplete(StoreManager* sender, StoreItemPtr item);

    const StoreItemPtr& Offer() const { return _storeItem; }

    // Authored.
    engine::Ref<engine::SceneObject> friendChase;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::Label> descriptionTwo;
    engine::Ref<engine::Label> quantity;
    engine::Ref<engine::Label> priceLabel;
    engine::Ref<engine::Button> buyButton;

private:
    void StopListening();

    int32_t _required = 0;
    StoreItemPtr _storeItem;
    float lastTimeScale = 1;
};

}  // namespace game
