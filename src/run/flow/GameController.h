#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/session/ConnectivityMonitor.h"
#include "core/singleton/SingletonComponent.h"
#include "engine/platform/PushRegistration.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/time/DateTime.h"
#include "engine/time/Task.h"
#include "spline/pool/ProgressCallback.h"
#include "spline/theme/ThemeData.h"
#include "track/layer/DecorationLevel.h"
#include "track/queue/EndlessTrackCriteriaData.h"
#include "ui/localisation/LocalisationEnum.h"

namespace engine {
class Camera;
class YieldTimer;
}  // namespace engine

namespace game {

class AuthenticatedTamNetter;
class CameraController;
class EndlessTrackController;
class ITrackController;
namespace TamNetClient::Store::Core {
class GetStoreFrontsResponse;
}
class EndlessTransitionCriteria;
class TrackSectionListData;

/// The owner of the game's top-level state: the states with their enter and leave actions, the events through
/// which the rest of the game follows the flow, the device back key, the application-pause multicast that
/// freezes a live run, and the per-device run statistics.
class GameController final : public SingletonComponent<GameController> {
    DESCRIBED(GameController);

public:
    enum class State { Null, Loading, MainMenu, Intro, Endless, Death, Result, ChangingEndlessTheme };
    enum class Character { Any = -1, Vrok = 0, Brindle = 1 };

    /// Physics layer numbers.
    enum class GameLayers : int32_t {
        Default = 0,
        GUI = 5,
        LaneWalkerObstacle = 8,
        Tap = 9,
        Track = 10,
        Obstacle = 11,
        Collectable = 12,
        Frontend = 13,
        Triggers = 14,
        KartRangeActivator = 15,
        KartRangeActivated = 16,
        RespawnZones = 17,
        DecorationOcclusion = 18,
        Cutscene = 19,
        Vrok = 20,
        VrokCollect = 21,
        ShadowCast = 23,
        ShadowReceive = 24,
        Wingsuit = 25,
        UIFore = 26,
        CharacterDefault = 27,
        Avatar = 30,
    };

    /// Physics layer masks; layer 14's bit is named `RenderTransition` here.
    enum class GameLayersFlags : int32_t {
        Default = 1,
        GUI = 32,
        LaneWalkerObstacle = 256,
        Tap = 512,
        Track = 1024,
        Obstacle = 2048,
        Collectable = 4096,
        Frontend = 8192,
        RenderTransition = 16384,
        KartRangeActivator = 32768,
        KartRangeActivated = 65536,
        RespawnZones = 131072,
        DecorationOcclusion = 262144,
        ShodowProjection = 524288,
        Vrok = 1048576,
        VrokCollect = 2097152,
        ShadowCast = 8388608,
        ShadowReceive = 16777216,
        Wingsuit = 33554432,
        UIFore = 67108864,
        CharacterDefault = 134217728,
        Avatar = 1073741824,
        Obstacles = LaneWalkerObstacle | Obstacle,
        NearMiss = LaneWalkerObstacle | Obstacle,
        Rideable = Track | Obstacles,
        GameTriggers = RespawnZones | RenderTransition,
        VrokCollision = GameTriggers | Obstacles,
        AllCharacter = Vrok | Wingsuit | CharacterDefault,
    };

    /// The physics mask that holds each of the given layers.
    template <typename... Layers>
    static constexpr uint32_t LayerMask(Layers... layers) {
        return ((1u << static_cast<uint32_t>(layers)) | ...);
    }

    /// Metres: in a run the intro model hides once the player's front is past this z.
    static constexpr float kIntroModelHideZ = 20;
    /// The engine's screen-sleep values.
    static constexpr int32_t kSleepNever = -1;
    static constexpr int32_t kSleepSystem = -2;
    /// Days of the daily-word streak, each with a reward of its own.
    static constexpr size_t kDailyRewardDays = 5;

    /// A latch that raises `OnZero` when signalled down from 1.
    class CountdownEvent {
    public:
        explicit CountdownEvent(int32_t signalCount) : InitialCount(signalCount), CurrentCount(signalCount) {}
        void Signal();

