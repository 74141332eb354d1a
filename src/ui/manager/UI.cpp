/*
 * Sets up the UI manager and drives its per-frame work. Creation builds the panel registry, then
 * finds the fade tween and the HUD page; start-up fills in texts and fonts and initialises that
 * page. Each frame copies the player's distance and combo score into the counters, then advances
 * the fade state that FadeScreen sets. Creation has to come first, because both later steps use
 * the references it stores.
 */
#include "ui/manager/UI.h"

#include "core/wispcat/Wispcat.h"
#include "engine/audio/AudioClip.h"  // IWYU pragma: keep: the type of a described field
#include "engine/widgets/Font.h"     // IWYU pragma: keep: the type of a described field
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/SpriteAtlas.h"  // IWYU pragma: keep: the type of a described field
#include "engine/widgets/TweenAlpha.h"
#include "run/camera/CameraBehaviourFollowCutscene.h"  // IWYU pragma: keep: the type of a described field
#include "run/player/VrokController.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE_ENUM(UI::eFadeState, None, FadeIn, FadeOut, Delay);

// Run-time state such as m_Score, m_FadeState and m_ScreenFade has no entry here, since code sets
// it.
DESCRIBE(UI, UIBase) {  // NOLINT(readability-function-size): a list of fields
    FIELD(m_MainCameraGO);
    FIELD(m_CutsceneCameraBehaviour);
    FIELD(m_IntroCharacterPosition);
    FIELD(m_ScoreTextMesh);
    FIELD(m_ScoreTitleTextMesh);
    FIELD(m_HilightColor);
    FIELD(m_Sting);
    FIELD(m_FriendsGrid);
    FIELD(m_LeaderboardSelect);
    FIELD(m_dynamicFontCache);
    FIELD(m_AtlasList);
    FIELD(m_GrindComboLabel);
    FIELD(m_ComboStartColor);
    FIELD(m_ComboEndColor);
    FIELD(m_ComboColorScale);
    FIELD(m_GrindComboSide);
    FIELD(m_RadialMenuAudio_MoveHeavy);
    FIELD(m_RadialMenuAudio_MoveLight);
    FIELD(m_RatingAppleAppStoreURL);
    FIELD(m_RatingGooglePlayURL);
    FIELD(m_RatingAmazonAppStoreURL);
    FIELD(m_RatingWindowsPhoneAppStoreURL);
    FIELD(m_RatingWindowsAppStoreURL);
    FIELD(m_FirstSkateboardAchievement);
    FIELD(m_SkateboardsUsedAchievement);

    METHOD(FadeCallback);
    METHOD(FlashCallback);
    METHOD(FlashDeathCallback);
    METHOD(ResumeCallback);
    METHOD(NearMissCallback);
    METHOD(TutorialDisplay);
    METHOD(WaitCancelButtonCallback);
    METHOD(ResetValues);
    METHOD(Score);
    METHOD(Coins);
    METHOD(Distance);
    METHOD(UpdateValues);
    METHOD(ResetPanelAnimations);
    METHOD(PrepareDynamicFont);

    METHOD(BeginGame);
    METHOD(LoadingEndCallback);
    METHOD(StartFrontend);
    METHOD(ResetGame);
    METHOD(FrontendCharacterUpdate);
    METHOD(MainMenuDisplay);
    METHOD(ExitApplicationCallback);
    METHOD(ExitApplicationYesCallback);
    METHOD(PlayEndlessStartCallback);
    METHOD(PLayClearInvoke);
    METHOD(IntroCutsceneEndCallback);
    METHOD(IntroStingCallback);
    METHOD(GameIntroEndCallback);
    METHOD(Pause);
    METHOD(Unpause);
    METHOD(PauseMenuRestartYesCallback);
    METHOD(RestartFadedOutCallback);
    METHOD(RestartGameTrackBuilt);
    METHOD(PauseMenuExitYesCallback);
    METHOD(ExitGameFadedOutCallback);
    METHOD(ExitGameTrackBuilt);
    METHOD(EndGameCompleteRestartMainMenu);
    METHOD(SetupEndGameFlow);
    METHOD(ResetEndGameState);
    METHOD(SetVideoShareUiAvailability);
    METHOD(VideoStopAndShare);
    METHOD(VideoShareDialogClosedCallback);
    METHOD(FriendsPageCallback);
    METHOD(FriendsTabScore);
    METHOD(FriendsTabDistance);
    METHOD(FriendsTabCoins);
    METHOD(FriendsTabGenerateLeaderboardContent);
    METHOD(HideFacebookReward);
    METHOD(MainMenuChallengeButtonPressed);
    METHOD(EarnCallback);
    METHOD(WatchCallback);
    METHOD(AchievmentInit);
    METHOD(AchievmentInitCallback);
    METHOD(WatchVideoCallback);
    METHOD(StartFrontendStartCallback);
}

void UI::OnCreated() {
    // Has to run first: it fills the registry that DisplayPanel searches and hides the panels in
    // it, the fade included, which is why the fade is shown again below.
    UIBase::OnCreated();
    // Without the cover the fades cannot work, but the rest of the UI still can.
    if (engine::Panel* fade = DisplayPanel("Fade", true)) {
        // FadeScreen and StartFadeTween both work through this reference and skip the tween when
        // it is empty.
        m_ScreenFade =
            engine::Ref<engine::TweenAlpha>(fade->GetSceneObject().FindComponentInChildren<engine::TweenAlpha>(true));
    } else {
        Wispcat::LogError("Fade panel came back as null");
    }
    m_HUDEndlessPage = HUDEndlessPage::Instance();
}

void UI::OnStarted() {
    if (engine::Label* title = m_ScoreTitleTextMesh.Get()) title->SetText(LocalisationManager::Text("HiScore"));
    PrepareDynamicFont();
    if (HUDEndlessPage* hud = m_HUDEndlessPage.Get()) hud->Initialise();
}

void UI::OnFrame() {
    // Without a player both counters keep their last values. The cast drops the fraction, so 152.9
    // gives 152.
    if (const VrokController* player = VrokController::Instance().Get()) {
        m_Distance = static_cast<int32_t>(player->Distance());
        m_SubGrindDistance = player->SubGrindComboScore();
    }
    // Tried again each frame until the panel is found. RunFadeState uses the object to tell
    // whether the cover is already active before it plays the tween.
    if (!m_FadePanelObject) {
        if (engine::Panel* fade = GetPanel("Fade"))
            m_FadePanelObject = engine::Ref<engine::SceneObject>(&fade->GetSceneObject());
    }
    // The delay counts down here, and the state changes one frame before the tween can start. With
    // a delay of 0.05 and unscaled frames of 0.02, the rest goes 0.03, 0.01, -0.01: the third
    // frame leaves Delay, and the fourth is the earliest to start the tween.
    RunFadeState();
}

// DisplayPanel finds its panel through this virtual call, so a change here also changes what can
// be shown or hidden by name. GetAllPanels reads the registry directly and is not affected.
engine::Panel* UI::GetPanel(std::string_view name) {
    return UIBase::GetPanel(name);
}

void UI::PrepareDynamicFont() {
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    // The font is dereferenced below, so a missing one ends the call here, as does a missing
    // localisation manager.
    if (!localisation || !m_dynamicFontCache) return;
    localisation->PrepareDynamicFont(*m_dynamicFontCache, 65);
    localisation->PrepareDynamicFont(*m_dynamicFontCache, 45);
}

}  // namespace game
