#pragma once
#include <string_view>
#include <vector>

#include "meta/mysterybox/MysteryBoxPrizeDistribution.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Grid;
class Label;
class SceneObject;
class ScrollView;
}  // namespace engine

namespace game {

/// What the standard box can hold: one grid per plain category, and the jackpot of the moment.
class MysteryBoxPrizePopup final : public UISingletonScreen<MysteryBoxPrizePopup> {
    DESCRIBED(MysteryBoxPrizePopup);

public:
    static constexpr int kPrizesPerRow = 3;

    std::string_view m_ScreenName() const override { return "MysteryBoxPrizes"; }
    /// Fills the popup and scrolls its list to the start.
    void ShowMenu() override;
    void SetupUI();
    void PopulatePanel(const MysteryBoxPrizeDistribution::Rarities& category, engine::Grid& grid);

    std::vector<engine::Ref<engine::Grid>> grids;
    engine::Ref<engine::SceneObject> categoryItemTemplate;
    engine::Ref<engine::SceneObject> prizeGridItem;
    engine::Ref<engine::SceneObject> jackpotRootNormal;
    engine::Ref<engine::SceneObject> jackpotRootDailyEvent;
    std::vector<engine::Ref<engine::Label>> jackpotPrizeLabels;
    engine::Ref<engine::ScrollView> m_scrollView;
};

}  // namespace game
