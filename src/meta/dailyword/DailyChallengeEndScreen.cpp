/*
 * Moves the page through four states: Intro while the word replays, Collect while a prize waits,
 * Vrok during the character announcement and Complete when a tap may leave. ShowMenu resets the
 * page, and ShowMenu_InvokeNextFrame hands the word to the display, whose callback WordShown
 * either starts CollectWindow or skips to TriggerVrokUnlocked. The Collect method pays the prize
 * and then joins the same unlock step, so both paths end in Vrok or Complete. m_State decides what
 * a tap does, and m_DidDouble carries the result of the doubling video to the payment.
 */
#include "meta/dailyword/DailyChallengeEndScreen.h"

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "meta/dailyword/DailyChallengePage.h"
#include "meta/dailyword/DailyWordDisplay.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "store/adverts/VrokAdverts.h"
#include "ui/counters/BlurCounter.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE_ENUM(DailyChallengeEndScreen::State, Intro, Collect, Vrok, Complete);

DESCRIBE(DailyChallengeEndScreen, EndFlowPage) {
    FIELD(m_ChallengeScreen);
    FIELD(m_WordDisplay);
    FIELD(m_TimeToTomorrow);
    FIELD(m_CompletePopup);
    FIELD(m_PopupGrid);
    FIELD(m_DoubleButton);
    FIELD(m_CollectButton);
    FIELD(m_MysteryBox);
    FIELD(m_Coin);
    FIELD(m_CoinCounter);
    FIELD(m_CompleteAudio);
    FIELD(m_CollectAudio);
    FIELD(m_ProgressGroup);
    FIELD(m_VrokUnlockedGroup);
    FIELD(m_UnlockedTitle);
    FIELD(m_TapHint);
    FIELD(m_DisplayData);
    METHOD(Collect);
    METHOD(Double);
    METHOD(TriggerVrokUnlocked);
}

namespace {
// An unset or vanished object is skipped, so callers need no null checks of their own.
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(show);
}

using RewardType = GameController::DailyBonusRewards::ERewardType;

/// Today's prize on the ladder, or none when the ladder is empty.
const GameController::DailyBonusRewards* TodaysReward() {
    const GameController* controller = GameController::Instance().Get();
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    if (!controller || !letters || controller->dailyRewards.empty()) return nullptr;
    // The pointer refers to an element of the controller's own list, so read it at once and do not
    // keep it across a yield; CollectWindow fetches it after its wait for that reason.
    return &controller->dailyRewards[static_cast<size_t>(letters->DailyChallengeIndexSafe())];
}
}  // namespace

bool DailyChallengeEndScreen::NeedToShow() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    if (!letters || letters->CurrentWord().empty()) return false;
    // A letter found in this run is enough, even if the word is still incomplete. The second case
    // brings the page back after a later run without letters, as long as the finished word's prize
    // is unpaid.
    return letters->CollectedLetterThisRun() || (letters->TodayComplete() && !letters->HasRewardBeenGiven());
}

void DailyChallengeEndScreen::ShowMenu() {
    EndFlowPage::ShowMenu();
    m_State = State::Intro;
    Show(m_CompletePopup, false);
    Show(m_ProgressGroup, true);
    Show(m_VrokUnlockedGroup, false);
    Show(m_TapHint, true);
    // The page can be opened again, and a doubling left over from an earlier visit would otherwise
    // be paid once more.
    m_DidDouble = false;
}

void DailyChallengeEndScreen::ShowMenu_InvokeNextFrame() {
    EndFlowPage::ShowMenu_InvokeNextFrame();
    DailyWordDisplay* display = m_WordDisplay.Get();
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    if (!display || !letters) return;
    // The replay ends some time after this call, so the callback holds a reference it can test
    // instead of a bare this.
    const engine::Ref<DailyChallengeEndScreen> self(this);
    display->SetWord(letters->CurrentWord(), letters->Progress(), kWordDelay, [self] {
        if (DailyChallengeEndScreen* page = self.Get()) page->WordShown();
    });
}

void DailyChallengeEndScreen::OnFrame() {
    if (!m_ScreenActive) return;
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    if (engine::Label* label = m_TimeToTomorrow.Get(); label && letters) {
        label->SetText(letters->GetTimeStringWithoutPrefix());
    }
}

bool DailyChallengeEndScreen::DoubleVideoAvailable() {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    return adverts && adverts->IsAdSectorAvailable(VrokAdverts::AdSector::DOUBLE_VIDEO);
}

void DailyChallengeEndScreen::RepositionGrid() {
    if (engine::Grid* grid = m_PopupGrid.Get()) grid->Reposition();
}

void DailyChallengeEndScreen::WordShown() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    // Without a prize to hand out the popup is skipped, but the unlock step still runs, since it
    // is what moves the state on to one that Next can leave.
    if (!letters || !letters->TodayComplete() || letters->HasRewardBeenGiven()) {
        TriggerVrokUnlocked();
        return;
    }
    const int32_t value = letters->GetRewardValue();
    // Here -1 stands for a mystery box, which has no amount to count and cannot be doubled. This
    // first setup is what the popup shows if TodaysReward later finds no entry.
    if (value == -1) {
        Show(m_Coin, false);
        Show(m_MysteryBox, true);
        Show(m_DoubleButton, false);
    } else {
        if (BlurCounter* counter = m_CoinCounter.Get()) counter->ShowValue(value);
        Show(m_Coin, true);
        Show(m_MysteryBox, false);
        Show(m_DoubleButton, DoubleVideoAvailable());
    }
    Show(m_CollectButton, true);
    RepositionGrid();
    StartTask(CollectWindow());
}

