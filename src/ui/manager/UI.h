#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/time/Task.h"
#include "run/audio/AudioPoolRandomClip.h"
#include "ui/manager/UIBase.h"

namespace engine {
class AudioClip;
class Font;
class SpriteAtlas;
class TweenAlpha;
}  // namespace engine

namespace game {

class CameraBehaviourFollowCutscene;
class HUDEndlessPage;
class PickupBar;
enum class ePickups : int32_t;
namespace TamNetClient::Store::Core {
class StoreFront;
}

/// The UI manager: the panel registry, the full-screen fade and the flash panels, menu-camera moves, the counters
/// of the current run, currency labels, sprites across atlases and the wait panel (UIFades.cpp, UIValues.cpp),
/// and the glue between the game states and the screens (UIRunFlow.cpp).
class UI final : public UIBase {
    DESCRIBED(UI);

public:
    /// A parameterless callback: what a fade does once it ends.
    using UICallback = engine::Callback<>;
    /// FadeIn covers the screen, FadeOut uncovers it.
    enum class eFadeState { None, FadeIn, FadeOut, Delay };

    /// The build's own version, which the backend's required client version is compared with.
    static constexpr std::string_view kBuildVersion = "1.2.0.286";

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    engine::Panel* GetPanel(std::string_view name) override;

    // Fades and flashes.
    /// Covers (`fadeIn`) or uncovers the screen in `color` after `delay` unscaled seconds, then calls
    /// `callback` when the tween ends. A callback still pending from an earlier fade is dropped.
    void FadeScreen(bool fadeIn, const engine::Color& color, UICallback callback, float delay);
    /// Bound to the end of the fade tween.
    void FadeCallback();
    /// Bound to the ends of the "Flash" and "FlashDeath" tweens.
    void FlashCallback();
    void FlashDeathCallback();
    /// Bound to the end of the "Resume" countdown, once its tween has given the time scale back.
    void ResumeCallback();
    eFadeState GetFadeState() const { return m_FadeState; }

    /// Moves the menu camera to `pos` (plus the current character's offset) over `time` seconds.
    void NewCameraPosition(engine::Transform* pos, float time);

    // The current run's counters.
    /// Zeroes the run's counters and tells the UI's objects ("UIResetValues").
    void ResetValues();
    /// Reads the stored boost counts.
    void UpdateValues();
    void AddCoins(int32_t coins);
    void RemoveCoins(int32_t coins);
    void AddScore(int32_t score);
    void AddScoreMultiplier(int32_t score);
    /// Takes one stored skateboard for the player; false when none is left.
    bool UseSkateboard();
    int32_t BoostCoins() const { return m_BoostCoins; }
    int32_t MagnetCoins() const { return m_MagnetCoins; }
    /// Counts coins that the magnet pulled in, beyond what `AddCoins` counts while the magnet runs.
    void AddMagnetCoins(int32_t coins);
    int32_t PickupCounter() const { return m_PickupCounter; }
    void PickupCounter(int32_t value) { m_PickupCounter = value; }
    int32_t UsedSkateboards() const { return m_UsedSkateboards; }
    /// The run's score, coins and metres, for the labels that show them.
    int32_t Score() const { return m_Score; }
    int32_t Coins() const { return m_Coins; }
    int32_t Distance() const { return m_Distance; }

    // Labels and sprites.
    /// Refreshes the coin, gem, boost and board labels under `path` of a registered panel.
    void RefreshCurrency(std::string_view panelName, std::string_view path);
    void RefreshCurrencyValue(engine::Transform* transformPanel, std::string_view path, std::string_view valueName);
    /// The stored integer as decimal text.
    std::string CurrencyValue(std::string_view valueName) const;
    /// Points the sprite at the first atlas of `m_AtlasList` that has `name`; false when none has.
    bool SetSprite(engine::Sprite* sprite, std::string_view name) const;
    /// Highlights the sprite on the child `name` of `root`, or makes it white.
    void ButtonSetting(engine::Transform* root, std::string_view name, bool status) const;

    // The wait panel with its cancel button.
    void DisplayWaitPanelWithCancelButton(bool show);
    void ShowWaitCancelButton(engine::Panel* currentWaitPanel, bool show);
    /// Bound to the wait panel's cancel button: tells the listeners, who hide the panel.
    void WaitCancelButtonCallback();
    template <class T>
    void AddWaitBackButtonPressed(T* owner, void (T::*method)());
    template <class T>
    void RemoveWaitBackButtonPressed(T* owner, void (T::*method)());

    // Panels.
    /// Hides every shown panel but `ignoreMe` and the fade; returns those it hid, to be shown again later.
    std::vector<engine::Panel*> GetAndDisableActivePanels(std::string_view ignoreMe);
    void TutorialDisplay(std::string_view name);
    void NearMissCallback();
    void ResetPanelAnimations();
    void ResetAnimators(engine::SceneObject* object);
    /// A bar for a timed power on the HUD; none when the HUD has no free bar.
    PickupBar* CreatePickupBar(ePickups pickup, float time);
    HUDEndlessPage* GetHUDEndlessPage() const;
    void PrepareDynamicFont();
    /// Shows or hides the main camera's object.
    void MainCameraGO(bool active);
    /// The main camera's object, or none.
    engine::SceneObject* GetMainCameraGO() const { return m_MainCameraGO.Get(); }

