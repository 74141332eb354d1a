// The game controller from the scene's start to the main menu: loading, the track pools that fill while the
// player is in the menu, and the pieces that open each run.
#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "backend/clock/TamNetTime.h"
#include "backend/session/ConnectivityMonitor.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/store/StoreDataCacheManager.h"
#include "backend/transport/AuthenticatedTamNetter.h"  // IWYU pragma: keep: handed on as its base class
#include "core/device/PerformanceDetector.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/time/YieldTimer.h"
#include "run/audio/MusicBehaviour.h"
#include "run/camera/CameraController.h"
#include "run/characters/CharacterManager.h"
#include "run/characters/IntroModelController.h"
#include "run/environment/EffectsManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "spline/effects/TrackParticleMgr.h"
#include "spline/resources/ResMan.h"
#include "track/builder/TrackBuilder.h"
#include "track/endless/EndlessTrackController.h"
#include "track/endless/TrackSectionListData.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackConnectionPoint.h"
#include "track/piece/TrackRefSpline.h"
#include "track/setup/EndlessTransitionCriteria.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/LoadingScreen.h"

namespace game {

namespace {
// The name doubles as the save key that OnStarted looks for. With a different spelling an existing
// save would no longer match, and its player would get the starting boards again.
constexpr std::string_view kBoostSkateboard = "Boost_Skateboard";
constexpr std::string_view kFirstPlayedDate = "FirstPlayedDate";
constexpr std::string_view kDay1IncentiveValid = "Day1IncentiveValid";
constexpr std::string_view kTutorialComplete = "TutorialComplete";
constexpr std::string_view kSpinWheelPanel = "SpinWheel";
// Added only when the save holds no entry under kBoostSkateboard.
constexpr int32_t kNewPlayerSkateboards = 4;
/// The console slot of the start-mode toggle.
constexpr int32_t kDebugStartSlot = 14;
/// Zone target length of a starting transition, in metres; no count limit.
constexpr float kStartTransitionZoneLength = 500;
/// Where the pool objects are shown once so that their first use costs nothing.
const engine::Vector3 kPoolPresentPosition{0, 0, 20};
/// The intro model faces down the track.
const engine::Vector3 kIntroModelEuler{0, -90, 0};

// The clock is read once and the offset is asked for that same instant, so the time and its offset
// agree even around a clock change.
engine::DateTime LocalNow() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    return engine::DateTime(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local);
}

/// The theme context of a start mode.
const ResourceMan::Context* ModeThemeContext(const ThemeData& theme, GameController::StartingTracksMode mode) {
    using Mode = GameController::StartingTracksMode;
    switch (mode) {
        case Mode::NightTheme:
        case Mode::BridgeNightToDay:
        case Mode::BridgeNight:
            return &theme.night;
        // A bridge takes the look it starts from: BridgeNightToDay is listed above with the night
        // modes, while BridgeDayToNight falls through to here and begins in the day.
        default:
            return &theme.day;
    }
}
}  // namespace

