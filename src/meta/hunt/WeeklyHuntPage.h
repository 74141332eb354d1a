#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"
#include "store/core/StoreItemPtr.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Grid;
class Label;
class SceneObject;
class TextureWidget;
}  // namespace engine

namespace game {

class ClippedProgressBar;
class PriceRewardLabel;
class StoreManager;

/// The hunt screen of the menus: the three weeks with their progress and prizes, the overall progress towards
/// the grand prize, and the way to claim or buy it. It is a page of the goals menu, so it also fills itself each
/// time the menu opens its window.
class WeeklyHuntPage final : public UISingletonScreen<WeeklyHuntPage> {
    DESCRIBED(WeeklyHuntPage);

public:
    static constexpr int32_t kPriceSlots = 2;

    WeeklyHuntPage();
    std::string_view m_ScreenName() const override { return "WeeklyHunt"; }
    void ShowMenu() override;
    void HideMenu() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void SetupMenu();
    /// Claims the grand prize once it is won; buys it otherwise.
    void PurchaseProduct();
    void OpenPrizes();

    // Authored.
    engine::Ref<engine::Grid> m_TileGrid;
    engine::Ref<engine::SceneObject> m_TileTemplate;
    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<ClippedProgressBar> m_overallProgressBar;
    engine::Ref<engine::Label> m_overallProgressText;
    std::vector<engine::Ref<PriceRewardLabel>> m_price;
    engine::Ref<engine::SceneObject> outiftAvailable;
    engine::Ref<engine::SceneObject> huntInProgress;
    engine::Ref<engine::SceneObject> huntComplete;
    std::vector<engine::Ref<engine::TextureWidget>> m_PrizeTextures;
    engine::Ref<engine::SceneObject> m_OutfitWonCollect;
    engine::Ref<engine::SceneObject> m_OutfitWonPrizes;
    engine::Ref<engine::Label> m_AvailableLabel;
    engine::Ref<engine::Label> m_CompleteLabel;

    // Run-time.
    engine::Ref<engine::Label> _timeRemainingLabel;
    int32_t _week = 1;
    StoreItemPtr _storeItem;

private:
    /// Shows the panel, then builds the tiles once and fills the page.
    void Shown();
    void BuildTiles();
    void ShowWonState();
    void SetWonObjects();
    void Instance_PurchaseComplete(StoreManager* store, StoreItemPtr item);
    void CompletePurchase();
    void StopListening();
};

}  // namespace game