        int32_t InitialCount;
        int32_t CurrentCount;
        engine::Event<> OnZero;
    };

    /// Distances kept per device across runs.
    struct Stats {
        /// Reads both distances (0 when missing).
        void LoadStats();
        /// Writes both distances; before a load it logs that the stored values are being wiped, and saves anyway.
        void SaveStats();

        bool loaded = false;
        float endlessDistanceSinceTutorial = 0;
        /// Metres run in the day looks since the player was last in the night look.
        float vegasDayDistance = 0;
    };

    /// What a run queues after its start track.
    enum class StartingTracksMode : int32_t {
        Tutorial,
        DefaultTracks,
        TestTracks,
        Benchmark,
        TransitionRoad,
        NightTheme,
        BridgeNightToDay,
        BridgeDayToNight,
        BridgeDay,
        BridgeNight,
        TestCriteria,
    };

    /// The prize of one day of the daily-word streak.
    struct DailyBonusRewards {
        DESCRIBED_RECORD(DailyBonusRewards);

    public:
        enum class ERewardType : int32_t { kRewardCoins, kRewardSuperMysteryBox };
        ERewardType rewardType = ERewardType::kRewardCoins;
        int32_t quantity = 0;
    };

    /// One part of the reward for the first social sign-in.
    struct FacebookSigninRewards {
        DESCRIBED_RECORD(FacebookSigninRewards);

    public:
        enum class ERewardType : int32_t {
            kRewardCoins,
            kRewardGems,
            kRewardBoostStart,
            kRewardScoreBoost,
            kRewardBoards,
            kGoldLuckyDice,
        };
        ERewardType rewardType = ERewardType::kRewardCoins;
        int32_t quantity = 0;
    };

    /// Real seconds per frame of the pool creation in the menu, and behind the spinner when Play waits for it.
    static constexpr float kMenuPoolBudget = 1.0f / 120.0f;
    static constexpr float kPlayPoolBudget = 1.0f / 45.0f;

    using StateChange = engine::Event<State, State>;
    /// Raised with the theme context that a run starts in.
    using EndlessStart = engine::Event<const ResourceMan::Context*>;
    /// The application-pause multicast: true on a pause, false on a resume.
    using PauseDelegate = engine::Event<bool>;
    using backButtonDelegate = engine::Callback<>;

    /// The sleep timeout that `state` applies when it begins.
    static int32_t GetSleepSettingsForState(State state);

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnApplicationPause(bool paused) override;

    // The flow.
    /// Leaves the current state and enters `state`, unless it is the current one and `force` is false.
    void SetState(State state, bool force = false);
    void MainMenu(bool force = false);
    void GameIntro();
    void Death();
    void Result();
    void SaveMeResume();
    void StartEndless();
    /// Back to the menu from a run, then `onReady`.
    void ExitGame(const engine::Callback<>& onReady = {});
    /// As `ExitGame`; the UI then starts the next run itself.
    void RestartGame(const engine::Callback<>& onReady = {});

    /// Selects the camera behaviour registered under `name`; nothing without a camera rig.
    void SetCameraBehaviour(std::string_view name, bool doTransition);
    /// The same, blending over `transitionTime` seconds.
    void SetCameraBehaviour(std::string_view name, float transitionTime);
    /// The camera rig's main camera, or none.
    engine::Camera* GetCurrentCamera() const;
    /// The theme context of the endless controller's current node, or none.
    const ResourceMan::Context* CurrentNodeTheme() const;
    /// The endless controller as the track's controller, or none before the load made it.
    ITrackController* GetCurrentTrackController() const;

    State state() const { return m_GameState; }
    float gameStateAge() const { return m_GameStateAge; }
    void gameStateAge(float age) { m_GameStateAge = age; }
    bool isLoading() const { return m_IsLoading; }
    void isLoading(bool loading) { m_IsLoading = loading; }
    LocalisationEnum CurrentCity() const { return m_CityEnum; }
    /// The sleep timeout last applied; a desktop only keeps it.
    int32_t SleepTimeout() const { return m_SleepTimeout; }

    /// The active theme record, or none when `activeThemeDataId` is out of range.
    const ThemeData* GetActiveThemeData() const;
    std::vector<std::string> GetThemeDataIdentifiers() const;
    void RunValidation();