// Sets up what loading relies on, enters the Loading state and starts Load as a task, so this
// method returns long before the track exists. The rest of start-up continues in OnLoadingReady,
// which Load calls through the ready callback.
void GameController::OnStarted() {
    ToggleDebugStart(true);
    // Leaves whatever state the controller holds and enters Null, so that the move to Loading
    // further down starts from a known state.
    EndState(m_GameState, State::Null);
    BeginState(State::Null);
    engine::Time::SetScale(1);
    m_CameraController = CameraController::Instance();
    CameraController* camera = m_CameraController.Get();
    const VrokController* player = VrokController::Instance().Get();
    if (camera && player) camera->focusTransform = player->m_VrokTransformRoot;
    // The test is for the key's presence, not its value: a stored count of 0 still counts as
    // present and earns no second grant.
    if (!SaveStore::Has(kBoostSkateboard)) {
        if (User* user = User::Instance().Get()) user->IncrementSetting(kBoostSkateboard, kNewPlayerSkateboards);
    }
    // Same rule as above: the date and the Day 1 flag are written when no date is stored yet, so
    // later starts keep the first date.
    if (!SaveStore::Has(kFirstPlayedDate)) {
        Wispcat::Log(fmt::format("Day 1 Offer - FirstPlayedDate {0}", LocalNow().ToString("t")));
        if (User* user = User::Instance().Get()) {
            user->SetSetting(kFirstPlayedDate, TamNetTime::DateTimeToEpoch(LocalNow(), true));
            user->SetSetting(kDay1IncentiveValid, true);
        }
    }
    // Has to come before the loop below, which uses the instance at once, and before Load, which
    // fetches the intro model through it.
    ResourceMan::ResMan::Instance(std::make_shared<ResourceMan::ResMan>(false));
    if (const ThemeData* theme = GetActiveThemeData()) {
        for (const std::string& name : theme->GetUniqueThemeNames())
            ResourceMan::ResMan::Instance()->LoadThemeIndex(name);
    }
    if (TrackParticleMgr* particles = TrackParticleMgr::Instance().Get()) particles->AttachToVrok();
    stats.LoadStats();
    bool tutorialDone = false;
    SaveStore::Get(kTutorialComplete, tutorialDone);
    m_TutorialComplete = tutorialDone;
    Wispcat::Log(std::string("Loaded Tutorial Complete state: ") + (tutorialDone ? "true" : "false"));

    // The game has one sender: a network that is up already is kept.
    if (!Network::NetworkInitialiser::GameTamNetter()) Network::NetworkInitialiser::InitialiseNetwork();
    tamNetter = Network::NetworkInitialiser::GameTamNetter();
    // Asks first without a sender; StartConnectivityHandlers repeats the request with tamNetter
    // when the connection comes up. The callback holds a Ref instead of a bare this, so an answer
    // that arrives after the controller is gone is dropped.
    StoreDataCacheManager::GetCachedStoreData(nullptr,
                                              [self = engine::Ref<GameController>(this)](const auto& catalogue) {
                                                  if (GameController* controller = self.Get())
                                                      controller->OnStoreDataCacheManagerReady(catalogue);
                                              });
    StartConnectivityHandlers();

    if (UI* ui = UI::Instance().Get()) ui->BeginGame();
    // Must precede the Load task: OnLoadingReady moves on to the main menu only if the state is
    // still Loading.
    SetState(State::Loading);
    StartTask(CheckDaysInRowPlayed(), "CheckDaysInRowPlayed");
    const ThemeData* theme = GetActiveThemeData();
    if (!theme) {
        // Start-up still reaches the menu, with no track to run on.
        static const ThemeData kNoTheme;
        engine::Log::Warning("[GameController] No active theme data: the track is not built");
        // Load keeps a reference to the theme across many frames, so the fallback has to outlive
        // this function; being static, it does.
        theme = &kNoTheme;
    }
    engine::Callback<> ready([self = engine::Ref<GameController>(this)] {
        if (GameController* controller = self.Get()) controller->OnLoadingReady();
    });
    // Looks the loading screen up on each report, because the screen may disappear while Load is
    // still running.
    ProgressCallback progress = [](float value) {
        if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->SetLoadingProgress(value);
    };
    // The timer and both callbacks are passed by value and so live in the coroutine's own frame;
    // the theme is the one argument held by reference.
    StartTask(Load(*theme, false, std::make_shared<engine::YieldTimer>(yieldTime), ready, progress), "Load");
    GetRewardMysteryBoxSettings();
    if (LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
        // Registered before Init, so that a language load begun by Init can already reach the
        // callback.
        localisation->SetLoadLanguageCallback([self = engine::Ref<GameController>(this)] {
            if (GameController* controller = self.Get()) controller->LoadLocalisationMetric();
        });
        localisation->Init();
    }
}

// Without a primary link nothing is registered and OfflineIndicatorController stays as it was,
// which is why OnLoadingReady tests it before use.
void GameController::StartConnectivityHandlers() {
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& link = ConnectivityMonitor::Primary();
    if (!link) return;
    link->OnConnectionUp.Add([self = engine::Ref<GameController>(this)](BasicTamNetter&) {
        GameController* controller = self.Get();
        if (!controller) return;
        controller->StartTask(controller->RegisterForPushNotifications(10), "RegisterForPushNotifications");
        // The answer may come later than the connection event, so the inner callback copies the
        // Ref and resolves the controller again instead of keeping the pointer obtained above.
        StoreDataCacheManager::GetCachedStoreData(controller->tamNetter, [self](const auto& catalogue) {
            if (GameController* again = self.Get()) again->OnStoreDataCacheManagerReady(catalogue);
        });
    });
    link->OnConnectionDown.Add([](BasicTamNetter&) {});
    OfflineIndicatorController = std::make_shared<ConnectivityMonitor::IndicatorController>(link);
    OfflineIndicatorController->OnDisplayStatusChange.Add([](bool) {});
}

