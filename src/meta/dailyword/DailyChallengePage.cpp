/*
 * Fills the daily word page from the state held by LetterPickupManager and from the prize ladder
 * in GameController. Enabling the page runs SetupDailyChallengeMenu, which picks the unavailable,
 * active or complete view and then has SetupDays fill the calendar tiles. OnFrame refreshes only
 * the countdown, so a change in the word's state appears after the next setup.
 */
#include "meta/dailyword/DailyChallengePage.h"

#include <fmt/format.h>

#include "core/scene/Transform_FindInChildren.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "meta/dailyword/DailyChallengeTile.h"
#include "meta/dailyword/DailyWordDisplay.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(DailyChallengePage, engine::Component) {
    FIELD(m_wordActive);
    FIELD(m_wordComplete);
    FIELD(m_WordDisplay);
    FIELD(m_SetWordDisplay);
    FIELD(m_MenuTimer);
    FIELD(m_Unavailable);
    FIELD(m_CurrentDayColour);
    FIELD(m_RegularDayColour);
    METHOD(SetupDailyChallengeMenu);
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(show);
}
}  // namespace

void DailyChallengePage::OnEnabled() {
    m_RepositionWord = true;
    SetupDailyChallengeMenu();
}

void DailyChallengePage::OnFrame() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    if (engine::Label* timer = m_MenuTimer.Get(); timer && letters)
        timer->SetText(letters->GetDailyChallengeTimeRemain());
}

void DailyChallengePage::SetupDailyChallengeMenu() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    const bool hasWord = letters && !letters->CurrentWord().empty();
    // The notice replaces the setup only if the scene has one. Without it, an empty word goes on
    // to the normal views, where SetWord ignores it.
    if (m_Unavailable && !hasWord) {
        Show(m_Unavailable, true);
        return;
    }
    Show(m_Unavailable, false);
    if (!letters) return;

    // The test is the paid prize, not the finished word: with every letter found but the prize
    // uncollected, the page still shows the active view.
    if (letters->HasRewardBeenGiven()) {
        Show(m_wordComplete, true);
        Show(m_wordActive, false);
    } else {
        Show(m_wordActive, true);
        Show(m_wordComplete, false);
        DailyWordDisplay* display = m_WordDisplay.Get();
        // With m_SetWordDisplay off the display keeps whatever it shows. The callback is empty
        // because nothing on this page waits for the replay.
        if (m_SetWordDisplay && display) {
            display->SetWord(letters->CurrentWord(), letters->Progress(), true, kWordDelay, {});
        }
    }
    SetupDays();
}

void DailyChallengePage::SetupDays() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    const GameController* controller = GameController::Instance().Get();
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    if (!letters) return;
    const int today = letters->DailyChallengeIndexSafe();
    const bool wordOpen = letters->WordActive();
    for (int day = 0; day < kDays; ++day) {
        // Days count from 0 in the code and from 1 in the scene, so day 0 looks for "Day1 Block".
        // A missing block or tile skips that day alone.
        engine::Transform* block =
            Transform_FindInChildren::FindInChildren(GetTransform(), fmt::format("Day{} Block", day + 1));
        if (!block) continue;
        DailyChallengeTile* tile = block->GetSceneObject().GetComponent<DailyChallengeTile>().Get();
        if (!tile) continue;
        const bool isToday = day == today;
        const std::string text = !localisation ? std::string()
                                 : isToday     ? localisation->GetLocalisation("Today")
                                               : localisation->FormatLocalisation("Day_X", day + 1);
        // A ladder shorter than the calendar leaves the remaining days with this default of zero
        // coins.
        DailyChallengeTile::Prize prize;
        if (controller && day < static_cast<int>(controller->dailyRewards.size())) {
            const GameController::DailyBonusRewards& reward = controller->dailyRewards[static_cast<size_t>(day)];
            prize.quantity = reward.quantity;
            prize.mysteryBox =
                reward.rewardType == GameController::DailyBonusRewards::ERewardType::kRewardSuperMysteryBox;
        }
        // With today at 2, days 0 and 1 are ticked, day 2 only once its word is no longer active,
        // and days 3 and 4 not at all.
        const bool ticked = day < today || (isToday && !wordOpen);
        tile->Init(text, isToday, prize, isToday ? m_CurrentDayColour : m_RegularDayColour, ticked, isToday);
    }
}

}  // namespace game
