/*
 * Runs the pause screen and ties its place on the screen stack to the freezing of play, which UI
 * carries out. ShowMenu ends in UI::Pause and PauseMenuBackCallback in UI::Unpause, while Dismiss
 * leaves without resuming. Restart and exit first ask through the shared message box and hand a
 * "yes" on to UI. The daily word is filled in a frame after the menu shows, and its timer text is
 * renewed in OnFrame.
 */
#include "ui/screens/PauseMenu.h"

#include <algorithm>
#include <string>

#include "core/wispcat/Wispcat.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "meta/dailyword/DailyWordDisplay.h"
#include "run/letters/LetterPickupManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"
#include "ui/screens/BackKey.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/toasts/ToastManager.h"

namespace game {

DESCRIBE(PauseMenu, UIScreen) {
    FIELD(m_DailyTimer);
    FIELD(m_DailyWord);
    FIELD(m_DailyAvailable);
    FIELD(m_DailyUnavailable);
    METHOD(PauseMenuBackCallback);
    METHOD(PauseMenuRestartCallback);
    METHOD(PauseMenuExitCallback);
    METHOD(PauseMenuSettingsCallback);
}

namespace {
// The panels that a pause takes off the screen: the countdown and the run's flashes.
constexpr std::string_view kHiddenOnPause[] = {"Resume", "Crack", "Flash", "FlashDeath"};

// An empty string stands for "no daily word", also when there is no pickup manager.
std::string CurrentDailyWord() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    return letters ? letters->CurrentWord() : std::string();
}

// Ignores case but needs equal lengths: "vrok" matches, "VROKS" does not.
bool IsFixedWord(std::string_view word) {
    return std::ranges::equal(word, PauseMenu::kFixedWord,
                              [](char a, char b) { return std::toupper(a) == std::toupper(b); });
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(active);
}
}  // namespace

void PauseMenu::ShowMenu() {
    UI* ui = UiInstance();
    // Covered by a question or the settings, the menu stays where it is on the stack: showing it again would make
    // it both current and stacked, and resuming would never take it off.
    if (IsScreenInStack(this)) {
        if (ui) ui->Pause();
        return;
    }
    UISingletonScreen::ShowMenu();
    // The base binds the back key to BackButton, which resumes.
    for (std::string_view panel : kHiddenOnPause) DisplayPanel(panel, false);
    if (ui) ui->Pause();
}

void PauseMenu::ShowMenu_InvokeNextFrame() {
    UISingletonScreen::ShowMenu_InvokeNextFrame();
    // Searched for only while unset, so an authored reference wins.
    if (!m_DailyWord) m_DailyWord = GetSceneObject().GetComponentInChildren<DailyWordDisplay>(true);
    const std::string word = CurrentDailyWord();
    const bool hasWord = !word.empty();
    SetActive(m_DailyUnavailable, !hasWord);
    SetActive(m_DailyAvailable, hasWord);
    if (!hasWord) return;
    if (DailyWordDisplay* display = m_DailyWord.Get()) {
        const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
        display->SetWord(word, letters ? letters->m_letterProgress : 0, false, 0.0f);
    }
    // Set both ways, so a timer hidden for the fixed word comes back when another word is current.
    if (engine::Label* timer = m_DailyTimer.Get()) timer->GetSceneObject().SetActive(!IsFixedWord(word));
}

void PauseMenu::BackButton() {
    PauseMenuBackCallback();
}

void PauseMenu::OnFrame() {
    // The timer's text stands still while another screen covers the menu.
    if (!m_ScreenActive || TopScreen() != this || !m_DailyTimer) return;
    if (const LetterPickupManager* letters = LetterPickupManager::Instance().Get())
        m_DailyTimer->SetText(letters->GetDailyChallengeTimeRemain());
}

void PauseMenu::Dismiss() {
    // A covered menu is taken out from under the screen above it, which stays; a menu on top is
    // hidden. In neither place, nothing happens.
    if (IsScreenInStack(this)) {
        StackRemove(this);
    } else if (TopScreen() == this) {
        HideMenu();
    }
}

// The back key arrives here too, through BackButton, so key and button resume alike.
void PauseMenu::PauseMenuBackCallback() {
    Wispcat::Log("[AdvertTest] Pause menu Exit");
    HideMenu();
    if (UI* ui = UiInstance()) ui->Unpause(true);
}

void PauseMenu::PauseMenuRestartCallback() {
    Message* box = Message::Instance().Get();
    if (!box) return;
    // The answer comes later, so the menu is held by Ref, and both it and its UI are checked again
    // at that time.
    const engine::Ref<PauseMenu> self(this);
    box->DisplayYesNoMessage(LocalisationManager::Text("Restart"), LocalisationManager::Text("RestartMessage"),
                             [self] {
                                 if (PauseMenu* menu = self.Get(); menu && menu->UiInstance())
                                     menu->UiInstance()->PauseMenuRestartYesCallback();
                             },
                             {});
}

void PauseMenu::PauseMenuExitCallback() {
    Message* box = Message::Instance().Get();
    if (!box) return;
    const engine::Ref<PauseMenu> self(this);
    box->DisplayYesNoMessage(
        LocalisationManager::Text("Quit"), LocalisationManager::Text("QuitMessage"),
        [self] {
            if (PauseMenu* menu = self.Get(); menu && menu->UiInstance())
                menu->UiInstance()->PauseMenuExitYesCallback();
        },
        [self] {
            if (ToastManager* toasts = ToastManager::Instance().Get()) toasts->ClearAllToasts();
            // Replaces the back key's action after a "no": the next press repeats this question
            // instead of resuming. The restart question passes an empty action for "no" and
            // rebinds nothing.
            BackKey::Bind([self] {
                if (PauseMenu* menu = self.Get()) menu->PauseMenuExitCallback();
            });
        });
}

// Play stays frozen behind the settings, as nothing here calls Unpause.
void PauseMenu::PauseMenuSettingsCallback() {
    if (SettingsScreen* settings = SettingsScreen::Instance().Get()) settings->ShowMenu();
}

}  // namespace game