// Can run more than once per session, first for the request made in OnStarted and then after a
// connection comes up. A null catalogue leaves the store as it is.
void GameController::OnStoreDataCacheManagerReady(
    const std::shared_ptr<TamNetClient::Store::Core::GetStoreFrontsResponse>& catalogue) {
    UI* ui = UI::Instance().Get();
    if (ui && catalogue) ui->InitStore(catalogue->StoreFronts);
}

// A coroutine that spreads loading over frames: it waits for the performance detector, clones the
// endless controller, steps its track build, places the intro model and finally calls ready. A
// missing detector, controller or model skips that step, and ready is still reached. The caller
// must keep the theme alive until then.
engine::Task GameController::Load(const ThemeData& theme, bool /*forceTutorial*/,
                                  std::shared_ptr<engine::YieldTimer> timer, engine::Callback<> ready,
                                  ProgressCallback progress) {
    m_IsLoading = true;
    if (progress) progress(0);
    // Wherever in a frame the task is first stepped, the heavy work waits for a later frame, which
    // gives the loading screen a chance to appear.
    const int64_t startFrame = engine::Time::FrameCount();
    while (engine::Time::FrameCount() == startFrame) co_yield engine::NextFrame;

    const auto detectStart = std::chrono::steady_clock::now();
    PerformanceDetector* detector = PerformanceDetector::Instance().Get();
    if (detector) detector->calculatePerformanceLevel();
    // The detector is looked up again after each yield, since it can be destroyed in between; a
    // null result ends the wait instead of leaving a dangling pointer.
    while (detector && !detector->isComplete()) {
        co_yield engine::NextFrame;
        detector = PerformanceDetector::Instance().Get();
    }
    const std::chrono::duration<double> detectTook = std::chrono::steady_clock::now() - detectStart;
    Wispcat::Log(fmt::format("[TrackBuilder] Performance detector took: {0}", detectTook.count()));

    // The reference object serves as a template and the clone is what runs. With no template,
    // endlessController keeps what it already holds, and the check below decides whether a build
    // is possible.
    if (engine::SceneObject* reference = endlessControllerReference.Get()) {
        engine::Ref<engine::SceneObject> instance = reference->Clone();
        instance->SetActive(true);
        instance->GetTransform().SetPosition({0, 0, endlessTrackOffsetZ});
        endlessController = instance->GetComponent<EndlessTrackController>();
    }
    if (EndlessTrackController* endless = endlessController.Get()) {
        // The build's first slice of the budget starts with it, not when loading began: the frames of the wait
        // above would have spent it, and the build would lose a frame doing almost nothing.
        timer->ResumedFromYield();
        // The build is stepped by hand so that its yields pass through this task to the scheduler.
        // Restarting the timer after each resume keeps the time spent on the rest of the frame
        // from counting against the build's budget.
        engine::Task build = endless->Build(theme, decorationLevel, timer, progress);
        while (build.MoveNext()) {
            co_yield build.Current();
            timer->ResumedFromYield();
        }
    } else {
        engine::Log::Warning("[GameController] No endless track controller to build the track with");
    }

    ResourceMan::ResMan* resources = ResourceMan::ResMan::Instance();
    engine::Ref<engine::SceneObject> introTemplate;
    if (resources && !theme.introModel.empty()) {
        // The intro model is always taken from the day context, whatever mode the run will start
        // in.
        introTemplate = resources->LoadObjectWithContext<engine::SceneObject>(theme.day, theme.introModel);
    }
    if (engine::SceneObject* model = introTemplate.Get()) {
        introModel = model->Clone();
        introModel->SetActive(true);
        introModel->GetTransform().SetPositionAndRotation({0, 0, 0}, engine::Quaternions::Euler(kIntroModelEuler));
        introController = engine::Ref<engine::Component>(introModel->FindComponent<IntroModelController>());
    }

    // The two frames let the full bar be drawn before ready runs, because shader warm-up and the
    // character reload then happen in one go.
    if (progress) progress(1);
    co_yield engine::NextFrame;
    co_yield engine::NextFrame;
    ready();
}

