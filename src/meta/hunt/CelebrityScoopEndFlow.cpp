/*
 * Runs the page that follows a run: it fills the current week's tile, waits for the bars and then
 * hands out the hunt's prizes. ShowMenu resets the page and sets up the tile;
 * ShowMenu_InvokeNextFrame gathers the bars and starts the wait, which opens a popup if a prize is
 * due. One popup serves both prizes, and Collect tells them apart by the layout that is active.
 * Next leaves the page only when the bars are still, m_AbleToProceed is set and the popup is
 * closed.
 */
#include "meta/hunt/CelebrityScoopEndFlow.h"

#include <algorithm>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "meta/hunt/WeeklyHuntTile.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(CelebrityScoopEndFlow, EndFlowPage) {
    FIELD(m_WeeklyPopup);
    FIELD(m_StandardLayout);
    FIELD(m_GrandPrizeLayout);
    FIELD(m_WeeklyPrizeSprite);
    FIELD(m_WeeklyPrizeLabel);
    METHOD(Collect);
    METHOD(Next);
}

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* shown = object.Get()) shown->SetActive(active);
}

bool IsActive(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* shown = object.Get();
    return shown && shown->IsActiveInHierarchy();
}

}  // namespace

// The grand prize must still be open to an offer, so a waiting week prize alone does not bring the
// page up. Past that check a waiting prize is enough; otherwise the token count must be above
// zero.
bool CelebrityScoopEndFlow::NeedToShow() {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    if (!hunt || !hunt->CanUpsellReward()) return false;
    if (hunt->WaitingToAwardPrize() || hunt->WaitingToAwardOverallPrize()) return true;
    const UI* ui = UI::Instance().Get();
    return ui && ui->m_Tokens > 0;
}

void CelebrityScoopEndFlow::ShowMenu() {
    EndFlowPage::ShowMenu();
    // Blocks Next until WaitForBars has decided whether a popup is due.
    m_AbleToProceed = false;
    SetActive(m_WeeklyPopup, false);
    ShowWeekProgress();
}

void CelebrityScoopEndFlow::ShowWeekProgress() {
    const WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    engine::Panel* panel = GetPanel(m_ScreenName());
    if (!hunt || !panel) return;
    std::vector<WeeklyHuntTile*> tiles;
    panel->GetSceneObject().GetComponentsInChildren(tiles, true);
    const int32_t week = hunt->GetCurrentWeek();
    for (WeeklyHuntTile* tile : tiles) {
        // Week 4 means that the hunt is over, so there is no current week for a tile to show.
        if (week > WeeklyHuntManager::kMaxWeeks) {
            tile->GetSceneObject().SetActive(false);
            continue;
        }
        // Counters are indexed from 0 but targets and prizes from 1, so week 2 pairs GetCounter(1)
        // with GetTarget(2).
        tile->InitAsCurrent(week, hunt->GetCounter(week - 1), hunt->GetTarget(week), hunt->GetPrizeImage(week),
                            hunt->GetPrizeQuantity(week));
    }
}

void CelebrityScoopEndFlow::ShowMenu_InvokeNextFrame() {
    GatherBars();
    StartTask(WaitForBars(), "WaitForBars");
}

void CelebrityScoopEndFlow::GatherBars() {
    m_ProgBars.clear();
    std::vector<ClippedProgressBar*> bars;
    GetSceneObject().GetComponentsInChildren(bars, true);
    // The two searches can reach the same bar, so the loop below keeps each one once.
    if (engine::Panel* panel = GetPanel(m_ScreenName())) panel->GetSceneObject().GetComponentsInChildren(bars, true);
    for (ClippedProgressBar* bar : bars) {
        const engine::Ref<ClippedProgressBar> ref(bar);
        if (std::find(m_ProgBars.begin(), m_ProgBars.end(), ref) == m_ProgBars.end()) m_ProgBars.push_back(ref);
    }
}

engine::Task CelebrityScoopEndFlow::WaitForBars() {
    const auto animating = [this] {
        return std::any_of(m_ProgBars.begin(), m_ProgBars.end(), [](const engine::Ref<ClippedProgressBar>& bar) {
            // A reference that no longer resolves counts as finished and cannot hold up the wait.
            const ClippedProgressBar* live = bar.Get();
            return live && live->IsAnimating();
        });
    };
    while (animating()) co_yield engine::NextFrame;
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    // The week prize goes first when both are due; Collect brings up the grand prize after it.
    if (hunt && hunt->WaitingToAwardPrize()) {
        ShowWeekPrizePopup();
    } else if (hunt && hunt->WaitingToAwardOverallPrize()) {
        ShowGrandPrizePopup();
    }
    // Set after the popup is opened, so Next never sees permission to leave while a due prize is
    // still hidden.
    m_AbleToProceed = true;
}

void CelebrityScoopEndFlow::ShowPopup(bool grandPrize) {
    SetActive(m_StandardLayout, !grandPrize);
    SetActive(m_GrandPrizeLayout, grandPrize);
    SetActive(m_WeeklyPopup, true);
}

void CelebrityScoopEndFlow::ShowWeekPrizePopup() {
    const WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    if (hunt) {
        // After the last week the calendar gives week 4, which has no record: the last week's prize shows.
        const int32_t week = std::min(hunt->GetCurrentWeek(), WeeklyHuntManager::kMaxWeeks);
        if (engine::Sprite* sprite = m_WeeklyPrizeSprite.Get()) {
            if (const UI* ui = UI::Instance().Get()) ui->SetSprite(sprite, hunt->GetPrizeImage(week));
        }
        if (engine::Label* label = m_WeeklyPrizeLabel.Get()) {
            label->SetText("x" + LocalisationManager::Number(hunt->GetPrizeQuantity(week)));
        }
    }
    ShowPopup(false);
}

void CelebrityScoopEndFlow::ShowGrandPrizePopup() {
    ShowPopup(true);
}

void CelebrityScoopEndFlow::Collect() {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    if (!hunt) return;
    if (IsActive(m_StandardLayout)) {
        hunt->CollectPrize();
        SetActive(m_WeeklyPopup, false);
        const auto product = hunt->RewardProduct();
        User* user = User::Instance().Get();
        const bool owned = product && user && user->CheckPurchase(product->ItemId);
        // The popup that was just hidden opens again with the other layout if the overall total is
        // reached too. Otherwise it stays closed and the page waits for Next.
        if (hunt->IsOverallComplete() && product && !owned) ShowGrandPrizePopup();
        return;
    }
    if (IsActive(m_GrandPrizeLayout)) {
        hunt->EquipReward(hunt->RewardProduct());
        // The popup has to be hidden before Next is called, because Next refuses to leave while it
        // is active.
        SetActive(m_WeeklyPopup, false);
        m_AbleToProceed = true;
        Next();
    }
}

void CelebrityScoopEndFlow::Next() {
    if (m_ProgBars.empty()) GatherBars();
    bool wasAnimating = false;
    // A press while bars move ends the animation of all of them and goes no further; a later press
    // can leave the page.
    for (const engine::Ref<ClippedProgressBar>& bar : m_ProgBars) {
        ClippedProgressBar* live = bar.Get();
        if (!live || !live->IsAnimating()) continue;
        live->ForceAnimationEnd();
        wasAnimating = true;
    }
    // A popup still open waits for its collect button.
    if (wasAnimating || !m_AbleToProceed || IsActive(m_WeeklyPopup)) {
        engine::Log::Info("Skipped animation of progress bars");
        return;
    }
    EndFlowPage::Next();
}

}  // namespace game