    // The run flow.
    void BeginGame();
    void LoadingEndCallback();
    /// Hands the delivered store catalogue to the store; none keeps the one it holds.
    void InitStore(std::optional<std::vector<std::shared_ptr<TamNetClient::Store::Core::StoreFront>>> storeFrontList);
    void StartFrontend();
    void ResetGame();
    void FrontendCharacterUpdate();
    /// Where the character stands in the main menu, or none.
    engine::Transform* IntroCharacterPosition() const { return m_IntroCharacterPosition.Get(); }
    void MainMenuDisplay();
    /// Whether this build may run without an update, by the backend's required client version.
    bool CheckVersion() const;
    /// The same for a required version given as text.
    static bool CheckVersion(std::string_view requiredVersion);
    void ExitApplicationCallback();
    void ExitApplicationYesCallback();
    void PlayEndlessStartCallback();
    void PLayClearInvoke();
    void IntroCutsceneEndCallback();
    void IntroStingCallback();
    void GameIntroEndCallback();
    void Pause();
    void Unpause(bool showResume);
    void PauseMenuRestartYesCallback();
    void RestartFadedOutCallback();
    void RestartGameTrackBuilt();
    void PauseMenuExitYesCallback();
    void ExitGameFadedOutCallback();
    void ExitGameTrackBuilt();
    void EndGameCompleteRestartMainMenu();
    /// Lays out the end-of-run pages on the screen stack and shows the first.
    void SetupEndGameFlow();
    void ResetEndGameState();
    void SetVideoShareUiAvailability();
    void VideoStopAndShare();
    void VideoShareDialogClosedCallback();
    void FriendsPageCallback();
    void FriendsTabScore();
    void FriendsTabDistance();
    void FriendsTabCoins();
    void FriendsTabGenerateLeaderboardContent();
    void HideFacebookReward();
    void MainMenuChallengeButtonPressed() {}
    void EarnCallback() {}
    void WatchCallback() {}
    void AchievmentInit() {}
    void AchievmentInitCallback(bool result) {}
    void WatchVideoCallback(int32_t result) {}
    void StartFrontendStartCallback();

    // The run's counters, read by the HUD and the end-of-run pages.
    int32_t m_Score = 0;
    int32_t m_Coins = 0;
    int32_t m_Tokens = 0;
    int32_t m_Distance = 0;
    int32_t m_SubGrindDistance = 0;
    int32_t m_GrindDistance = 0;
    int32_t m_Skateboards = 0;
    int32_t m_BoostStarts = 0;
    int32_t m_ScoreBoosts = 0;
    bool m_DoubleCoinIAP = false;

    // Read by other screens: the HUD's combo colours, the carousel's sounds, the rate prompt's store pages.
    std::vector<engine::Ref<engine::Label>> m_GrindComboLabel;
    engine::Color m_ComboStartColor = engine::Color::kWhite;
    engine::Color m_ComboEndColor = engine::Color::kWhite;
    float m_ComboColorScale = 1;
    engine::Ref<engine::SceneObject> m_GrindComboSide;
    AudioPoolRandomClip m_RadialMenuAudio_MoveHeavy;
    AudioPoolRandomClip m_RadialMenuAudio_MoveLight;
    std::string m_RatingAppleAppStoreURL;
    std::string m_RatingGooglePlayURL;
    std::string m_RatingAmazonAppStoreURL;
    std::string m_RatingWindowsPhoneAppStoreURL;
    std::string m_RatingWindowsAppStoreURL;

private:
    void RunFadeState();
    void StartFadeTween(bool cover);
    void BlockTapsUnderCover(bool block);
    engine::Task PlayEndless();
    /// Gives back what the pages that stay hidden through a run hold for drawing.
    void ReleaseMenuPages();

    int32_t m_BoostCoins = 0;
    int32_t m_MagnetCoins = 0;
    int32_t m_PickupCounter = 0;
    int32_t m_UsedSkateboards = 0;

    engine::Ref<engine::TweenAlpha> m_ScreenFade;
    UICallback m_FadeCallback;
    eFadeState m_FadeState = eFadeState::None;
    eFadeState m_NextFadeState = eFadeState::None;
    float m_FadeStateDelay = 0;  // unscaled seconds
    bool m_DisableFadePanelOnComplete = false;
    bool m_CoverClearing = false;  // the cover is fading away and still keeps taps from the screen under it
    engine::Ref<engine::SceneObject> m_FadePanelObject;

    engine::Ref<HUDEndlessPage> m_HUDEndlessPage;
    engine::Event<> m_OnWaitBackButtonPressed;
    engine::Ref<engine::Transform> _pauseReattach;

    // Authored.
    engine::Ref<engine::SceneObject> m_MainCameraGO;
    engine::Ref<CameraBehaviourFollowCutscene> m_CutsceneCameraBehaviour;
    engine::Ref<engine::Transform> m_IntroCharacterPosition;
    engine::Ref<engine::Label> m_ScoreTextMesh;
    engine::Ref<engine::Label> m_ScoreTitleTextMesh;
    engine::Color m_HilightColor = engine::Color::kWhite;
    std::shared_ptr<engine::AudioClip> m_Sting;
    engine::Ref<engine::Transform> m_FriendsGrid;
    engine::Ref<engine::Transform> m_LeaderboardSelect;
    std::shared_ptr<engine::Font> m_dynamicFontCache;
    std::vector<std::shared_ptr<engine::SpriteAtlas>> m_AtlasList;
    // The games service's achievements for a first skateboard and for skateboards used.
    std::string m_FirstSkateboardAchievement;
    std::string m_SkateboardsUsedAchievement;
};

template <class T>
void UI::AddWaitBackButtonPressed(T* owner, void (T::*method)()) {
    engine::Log::Info("Adding callback to OnWaitBackButtonPressed");
    m_OnWaitBackButtonPressed.Add(owner, method);
}

template <class T>
void UI::RemoveWaitBackButtonPressed(T* owner, void (T::*method)()) {
    engine::Log::Info("Removing callback from OnWaitBackButtonPressed");
    m_OnWaitBackButtonPressed.Remove(owner, method);
}

}  // namespace game