// Ends loading: the slow one-off work is done first, while the loading screen is still up, and
// only then does the state change and the screen give way.
void GameController::OnLoadingReady() {
    engine::Shader::WarmupAllShaders();
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->ReloadCharacter();
    // Cleared before SetState, so that anything run on entering the menu sees loading as finished.
    m_IsLoading = false;
    // A state that something else entered meanwhile is not undone by the end of loading. In the menu the loading
    // screen gives way to the front end; over a run started meanwhile it only goes, since the front end would reset
    // the run.
    if (m_GameState == State::Loading) SetState(State::MainMenu);
    // The state is read again instead of being tied to the SetState above, so a menu that
    // something else entered during loading also gets LoadingEndCallback.
    if (m_GameState == State::MainMenu) {
        if (UI* ui = UI::Instance().Get()) ui->LoadingEndCallback();
    } else if (LoadingScreen* loading = LoadingScreen::Instance().Get()) {
        loading->HideMenu();
    }
    if (OfflineIndicatorController) OfflineIndicatorController->IsInsideDisplayableZone(true);
    // What the loading read and let go (the content's text, decoded files) goes back to the system.
    engine::ProcessMemory::ReturnFreePages();
}

// Fills the track pools in small slices while the menu is shown. The timer is a member, not a
// local, so that FinishInitialisingTrack can raise the budget of a fill already under way. It is
// created on the first step, not when the task object is made.
engine::Task GameController::InitialiseTrack() {
    if (isTrackIntitialised) co_return;
    trackYieldTimer = std::make_shared<engine::YieldTimer>(kMenuPoolBudget);
    EndlessTrackController* endless = endlessController.Get();
    if (!endless) co_return;
    engine::Task pools = endless->CreatePools(trackYieldTimer, {});
    while (pools.MoveNext()) co_yield pools.Current();
}

// Runs when the player wants to start: completes whatever is left of the menu's pool fill at a
// larger budget, queues the starting tracks and then calls onDone. If trackInitialiser is empty,
// the pool work is skipped and only the queueing and the closing steps run.
engine::Task GameController::FinishInitialisingTrack(engine::Callback<> onDone) {
    // Keeps the device awake during a wait in which the player touches nothing; the setting for
    // the current state is restored near the end.
    m_SleepTimeout = kSleepNever;
    if (trackInitialiser) {
        // Play pressed before the first menu frame: the first step makes the budget that is raised here.
        if (!trackYieldTimer) trackInitialiser->MoveNext();
        // CreatePools was given this same shared timer, so the new limit applies to the fill in
        // progress without restarting it.
        if (trackYieldTimer) trackYieldTimer->maxProcessTime = kPlayPoolBudget;
        UI* ui = UI::Instance().Get();
        if (ui) ui->DisplayPanel(kSpinWheelPanel, true);
        while (trackInitialiser->MoveNext()) co_yield engine::NextFrame;
        // Dropping the finished task makes a later call skip this whole block.
        trackInitialiser.reset();
        EndlessTrackController* endless = endlessController.Get();
        // Comes after the loop above has finished the fill, so the objects to be shown once
        // already exist.
        if (endless && endless->builder.Get()) {
            engine::Task objects = endless->builder->InitialisePoolObjects(
                kPoolPresentPosition, false, std::make_shared<engine::YieldTimer>(yieldTime), {});
            while (objects.MoveNext()) co_yield objects.Current();
        }
        // Fetched again because many frames may have passed since the panel was shown, and the UI
        // may be gone.
        ui = UI::Instance().Get();
        if (ui) ui->DisplayPanel(kSpinWheelPanel, false);
    }
    int32_t tracksAdded = 0;
    AddEndlessStartingTracks(tracksAdded, !tutorialComplete());
    // Placed after the pools and the starting tracks are set up, so that what they hold counts as
    // used and only leftovers are released.
    engine::World::Get().GetResources().UnloadUnused();
    for (int frame = 0; frame < 3; ++frame) co_yield engine::NextFrame;
    // Set before onDone, so that an InitialiseTrack task stepped from now on returns at once
    // instead of filling the pools again.
    isTrackIntitialised = true;
    // Uses the state as it is now, which may differ from the one at the start of the wait.
    m_SleepTimeout = GetSleepSettingsForState(m_GameState);
    onDone();
}

// An enabled debug mode wins over the tutorial flag, so even a new player then starts with the
// debug choice.
GameController::StartingTracksMode GameController::StartingMode(bool tutorial) const {
    if (debugStartingModeEnabled) return debugStartingMode;
    return tutorial ? StartingTracksMode::Tutorial : StartingTracksMode::DefaultTracks;
}

