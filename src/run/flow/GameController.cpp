/*
 * Runs the game's state machine. Calls such as StartEndless, Death and ExitGame go through
 * SetState, which ends the old state and begins the new one, raising an event before and after
 * each half. Entering the menu resets the player and the look, and entering the intro or a run
 * prepares the camera or the input. OnFrame then does the current state's work: it steps the track
 * setup in the menu and adds up distances during a run. Those distances live in stats and are
 * saved when a run ends.
 */
#include "run/flow/GameController.h"

#include <string>

#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "meta/missions/MissionManager.h"
#include "run/camera/CameraController.h"
#include "run/environment/EffectsManager.h"
#include "run/input/SwipeInterpreter.h"
#include "run/player/VrokController.h"
#include "track/endless/EndlessTrackController.h"
#include "track/endless/TrackSectionListData.h"  // IWYU pragma: keep: the type of a described field
#include "track/node/TrackNode.h"
#include "track/setup/EndlessTransitionCriteria.h"  // IWYU pragma: keep: the type of a described field
#include "track/system/TrackSystemHelper.h"
#include "ui/screens/BackKey.h"

namespace game {

DESCRIBE_ENUM(GameController::State, Null, Loading, MainMenu, Intro, Endless, Death, Result, ChangingEndlessTheme);
DESCRIBE_ENUM(GameController::Character, Any, Vrok, Brindle);

DESCRIBE_ENUM(GameController::StartingTracksMode, Tutorial, DefaultTracks, TestTracks, Benchmark, TransitionRoad,
              NightTheme, BridgeNightToDay, BridgeDayToNight, BridgeDay, BridgeNight, TestCriteria);
DESCRIBE_ENUM(GameController::DailyBonusRewards::ERewardType, kRewardCoins, kRewardSuperMysteryBox);
DESCRIBE_ENUM(GameController::FacebookSigninRewards::ERewardType, kRewardCoins, kRewardGems, kRewardBoostStart,
              kRewardScoreBoost, kRewardBoards, kGoldLuckyDice);

DESCRIBE(GameController::DailyBonusRewards, void) {
    FIELD(rewardType);
    FIELD(quantity);
}

DESCRIBE(GameController::FacebookSigninRewards, void) {
    FIELD(rewardType);
    FIELD(quantity);
}

DESCRIBE(GameController, engine::Component) {
    FIELD(m_CityEnum);
    FIELD(themeData);
    FIELD(activeThemeDataId);
    FIELD(debugStartingModeEnabled);
    FIELD(introModel);
    FIELD(endlessControllerReference);
    FIELD(endlessTrackOffsetZ);
    FIELD(yieldTime);
    FIELD(decorationLevel);
    FIELD(tutorialTrackList);
    FIELD(testTrackList);
    FIELD(benchmarkTrackList);
    FIELD(casinoTransitionData);
    FIELD(bridgeDataDay);
    FIELD(bridgeDataNight);
    FIELD(bridgeNightToDayData);
    FIELD(bridgeDayToNightData);
    FIELD(testCriteria);
    FIELD(debugStartingMode);
    FIELD(dailyRewards);
    FIELD(facebookLoginRewards);
    FIELD(dailyVideoGemRewards);
    FIELD(m_HideTrackGizmos);
    METHOD(ResetTutorial);
    METHOD(MoveVrokToNextTrack);
    METHOD(ToggleDebugStart);
    METHOD(OnTrackScenesLoaded);
}

namespace {
// Keys of saved values. Changing one cuts players off from what they have stored under it.
constexpr std::string_view kTutorialComplete = "TutorialComplete";
constexpr std::string_view kEndlessDistanceSinceTutorial = "EndlessDistanceSinceTutorial";
constexpr std::string_view kVegasDayDistance = "VegasDayDistance";
constexpr std::string_view kOutfitCharacter = "Outfit_Character";

engine::DateTime WallNow() {
    return engine::DateTime(engine::World::Get().GetWallClock().UtcTicks(), engine::DateTimeKind::Utc);
}
}  // namespace

// Raises OnZero only on the step from 1 to 0; further signals take the count below 0 without
// raising it again.
void GameController::CountdownEvent::Signal() {
    if (CurrentCount-- == 1) OnZero.Raise();
}

void GameController::Stats::LoadStats() {
    // Marks that loading was tried, not that values were found; SaveStats checks this mark.
    loaded = true;
    SaveStore::Get(kEndlessDistanceSinceTutorial, endlessDistanceSinceTutorial);
    SaveStore::Get(kVegasDayDistance, vegasDayDistance);
}

void GameController::Stats::SaveStats() {
    if (!loaded) {
        engine::Log::Error(
            "Trying to save stats without having attempted to load them first. This will wipe saved values!");
    }
    User* user = User::Instance().Get();
    if (!user) return;
    user->SetSetting(kEndlessDistanceSinceTutorial, endlessDistanceSinceTutorial);
    user->SetSetting(kVegasDayDistance, vegasDayDistance);
}

// Keeps the screen awake in states where the player may go a while without touching it; the menu,
// the result and the rest follow the system's setting.
int32_t GameController::GetSleepSettingsForState(State state) {
    switch (state) {
        case State::Loading:
        case State::Intro:
        case State::Endless:
        case State::Death:
        case State::ChangingEndlessTheme:
            return kSleepNever;
        default:
            return kSleepSystem;
    }
}

// Either flag is enough to hide them, which is why the setter writes both: a shared flag left at
// true would keep them hidden after a call with false.
bool GameController::hideTrackGizmos() const {
    return m_HideTrackGizmos || *TrackSystemHelper::hideTrackGizmos;
}

void GameController::hideTrackGizmos(bool hide) {
    m_HideTrackGizmos = hide;
    *TrackSystemHelper::hideTrackGizmos = hide;
}

void GameController::OnCreated() {
    SingletonComponent::OnCreated();
    // Seeds the random generator with the millisecond part of the wall clock, a value from 0 to
    // 999.
    const int64_t millisecond = WallNow().Ticks() / engine::TimeSpan::kTicksPerMillisecond % 1000;
    engine::Random::Global().InitState(static_cast<uint32_t>(millisecond));
    hideTrackGizmos(m_HideTrackGizmos);
    Wispcat::Log("Cheats Inactive");
    if (Wispcat* console = GetSceneObject().FindComponent<Wispcat>()) {
        console->m_State = Wispcat::eBehaviors::Off;
        console->SetEnabled(false);
    }
    BackKey::SetEnabled(true);
    // The query captures nothing and looks the controller up on each call, so it answers false
    // once there is no controller.
    User::SetEndlessQuery([] {
        const GameController* controller = Instance().Get();
        return controller && controller->state() == State::Endless;
    });
    // Cleared first so that OnPause is registered just once.
    m_PauseCallback.Clear();
    m_PauseCallback.Add(this, &GameController::OnPause);
}

void GameController::SetState(State state, bool force) {
    // A repeated request does nothing, so no events are raised and no entry work runs twice. With
    // force, the state is ended and begun again in full.
    if (state == m_GameState && !force) return;
    EndState(m_GameState, state);
    BeginState(state);
}

void GameController::MainMenu(bool force) {
    SetState(State::MainMenu, force);
}

void GameController::GameIntro() {
    SetState(State::Intro);
}

void GameController::Death() {
    SetState(State::Death);
}

void GameController::Result() {
    SetState(State::Result);
}

// Goes back to the run without passing through the menu, so the resets in EnterMainMenu do not run
// and the distance is kept.
void GameController::SaveMeResume() {
    SetState(State::Endless);
}

void GameController::StartEndless() {
    Wispcat::Log("[GameController] StartEndless");
    SetState(State::Endless);
}

void GameController::ExitGame(const engine::Callback<>& onReady) {
    LeaveRun("[GameController] ExitGame", onReady);
}

void GameController::RestartGame(const engine::Callback<>& onReady) {
    LeaveRun("[GameController] RestartGame", onReady);
}

// Shared path of exit and restart: both end in the menu, and the difference lies in what onReady
// does next.
void GameController::LeaveRun(std::string_view logLine, const engine::Callback<>& onReady) {
    Wispcat::Log(logLine);
    BackKey::Clear();
    SetState(State::MainMenu);
    // EndState saves only when the state being left is Endless; this save happens whichever state
    // the player leaves from.
    stats.SaveStats();
    if (OfflineIndicatorController) OfflineIndicatorController->IsInsideDisplayableZone(true);
    // Comes last, so the callback finds the menu state entered and the stats handed over for
    // saving.
    onReady();
}

// Both events are raised while m_GameState still holds the ending state; BeginState changes it
// afterwards.
void GameController::EndState(State ending, State next) {
    OnWillExitState.Raise(ending, next);
    if (ending == State::Endless) stats.SaveStats();
    if (ending == State::Intro) {
        // The player starts running as the intro ends, before the next state's entry work.
        if (VrokController* player = VrokController::Instance().Get()) player->StartRunning();
    }
    OnDidExitState.Raise(ending, next);
}

void GameController::BeginState(State state) {
    // Listeners here still see the old state in m_GameState; those of OnDidBeginState see the new
    // one.
    OnWillBeginState.Raise(m_GameState, state);
    const State old = m_GameState;
    m_GameState = state;
    m_GameStateAge = 0;
    // Comes before the entry work and OnDidBeginState, so a back handler bound by either of them
    // is kept.
    BackKey::Clear();
    switch (state) {
        case State::MainMenu:
            EnterMainMenu();
            break;
        case State::Intro:
            EnterIntro();
            break;
        case State::Endless:
            EnterEndless();
            break;
        default:
            break;
    }
    m_SleepTimeout = GetSleepSettingsForState(state);
    OnDidBeginState.Raise(old, state);
}

void GameController::EnterMainMenu() {
    // Raised before the resets below, so listeners can still read the last run's distance from the
    // player.
    OnEndlessWillBeReset.Raise();
    if (VrokController* player = VrokController::Instance().Get()) {
        player->ResetCamera();
        player->ResetDistance();
        player->ClearRespawnPoint();
        player->ResetVelocity();
        player->ResetSessionScoreMultipler();
    }
    if (MissionManager* missions = MissionManager::Instance().Get()) missions->ResetSessionProgress();
    EffectsManager* effects = EffectsManager::Instance().Get();
    const ThemeData* theme = GetActiveThemeData();
    // Without transition data the day look is applied at once instead of being blended over
    // distance, and false leaves the music as it is.
    if (effects && theme) effects->DoEffect(effects->FindZoneName(&theme->day), nullptr, false);
    // Created once: returning to the menu before the setup is done carries on with the same task,
    // which OnFrame steps.
    if (!isTrackIntitialised && !trackInitialiser) trackInitialiser = std::make_unique<engine::Task>(InitialiseTrack());
    if (engine::SceneObject* model = introModel.Get()) model->SetActive(true);
}

void GameController::EnterIntro() {
    SetCameraBehaviour("FollowCutscene", true);
    if (OfflineIndicatorController) OfflineIndicatorController->IsInsideDisplayableZone(false);
    // The theme is null when there is no track node yet, so listeners must allow for that.
    OnEndlessWillStart.Raise(CurrentNodeTheme());
}

void GameController::EnterEndless() {
    // Clears the swipe input on each entry into a run, including a resume after death.
    if (SwipeInterpreter* swipes = SwipeInterpreter::Instance().Get()) swipes->GetInputController().Reset();
}

CameraController* GameController::Cameras() const {
    // Before the scene starts the rig is not remembered yet.
    return m_CameraController ? m_CameraController.Get() : CameraController::Instance().Get();
}

void GameController::SetCameraBehaviour(std::string_view name, bool doTransition) {
    if (CameraController* cameras = Cameras()) cameras->BeginUse(name, doTransition);
}

// Pass a bool or a float literal such as 0.5f: a plain 1 or 0.5 converts equally well to this
// overload and the bool one, and the call is ambiguous between them.
void GameController::SetCameraBehaviour(std::string_view name, float transitionTime) {
    if (CameraController* cameras = Cameras()) cameras->BeginUse(name, transitionTime);
}

engine::Camera* GameController::GetCurrentCamera() const {
    const CameraController* cameras = Cameras();
    return cameras ? cameras->mainCamera.Get() : nullptr;
}

ITrackController* GameController::GetCurrentTrackController() const {
    return endlessController.Get();
}

// Null while there is no endless controller or it has no current node.
const ResourceMan::Context* GameController::CurrentNodeTheme() const {
    const EndlessTrackController* endless = endlessController.Get();
    const TrackNode* node = endless != nullptr ? endless->currentNode() : nullptr;
    return node != nullptr ? node->themeContext() : nullptr;
}

void GameController::OnFrame() {
    // The state's age uses unscaled time and so goes on during a pause; everything after the next
    // line stops at a time scale of 0, the track setup included.
    m_GameStateAge += engine::Time::UnscaledDelta();
    if (engine::Time::Scale() <= 0) return;
    if (m_GameState == State::Endless) UpdateEndless();
    // The pools fill while the player browses the menus.
    if (m_GameState == State::MainMenu && trackInitialiser) trackInitialiser->MoveNext();
}

void GameController::UpdateEndless() {
    const VrokController* player = VrokController::Instance().Get();
    engine::SceneObject* model = introModel.Get();
    // The active check makes this happen once per run; EnterMainMenu shows the model again.
    if (player && model && model->IsActiveSelf() && player->GetVrokCollisionFront().z > kIntroModelHideZ) {
        model->SetActive(false);
    }
    // Distances count only after the tutorial, as the name of the first total says.
    if (!tutorialComplete()) return;
    const float driven = player ? player->DrivingVelocityDelta() : 0;
    const float distanceScale = player ? player->DistanceScale() : 1;
    stats.endlessDistanceSinceTutorial += driven;
    // Keeps the last known theme when the current node has none, so such a stretch still counts
    // towards the theme before it.
    if (const ResourceMan::Context* current = CurrentNodeTheme()) lastEndlessTheme = current;
    const ThemeData* theme = GetActiveThemeData();
    if (!theme || !lastEndlessTheme) return;
    // Themes are compared by address, so the node's context must be the very object inside
    // themeData; an equal copy would not match. Night starts the day distance over.
    if (lastEndlessTheme == &theme->night) stats.vegasDayDistance = 0;
    if (lastEndlessTheme == &theme->day || lastEndlessTheme == &theme->dayBridge) {
        // Only this total is scaled: 0.2 m driven at a scale of 3 adds 0.2 to the distance since
        // the tutorial and 0.6 here.
        stats.vegasDayDistance += driven * distanceScale;
    }
}

void GameController::OnPhysicsStep() {
    if (!resetLaneItemsPending) return;
    // Cleared before the call, so a request made during the reset is kept for the next physics
    // step.
    resetLaneItemsPending = false;
    if (EndlessTrackController* endless = endlessController.Get()) endless->ResetLaneItems();
}

const ThemeData* GameController::GetActiveThemeData() const {
    // With two themes, 0 and 1 are valid; -1 or 2 gives null. The pointer leads into themeData and
    // holds only while that list is unchanged.
    if (activeThemeDataId < 0 || activeThemeDataId >= static_cast<int32_t>(themeData.size())) return nullptr;
    return &themeData[static_cast<size_t>(activeThemeDataId)];
}

std::vector<std::string> GameController::GetThemeDataIdentifiers() const {
    std::vector<std::string> identifiers;
    identifiers.reserve(themeData.size());
    for (const ThemeData& theme : themeData) identifiers.push_back(theme.identifier);
    return identifiers;
}

void GameController::RunValidation() {
    for (ThemeData& theme : themeData) theme.RunValidation();
}

bool GameController::tutorialComplete() const {
    // Debug starts skip the tutorial without reading or changing the stored answer.
    if (debugStartingModeEnabled) return true;
    // The saved value is read on the first call and answered from memory after that.
    if (!m_TutorialComplete) {
        bool stored = false;
        SaveStore::Get(kTutorialComplete, stored);
        m_TutorialComplete = stored;
    }
    return *m_TutorialComplete;
}

void GameController::tutorialComplete(bool complete) {
    // Called for its side effect: it loads the stored value, so that the comparison below can skip
    // writing an unchanged one.
    tutorialComplete();
    if (m_TutorialComplete == complete) return;
    m_TutorialComplete = complete;
    if (User* user = User::Instance().Get()) user->SetSetting(kTutorialComplete, complete);
}

bool GameController::HasInternet() const {
    // Any kind of connection counts. This reads the platform's reported state and sends no
    // request.
    return engine::World::Get().GetPlatform().device.internet != engine::Reachability::NotReachable;
}

int32_t GameController::CurrentCharacter() {
    // -1 stands for not known. While there is no user or nothing is stored it stays -1, and the
    // next call tries again.
    if (m_CurrentCharacter != -1) return m_CurrentCharacter;
    if (User::Instance().Get()) {
        int32_t stored = -1;
        if (!SaveStore::Get(kOutfitCharacter, stored)) stored = -1;
        m_CurrentCharacter = stored;
    }
    return m_CurrentCharacter;
}

bool GameController::HasBackButtonFN() const {
    return BackKey::IsBound();
}

// The handler is kept by BackKey, not here, and lasts only until the next state change, when
// BeginState clears it.
void GameController::BackButtonFN(backButtonDelegate handler) {
    BackKey::Bind(std::move(handler));
}

bool GameController::BackButtonEnabled() const {
    return BackKey::IsEnabled();
}

void GameController::BackButtonEnabled(bool enabled) {
    BackKey::SetEnabled(enabled);
}

}  // namespace game
