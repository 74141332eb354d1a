#pragma once
#include <cstdint>
#include <string_view>

#include "engine/time/Task.h"
#include "run/characters/CharacterManager.h"
#include "run/characters/PopupCharacterHandler.h"
#include "ui/screens/EndFlowPage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class AudioSource;
class Grid;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class BlurCounter;
class DailyChallengePage;
class DailyWordDisplay;

/// The end-of-run page of the daily word: replays the word with the letters of this run, then offers the day's
/// prize once the word is complete (coins, which a video can double, or a super mystery box). The first time
/// after the bonus character was unlocked it announces that character.
class DailyChallengeEndScreen final : public UISingletonScreen<DailyChallengeEndScreen, EndFlowPage> {
    DESCRIBED(DailyChallengeEndScreen);

public:
    enum class State : int32_t { Intro, Collect, Vrok, Complete };

    static constexpr std::string_view kUnlockShownKey = "UnlockedCharacter_EndFlow_Vrok";
    static constexpr float kWordDelay = 0.5f;       // seconds before the letters replay
    static constexpr float kCompleteSoundWait = 1;  // seconds
    static constexpr float kDoubleCountTime = 1;    // seconds
    static constexpr int32_t kDoubleCountSteps = 50;

    std::string_view m_ScreenName() const override { return "DailyEndInner"; }
    bool NeedToShow() override;
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
    void Next() override;
    void OnFrame() override;

    // The popup's buttons.
    void Collect();
    void Double();
    /// What a finished doubling video does: doubles the coins when the video played to its end.
    void OnDoubleVideoResult(bool complete);

    void TriggerVrokUnlocked();
    void DisplayCharacter(bool show);

    State CurrentState() const { return m_State; }
    bool DidDouble() const { return m_DidDouble; }

    engine::Ref<DailyChallengePage> m_ChallengeScreen;
    engine::Ref<DailyWordDisplay> m_WordDisplay;
    engine::Ref<engine::Label> m_TimeToTomorrow;
    engine::Ref<engine::SceneObject> m_CompletePopup;
    engine::Ref<engine::Grid> m_PopupGrid;
    engine::Ref<engine::SceneObject> m_DoubleButton;
    engine::Ref<engine::SceneObject> m_CollectButton;
    engine::Ref<engine::SceneObject> m_MysteryBox;
    engine::Ref<engine::SceneObject> m_Coin;
    engine::Ref<BlurCounter> m_CoinCounter;
    engine::Ref<engine::AudioSource> m_CompleteAudio;
    engine::Ref<engine::AudioSource> m_CollectAudio;
    engine::Ref<engine::SceneObject> m_ProgressGroup;
    engine::Ref<engine::SceneObject> m_VrokUnlockedGroup;
    engine::Ref<engine::Label> m_UnlockedTitle;
    /// "Tap to continue": hidden while the prize waits for Collect, when a tap elsewhere does nothing.
    engine::Ref<engine::SceneObject> m_TapHint;
    CharacterManager::WindowDisplayData m_DisplayData;

private:
    /// The display's callback: offers the prize of a complete word, else goes on to the unlock step.
    void WordShown();
    engine::Task CollectWindow();
    /// Whether the double-video advert can be shown now.
    static bool DoubleVideoAvailable();
    void RepositionGrid();

    PopupCharacterHandler m_CharHandler;
    State m_State = State::Intro;
    int32_t m_RewardCount = 0;
    bool m_DidDouble = false;
};

}  // namespace game