// Resets the endless controller and queues the opening of a run: a start track for every mode,
// then the mode's own transition, track list or criteria, and last the layers ahead and the
// player's position. tracksAdded is handed through the enqueue calls in order. Without a
// controller or theme nothing is changed.
void GameController::AddEndlessStartingTracks(int32_t& tracksAdded, bool tutorial) {
    EndlessTrackController* endless = endlessController.Get();
    const ThemeData* theme = GetActiveThemeData();
    if (!endless || !theme) {
        engine::Log::Warning("[GameController] No endless track controller or theme to queue the starting tracks");
        return;
    }
    endless->Reset();
    using Mode = StartingTracksMode;
    const Mode mode = StartingMode(tutorial);
    const ResourceMan::Context* context = ModeThemeContext(*theme, mode);
    const EndlessTransitionCriteria* transition = nullptr;
    const TrackSectionListData* sections = nullptr;
    // At most one of transition and sections is set. Modes without a case here, such as
    // DefaultTracks and NightTheme, leave both null, as does an unassigned reference, and then
    // neither is queued below.
    switch (mode) {
        case Mode::Tutorial:
            sections = tutorialTrackList.Get();
            break;
        case Mode::TestTracks:
            sections = testTrackList.Get();
            break;
        case Mode::Benchmark:
            sections = benchmarkTrackList.Get();
            break;
        case Mode::TransitionRoad:
            transition = casinoTransitionData.Get();
            break;
        case Mode::BridgeNightToDay:
            transition = bridgeNightToDayData.Get();
            break;
        case Mode::BridgeDayToNight:
            transition = bridgeDayToNightData.Get();
            break;
        case Mode::BridgeDay:
            transition = bridgeDataDay.Get();
            break;
        case Mode::BridgeNight:
            transition = bridgeDataNight.Get();
            break;
        default:
            break;
    }
    endless->SetQueueThemeContext(context);

    // A player who already ran far in the day looks meets the first transition sooner, past the skippable ones.
    float distance = endless->intialTransitionDistance;
    const float dayDistance = stats.vegasDayDistance;
    int32_t index = 0;
    const int32_t transitions = static_cast<int32_t>(endless->transitionDimensions.size());
    // For example, with a first transition at 1000, a day distance of 1500 and a skippable first
    // entry of length 300 and exit zone 400, distance becomes 1700 and index 1. The loop stops
    // there, because 1500 is no longer beyond it.
    while (dayDistance > distance && index < transitions &&
           endless->transitionDimensions[static_cast<size_t>(index)].isSkippable) {
        const TransitionDimensions& skipped = endless->transitionDimensions[static_cast<size_t>(index)];
        distance += skipped.transitionLength + skipped.exitZoneLength;
        ++index;
    }
    // The example above leaves 1700 - 1500 = 200 to run, or transitionMinDistance if that is
    // larger. The floor also covers a player who has outrun every skippable entry, where the
    // difference is negative; index can then equal the number of entries.
    endless->EnqueueStartTrack(tracksAdded, std::max(endless->transitionMinDistance, distance - dayDistance), index);

    if (mode != Mode::DefaultTracks) {
        if (mode == Mode::TestCriteria) endless->EnqueueTrack(tracksAdded, context, testCriteria, -1, 1);
        if (transition) endless->EnqueueTransition(tracksAdded, *transition, kStartTransitionZoneLength, -1);
        if (sections) {
            endless->EnqueueTestTracks(tracksAdded, *sections);
            // The test and benchmark lists switch the queue to Manual; the tutorial list leaves
            // the queue state alone.
            if (mode != Mode::Tutorial) endless->SetTrackQueueState(TrackQueueState::Manual);
        }
    }
    // Runs once the queue is complete and before the player is placed, since the next call reads
    // the current node.
    endless->UpdateLayersAhead(tracksAdded, -1);
    SetVrokToEndlessCurrentNode();
}

