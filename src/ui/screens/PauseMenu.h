#pragma once
#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class DailyWordDisplay;

/// The pause screen of a run: play is frozen while it shows, with the daily word's progress and timer, resume
/// (through the countdown), restart and exit (each behind a question) and the settings.
class PauseMenu final : public UISingletonScreen<PauseMenu> {
    DESCRIBED(PauseMenu);

public:
    static constexpr std::string_view kScreenName = "PauseInternal";
    /// The daily word that has no timer: the one shown until the bonus character is unlocked.
    static constexpr std::string_view kFixedWord = "VROK";

    std::string_view m_ScreenName() const override { return kScreenName; }
    /// Shows the menu and freezes play. Shown again while a question or the settings cover it (the app came back
    /// from the background), it only freezes play.
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    /// Resumes, whichever screen gave the key back to the menu.
    void BackButton() override;
    void OnFrame() override;

    /// The run ended under the menu: takes it off the screen and out of the stack without resuming, so that no
    /// later screen brings it back to freeze a run that is over.
    void Dismiss();
    /// Resumes through the countdown.
    void PauseMenuBackCallback();
    /// Asks whether to restart the run.
    void PauseMenuRestartCallback();
    /// Asks whether to leave the run for the menu; a "no" makes the back key ask again.
    void PauseMenuExitCallback();
    void PauseMenuSettingsCallback();

    // Authored.
    engine::Ref<engine::Label> m_DailyTimer;
    /// The daily word's letters; found among the children when not set.
    engine::Ref<DailyWordDisplay> m_DailyWord;
    engine::Ref<engine::SceneObject> m_DailyAvailable;
    engine::Ref<engine::SceneObject> m_DailyUnavailable;
};

}  // namespace game