engine::Task DailyChallengeEndScreen::CollectWindow() {
    // Set before the wait: a tap during the sound now reaches the Collect branch of Next, which
    // ignores it, instead of ending the intro again and starting a second window.
    m_State = State::Collect;
    if (engine::AudioSource* sound = m_CompleteAudio.Get()) {
        sound->Play();
        co_yield engine::WaitRealSeconds(kCompleteSoundWait);
    } else {
        co_yield engine::NextFrame;
    }
    // The ladder entry overrides the setup made in WordShown, and it is the source of
    // m_RewardCount, from which the doubling counts up.
    if (const GameController::DailyBonusRewards* reward = TodaysReward()) {
        if (reward->rewardType == RewardType::kRewardSuperMysteryBox) {
            Show(m_DoubleButton, false);
            Show(m_CollectButton, true);
            Show(m_Coin, false);
            Show(m_MysteryBox, true);
        } else {
            Show(m_DoubleButton, DoubleVideoAvailable());
            Show(m_CollectButton, true);
            Show(m_Coin, true);
            Show(m_MysteryBox, false);
            m_RewardCount = reward->quantity;
            if (BlurCounter* counter = m_CoinCounter.Get()) counter->ShowValue(m_RewardCount);
        }
    }
    RepositionGrid();
    Show(m_CompletePopup, true);
    Show(m_TapHint, false);
}

void DailyChallengeEndScreen::Double() {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    if (!adverts) return;
    const engine::Ref<DailyChallengeEndScreen> self(this);
    adverts->DisplayAdvert(VrokAdverts::AdSector::DOUBLE_VIDEO, [self](Brackwell::Adverts::AdvertDisplayResult result) {
        DailyChallengeEndScreen* page = self.Get();
        VrokAdverts* facade = VrokAdverts::Instance().Get();
        if (!page) return;
        // The failsafe counts as a completed video whatever result was reported. It is consulted
        // only while the page still exists.
        const bool failsafe = facade && facade->CheckForRewardFailsafe();
        page->OnDoubleVideoResult(result == Brackwell::Adverts::AdvertDisplayResult::Complete || failsafe);
    });
}

void DailyChallengeEndScreen::OnDoubleVideoResult(bool complete) {
    // A video that was broken off changes nothing, so the double button stays for another try.
    if (!complete) return;
    m_DidDouble = true;
    // Hiding the button keeps the prize from being doubled twice; the grid is then laid out again
    // without it.
    Show(m_DoubleButton, false);
    RepositionGrid();
    if (BlurCounter* counter = m_CoinCounter.Get()) {
        // Only the display changes here: a reward of 300 counts up to 600 within a second. The
        // payment itself waits for Collect.
        counter->CountUp(m_RewardCount, m_RewardCount * 2, kDoubleCountTime, {}, kDoubleCountSteps);
    }
}

void DailyChallengeEndScreen::Collect() {
    if (m_State != State::Collect) return;  // a second tap while the prize is being given
    if (engine::AudioSource* sound = m_CollectAudio.Get()) sound->Play();
    // The one place on this page where the prize is given; the flag tells the manager whether to
    // apply the doubling.
    if (LetterPickupManager* letters = LetterPickupManager::Instance().Get()) letters->ApplyDailyReward(m_DidDouble);
    Show(m_CompletePopup, false);
    Show(m_TapHint, true);
    m_State = State::Complete;
    TriggerVrokUnlocked();
}

void DailyChallengeEndScreen::TriggerVrokUnlocked() {
    bool announced = false;
    SaveStore::Get(kUnlockShownKey, announced);
    // Either condition ends the flow here: the character is still locked, or its announcement was
    // already made. Complete lets the next tap leave the page.
    if (!CharacterManager::IsBonusCharacterUnlocked() || announced) {
        m_State = State::Complete;
        return;
    }
    if (engine::Label* title = m_UnlockedTitle.Get()) {
        if (const LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
            title->SetText(localisation->GetLocalisation("DailyChallenge_VrokComplete"));
        }
    }
    // Stored as the announcement starts, not when it is dismissed, so leaving in the middle does
    // not bring it back.
    if (User* user = User::Instance().Get()) user->SetSetting(kUnlockShownKey, true);
    Show(m_ProgressGroup, false);
    Show(m_VrokUnlockedGroup, true);
    m_State = State::Vrok;
    DisplayCharacter(true);
}

void DailyChallengeEndScreen::DisplayCharacter(bool show) {
    if (show) {
        m_CharHandler.SetupCharacterForPopup(m_DisplayData, static_cast<int32_t>(CharacterManager::eAvatar::Vrok), {},
                                             {}, {});
    } else {
        m_CharHandler.ResetCharacter();
    }
}

void DailyChallengeEndScreen::Next() {
    switch (m_State) {
        case State::Vrok:
        case State::Complete:
            // Only the Vrok state has put a character on show, so only there is one to take down
            // before leaving.
            if (m_State == State::Vrok) DisplayCharacter(false);
            EndFlowPage::Next();
            return;
        case State::Intro:
            if (DailyWordDisplay* display = m_WordDisplay.Get()) {
                // Skipping the replay also runs the display's stored callback, so WordShown
                // follows from there; without a display it has to be called directly.
                display->ForceAnimationEnd();
            } else {
                WordShown();
            }
            return;
        case State::Collect:
            // A tap outside the buttons must not leave the page while the prize is uncollected.
            return;
    }
}

void DailyChallengeEndScreen::HideMenu() {
    EndFlowPage::HideMenu();
    Show(m_ProgressGroup, true);
    Show(m_VrokUnlockedGroup, false);
}

}  // namespace game