// Puts the player at the start of the current node's track, taken as parameter 0 of the spline at
// its first input connection.
void GameController::SetVrokToEndlessCurrentNode(int32_t /*lane*/) {
    const EndlessTrackController* endless = endlessController.Get();
    const TrackNode* node = endless ? endless->currentNode() : nullptr;
    // No current node while the pools are still being made: there is nowhere to put the player yet.
    if (!node) return;
    if (EffectsManager* effects = EffectsManager::Instance().Get()) {
        effects->DoEffect(effects->FindZoneName(node->themeContext()), nullptr, false);
    }
    // The zone effect and the menu music come before the spline checks, so a track without a
    // usable input still gets both while the player stays put.
    UpdateMusicMainMenu();
    TrackBase* track = node->trackInstance.Get();
    const TrackConnectionPoint* input =
        track && !track->inputConnections.empty() ? track->inputConnections.front().Get() : nullptr;
    const TrackRefSpline* spline = input ? input->GetAlignSplineSpline() : nullptr;
    if (!spline) return;
    const engine::Vector3 start = spline->Interpolate(0);
    if (VrokController* player = VrokController::Instance().Get()) player->SetPositionAndOrientation(start);
}

// Moves the player to the entry of the first child node that still exists, by following the
// current track's output connection to its partner on the next track.
void GameController::MoveVrokToNextTrack() {
    EndlessTrackController* endless = endlessController.Get();
    TrackNode* node = endless ? endless->currentNode() : nullptr;
    TrackNode* child = nullptr;
    if (node) {
        for (const engine::Ref<TrackNode>& slot : node->childNodes) {
            child = slot.Get();
            if (child) break;
        }
    }
    if (!child) {
        engine::Log::Warning("[GameController] MoveVrokToNextTrack: the current node has no next node");
        return;
    }
    const int32_t output = node->GetOutputIdOfChild(*child);
    const TrackBase* track = node->trackInstance.Get();
    // The output id is checked against both ends of the range, so a child with no matching output
    // gives a null point and the player is not moved.
    const TrackConnectionPoint* point =
        track && output >= 0 && output < static_cast<int32_t>(track->outputConnections.size())
            ? track->outputConnections[static_cast<size_t>(output)].Get()
            : nullptr;
    const TrackConnectionPoint* partner = point ? point->other.Get() : nullptr;
    const TrackRefSpline* spline = partner ? partner->GetAlignSplineSpline() : nullptr;
    VrokController* player = VrokController::Instance().Get();
    if (spline && player) player->SetPositionAndOrientation(spline->Interpolate(0));
    // A child can only have been found through endless, so the pointer is not null here. The node
    // advances even when no spline was found to place the player on.
    endless->SetCurrentNode(child);
}

// The distances are cleared before the tracks are queued because AddEndlessStartingTracks reads
// vegasDayDistance: at 0 the player has no head start, and the first transition lies at its full
// initial distance.
void GameController::ResetTutorial() {
    tutorialComplete(false);
    stats.endlessDistanceSinceTutorial = 0;
    stats.vegasDayDistance = 0;
    stats.SaveStats();
    int32_t tracksAdded = 0;
    AddEndlessStartingTracks(tracksAdded, true);
}

void GameController::UpdateMusicMainMenu() {
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) {
        music->playing(MusicBehaviour::Music::Menu);
        music->PlayingAmbient(MusicBehaviour::eAmbient::Theatre);
    }
}

// With setup true it does nothing. Otherwise each call takes one step round a cycle: off, on with
// the stored mode, then each following mode up to TestCriteria, then off again with the mode back
// at Tutorial. The step adds 1 to the enum value, so the modes must stay consecutive with
// TestCriteria last.
void GameController::ToggleDebugStart(bool setup) {
    if (setup) return;
    if (!debugStartingModeEnabled) {
        debugStartingModeEnabled = true;
    } else if (debugStartingMode == StartingTracksMode::TestCriteria) {
        debugStartingModeEnabled = false;
        debugStartingMode = StartingTracksMode::Tutorial;
    } else {
        debugStartingMode = static_cast<StartingTracksMode>(static_cast<int32_t>(debugStartingMode) + 1);
    }
    // In other states the new choice waits until StartingMode is next asked.
    if (m_GameState == State::MainMenu) MainMenu(true);
    Wispcat::RemoveFunction(kDebugStartSlot);
}

std::string GameController::DebugStartToString() const {
    if (!debugStartingModeEnabled) return "Default";
    return engine::EnumToString(debugStartingMode);
}

void GameController::AddWispcatFuncs() {
    ToggleDebugStart(true);
}

void GameController::OnTrackScenesLoaded() {
    Wispcat::Log("[TrackBuilder] Track scenes loaded");
}

}  // namespace game