    bool tutorialComplete() const;
    void tutorialComplete(bool complete);
    bool HasInternet() const;
    int32_t CurrentCharacter();
    void CurrentCharacter(int32_t character) { m_CurrentCharacter = character; }
    int32_t RunCount() const { return m_RunCount; }
    void RunCount(int32_t count) { m_RunCount = count; }

    // The back key: one handler, kept by `BackKey`, which reads the key each frame whatever the time scale.
    /// Whether a handler is installed.
    bool HasBackButtonFN() const;
    void BackButtonFN(backButtonDelegate handler);
    bool BackButtonEnabled() const;
    void BackButtonEnabled(bool enabled);

    // The application pause.
    PauseDelegate& PauseCallback() { return m_PauseCallback; }
    void SkipPauseOnNextResume(bool skip) { m_SkipPauseOnNextResume = skip; }
    bool m_SkipPauseOnNextResume = false;

    // Start-up and the track's set-up.
    /// Builds the track data of every theme, places the intro model, then calls `ready`. `forceTutorial` is unused.
    engine::Task Load(const ThemeData& theme, bool forceTutorial, std::shared_ptr<engine::YieldTimer> timer,
                      engine::Callback<> ready, ProgressCallback progress);
    /// Creates the node pools; stepped once a frame in `MainMenu`, never started on its own.
    engine::Task InitialiseTrack();
    /// Gets the track ready for a run: the rest of the pools behind the spinner on the first run, then the
    /// starting pieces. `onDone` may be empty.
    engine::Task FinishInitialisingTrack(engine::Callback<> onDone = {});
    /// Resets the sequencer and queues the pieces that open a run.
    void AddEndlessStartingTracks(int32_t& tracksAdded, bool tutorial);
    /// Puts the player at the start of the current node; `lane` is unused.
    void SetVrokToEndlessCurrentNode(int32_t lane = 0);
    /// Development: moves the player onto the next node.
    void MoveVrokToNextTrack();
    /// Makes the next run a tutorial run.
    void ResetTutorial();
    void UpdateMusicMainMenu();
    /// The start mode that `AddEndlessStartingTracks` uses for `tutorial`.
    StartingTracksMode StartingMode(bool tutorial) const;
    /// Development start modes: with `setup` nothing; otherwise the next mode, and past the last one none.
    void ToggleDebugStart(bool setup = false);
    std::string DebugStartToString() const;
    void AddWispcatFuncs();
    void OnTrackScenesLoaded();
    bool trackInitialiserPending() const { return trackInitialiser != nullptr; }

    // Start-up services.
    /// The login streak, 10 s after the scene starts.
    engine::Task CheckDaysInRowPlayed();
    /// Starts a new streak today.
    static void ResetDaysInRow();
    /// Registers for push messages after `waitSeconds`, and tells the backend the player's language and zone.
    engine::Task RegisterForPushNotifications(float waitSeconds);
    void GetRewardMysteryBoxSettings();
    void CheckCollectLeaderboard();
    void LoadLocalisationMetric();
    bool hasFBLoggedInEver();
    void hasFBLoggedInEver(bool loggedIn);
    bool FacebookConnected();
    /// Lower-case hexadecimal, two digits a byte.
    static std::string ByteArrayToString(const std::vector<uint8_t>& bytes);

    /// An editor flag, mirrored into the track system's: track objects then draw no gizmos.
    bool hideTrackGizmos() const;
    void hideTrackGizmos(bool hide);

    void ResetLaneItemsNextFixedUpdate() { resetLaneItemsPending = true; }
    static engine::Ref<GameController> GetInstanceOrTemplate() { return Instance(); }

    StateChange OnWillExitState;
    StateChange OnDidExitState;
    StateChange OnWillBeginState;
    StateChange OnDidBeginState;
    /// Raised when `MainMenu` begins, before the run is reset.
    engine::Event<> OnEndlessWillBeReset;
    /// Raised when `Intro` begins, with the theme context of the node under the player (none without one).
    EndlessStart OnEndlessWillStart;

