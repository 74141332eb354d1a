#pragma once
#include <vector>

#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "ui/screens/EndFlowPage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

class ClippedProgressBar;

/// The hunt's end-of-run page: after a run with tokens, or with a prize waiting, it lets the bars fill and then
/// hands out the week prize and the grand prize in a popup.
class CelebrityScoopEndFlow final : public UISingletonScreen<CelebrityScoopEndFlow, EndFlowPage> {
    DESCRIBED(CelebrityScoopEndFlow);

public:
    std::string_view m_ScreenName() const override { return "InnerScoopEndFlow"; }
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    /// Finishes the bars first; moves on once the popup has been dealt with.
    void Next() override;
    bool NeedToShow() override;
    /// Collects the prize that the popup shows.
    void Collect();

    // Authored.
    engine::Ref<engine::SceneObject> m_WeeklyPopup;
    engine::Ref<engine::SceneObject> m_StandardLayout;
    engine::Ref<engine::SceneObject> m_GrandPrizeLayout;
    engine::Ref<engine::Sprite> m_WeeklyPrizeSprite;
    engine::Ref<engine::Label> m_WeeklyPrizeLabel;

    // Run-time.
    std::vector<engine::Ref<ClippedProgressBar>> m_ProgBars;
    bool m_AbleToProceed = false;

private:
    /// Fills the page's week tile, whose bar then fills.
    void ShowWeekProgress();
    void GatherBars();
    engine::Task WaitForBars();
    void ShowWeekPrizePopup();
    void ShowGrandPrizePopup();
    void ShowPopup(bool grandPrize);
};

}  // namespace game