    // Authored.
    LocalisationEnum m_CityEnum{};
    std::vector<ThemeData> themeData;
    int32_t activeThemeDataId = 0;
    bool debugStartingModeEnabled = false;
    engine::Ref<engine::SceneObject> introModel;
    /// The endless track controller's template, and where the controller made from it stands along z.
    engine::Ref<engine::SceneObject> endlessControllerReference;
    float endlessTrackOffsetZ = -40;
    /// The controller made from the reference at load.
    engine::Ref<EndlessTrackController> endlessController;
    float yieldTime = 0.05f;  ///< seconds of real time per frame for loading work
    DecorationLevel decorationLevel = DecorationLevel::Fantastic;
    engine::Ref<TrackSectionListData> tutorialTrackList;
    engine::Ref<TrackSectionListData> testTrackList;
    engine::Ref<TrackSectionListData> benchmarkTrackList;
    engine::Ref<EndlessTransitionCriteria> casinoTransitionData;
    engine::Ref<EndlessTransitionCriteria> bridgeDataDay;
    engine::Ref<EndlessTransitionCriteria> bridgeDataNight;
    engine::Ref<EndlessTransitionCriteria> bridgeNightToDayData;
    engine::Ref<EndlessTransitionCriteria> bridgeDayToNightData;
    EndlessTrackCriteriaData testCriteria;
    StartingTracksMode debugStartingMode = StartingTracksMode::Tutorial;
    /// One reward a day of the daily-word streak; five days, all empty until the scene fills them.
    std::vector<DailyBonusRewards> dailyRewards = std::vector<DailyBonusRewards>(kDailyRewardDays);
    std::vector<FacebookSigninRewards> facebookLoginRewards;
    int32_t dailyVideoGemRewards = 2;
    /// The intro model's controller, on the model placed at load.
    engine::Ref<engine::Component> introController;
    /// The budget of the pool creation; none before its first step.
    std::shared_ptr<engine::YieldTimer> trackYieldTimer;
    /// The game's sender, the primary link's.
    std::shared_ptr<AuthenticatedTamNetter> tamNetter;
    /// The camera rig, remembered when the scene starts.
    engine::Ref<CameraController> m_CameraController;

    // Run state.
    Stats stats;
    std::shared_ptr<ConnectivityMonitor::IndicatorController> OfflineIndicatorController;
    const ResourceMan::Context* lastEndlessTheme = nullptr;
    bool resetLaneItemsPending = false;
    bool isTrackIntitialised = false;

private:
    bool m_HideTrackGizmos = false;

    void EndState(State ending, State next);
    void BeginState(State state);
    void EnterMainMenu();
    void EnterIntro();
    void EnterEndless();
    void LeaveRun(std::string_view logLine, const engine::Callback<>& onReady);
    void UpdateEndless();
    void OnPause(bool paused);
    void OnLoadingReady();
    /// Hands the store fronts to the store.
    void OnStoreDataCacheManagerReady(
        const std::shared_ptr<TamNetClient::Store::Core::GetStoreFrontsResponse>& catalogue);
    void StartConnectivityHandlers();
    /// The push service's receivers: each report is logged, an error also shown as the service's notice.
    static engine::PushRegistration::Receivers PushReceivers(engine::PushRegistration& push);
    /// The remembered camera rig, or the scene's before the start remembered it.
    CameraController* Cameras() const;
    /// Whether a pause may freeze the run: not skipped, in `Endless`, the player neither stopped nor damaged.
    bool PauseFreezesRun() const;

    State m_GameState = State::Null;
    float m_GameStateAge = 0;
    bool m_IsLoading = false;
    int32_t m_SleepTimeout = kSleepSystem;
    engine::DateTime m_SystemTime;
    bool m_Paused = false;
    PauseDelegate m_PauseCallback;
    mutable std::optional<bool> m_TutorialComplete;
    int32_t m_CurrentCharacter = -1;
    int32_t m_RunCount = 0;
    /// The step task of the pool creation; kept after it ends until Play clears it.
    std::unique_ptr<engine::Task> trackInitialiser;
    std::optional<bool> m_HasFBLoggedInEver;
};

}  // namespace game
