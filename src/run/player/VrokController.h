#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/singleton/SingletonComponent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"
#include "run/audio/AudioPoolClip.h"
#include "run/audio/AudioPoolRandomClip.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"

namespace engine {
class Animation;
class AnimationState;
class AudioSource;
class Collider;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

namespace ResourceMan {
class Context;
}
class AnimationManager;
class InputController;
class GameController;

/// The player: drives the hero along the lane frame during a run. It keeps the state, the driving speed, the run
/// distance and its score, the lane and the lane change, the height above the lane with jumps, ducks and slams,
/// grind combos, what happens on every contact, and the effect of the timed powers. It has no physics body: it
/// asks the physics itself after every frame.
class VrokController final : public SingletonComponent<VrokController> {
    DESCRIBED(VrokController);

public:
    enum class eState {
        Stopped = 0,
        Running = 1,
        SkateboardStart = 2,
        Skateboard = 3,
        SkateboardEnd = 4,
        Tricks = 5,
        Boss = 6,
        Damaged = 7,
        Animation = 8,
    };
    /// The family of animation clips; a clip's name joins the family's name and its own.
    enum class eAnimationPrefix {
        Board = 0,
        Grind = 1,
        OnFoot = 2,
        RailOnFoot = 3,
        Sliding = 4,
        Wingsuit = 5,
        Outfits = 6,
        SpringBoots = 7,
        Magazine = 8,
    };
    enum class eDamageState { None = 0, Generic = 1, Trample = 2, Splat = 3 };
    enum class eControlState { Off = 0, Normal = 1, Invert = 2 };
    enum class eBoostState { None = 0, StartBoost = 1, RocketBoost = 2 };
    /// The kinds of arc that `CalculateApproxLocalJumpPositions` predicts.
    enum class eJumpType { Standard = 0, BoostJump = 1, SkyJump = 2 };

    using BasicCallback = std::function<void()>;

    /// An authored trick; kept for content, read by nothing.
    struct TrickDetails {
        DESCRIBED_RECORD(TrickDetails);
        std::vector<int32_t> m_Directions;
        int32_t m_Points = 0;
        int32_t m_Difficulty = 0;
    };

    static constexpr float m_Gravity = 9.8f;
    /// Metres: how far beyond the player a respawn point may lie.
    static constexpr float kMaxRespawnDistanceUnscaled = 200;
    using Layer = GameController::GameLayers;
    /// What the obstacle capsule meets: obstacles, the road, respawn zones and triggers.
    static constexpr uint32_t kObstacleCapsuleMask = GameController::LayerMask(
        Layer::LaneWalkerObstacle, Layer::Track, Layer::Obstacle, Layer::Triggers, Layer::RespawnZones);
    /// What the wake-up sphere ahead of the player starts.
    static constexpr uint32_t kRangeActivatorMask =
        GameController::LayerMask(Layer::KartRangeActivator, Layer::KartRangeActivated);
    /// What stops a lane change.
    static constexpr uint32_t kLaneWallMask = GameController::LayerMask(Layer::LaneWalkerObstacle, Layer::Obstacle);
    /// What the player may stand on.
    static constexpr uint32_t kFloorMask =
        GameController::LayerMask(Layer::LaneWalkerObstacle, Layer::Track, Layer::Obstacle);
    static_assert(kObstacleCapsuleMask == 150784);
    static_assert(kRangeActivatorMask == 98304);
    static_assert(kLaneWallMask == 2304);
    static_assert(kFloorMask == 3328);
    static_assert(kObstacleCapsuleMask == (static_cast<uint32_t>(GameController::GameLayersFlags::VrokCollision) |
                                           static_cast<uint32_t>(GameController::GameLayersFlags::Track)));
    static_assert(kFloorMask == static_cast<uint32_t>(GameController::GameLayersFlags::Rideable));

    static engine::Ref<VrokController> GetInstanceOrTemplate() { return Instance(); }

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnFrameEnd() override;
    void OnPhysicsStep() override;

    // Run flow.
    void NewGame();
    void ResetDistance();
    void ResetVelocity();
    void ResetCamera();
    void ResetSessionScoreMultipler();
    void StartRunning();
    void StartRunningStartDelay();
    void StartRunningCameraChange();
    void SetPositionAndOrientation(const glm::vec3& position);
    void SetInitialPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    /// Whether the state changed.
    bool SetState(eState state, bool force = false);
    void EndState(eState state) {}
    void ClearControlStates();

    // Animation of the model, by name within the current family.
    std::string AnimationName(std::string_view name) const;
    void PlayAnimationInstant(std::string_view name);
    void PlayAnimation(std::string_view name);
    void PlayAnimationQueued(std::string_view name);
    bool IsAnimationOfTypePlaying(std::string_view name) const;
    bool IsAnimationPlaying(std::string_view name) const;
    /// The model's state of the clip, none without a model or such a clip.
    engine::AnimationState* GetAnimationState(std::string_view name) const;
    float AnimationTime(std::string_view name) const;

    void SetCameraState(std::string_view name, bool transition);
    /// Stops the movement loop, then loops `clip` in its place.
    void MovementAudioChange(const AudioPoolClip& clip);
    void MovementAudioStop();
    void StartSkyCoinsParticles(bool on);
    void SpeedParticles(bool on);
    void VrokShadow(bool on) {}

    // Properties.
    eState VrokState() const { return m_State; }
    bool GameRunning() const;
    float Distance() const { return m_Distance; }
    float DistanceUnscaled() const { return m_DistanceUnscaled; }
    float DistanceScale() const;
    float CurrentVelocity() const { return m_CurrentVelocity; }
    void CurrentVelocity(float velocity);
    float DrivingVelocity() const { return m_DrivingVelocity; }
    float DrivingVelocityDelta() const;
    float NormalisedSpeed() const;
    float OverrideVelocty() const { return m_StartBoost_TargetVelocity; }
    int32_t AirTime() const { return static_cast<int32_t>(m_AirTime); }
    int32_t GrindTime() const { return static_cast<int32_t>(m_GrindTime); }
    int32_t NearMisses() const { return m_NearMisses; }
    int32_t CurrentScoreMultiplier();
    int32_t CurrentScoreMultiplierRaw();
    void CurrentScoreMultiplierRaw(int32_t multiplier);
    void IncrementSessionScoreMultiplier(int32_t amount) { m_sessionScoreBoost += amount; }
    bool SessionScoreBoostActive() const { return m_sessionScoreBoost > 0; }
    eBoostState BoostState() const { return m_BoostState; }
    bool IsTutorialState() const { return m_TutorialState; }
    bool UsingSkateboard() const { return m_SkateboardState; }
    bool GetDuckingState() const { return m_DuckingState; }
    void GetDuckingState(bool ducking) { m_DuckingState = ducking; }
    eControlState ControlState() const { return m_ControlState; }
    void ControlState(eControlState state) { m_ControlState = state; }
    bool MaySwitchLane() const { return m_State == eState::Running || m_State == eState::Boss; }
    bool MorgwenChase() const;
    eAnimationPrefix AnimationPrefix() const { return m_AnimationPrefix; }
    void AnimationPrefix(eAnimationPrefix prefix);
    glm::vec3 FloorPosition() const { return m_FloorPosition; }
    float m_JumpCurveSampleTimestep() const { return 1.0f / m_JumpCurveSampleFPS; }
    engine::Ref<engine::Collider> DamageCollider() const { return m_DamageCollider; }
    float SlowDownTime() const { return m_SlowDownTime; }
    void SlowDownTime(float seconds);
    engine::Ref<engine::ParticleSystem> TrailEmitter() const { return m_TrailEmitter; }
    void TrailEmitter(engine::Ref<engine::ParticleSystem> emitter);
    engine::Ref<engine::SceneObject> SkateboardRoot() const { return m_SkateboardRoot; }
    void SkateboardRoot(engine::Ref<engine::SceneObject> root);
    engine::Transform* SkateboardRootTransform() const;
    engine::Ref<engine::SceneObject> Skateboard() const { return m_Skateboard; }
    void Skateboard(engine::Ref<engine::SceneObject> board);
    engine::Transform* SkateboardTransform() const;
    engine::Ref<engine::Collider> DefaultTutorialCollier() const { return m_DefaultTutorialRespawn; }
    const std::shared_ptr<PickupManager::PickupHandler>& SkateboardPickupHandler() const {
        return m_SkateboardPickupHandler;
    }
    void DefaultTutorialCollier(engine::Ref<engine::Collider> collider);

    // Lanes (VrokControllerLanes.cpp).
    float SwitchLaneSpeed() const;
    float LaneSwitchingProgress() const;
    float LaneSwitchingProgressCurve() const;
    glm::vec3 PrimaryLanePosition() const { return m_NextLanePosition; }
    glm::vec3 InterpolatedLanePosition() const { return m_InterpolatedLanePosition; }
    glm::quat InterpolatedLaneOrientation() const { return m_InterpolatedLaneOrientation; }
    void UpdateController_LaneChange();
    void CompleteLaneSwitch();
    void ClearLaneChange();
    void ForceEarlyLaneSwitch(int32_t direction);
    void PipeLaneTrigger(std::string_view name);
    void TeleportActive(bool active);
    void TeleportStartInvoke();
    void TeleportEndtInvoke();
    void SetWallGrindState(bool on);

    // Vertical motion (VrokControllerMotion.cpp).
    void UpdateMotion();
    bool SetJumping();
    bool SetSwipeJumping();
    bool SetDucking();
    void DuckingState(bool on);
    void UpdateDucking();
    void SetSlamming();
    void PipeCurve(float tilt, glm::vec3& position, glm::quat& rotation) const;
    void PlayAnimationCurve(const engine::AnimationCurve& curve, float time, BasicCallback callback);
    void PlayAnimationCurve_ThemeExitBoss(BasicCallback callback);
    void PlayAnimationCurve_BossIntro();
    void SetTunnelView(bool on);
    void SetDuckView(bool on);
    std::vector<glm::vec3> CalculateApproxLocalJumpPositions(float timeStep, float forwardVelocity, eJumpType type,
                                                             bool exactFloorIntersection, float& maxHeight) const;
    /// Draws the predicted arc as debug lines in this component's space.
    void DrawJumpCurveGizmo(float forwardVelocity, eJumpType type, float timeStep) const;
    void CreateDebugCubeAtDistance(float distance, bool unscaled);
    static float WrapAngle(float angle);
    static float TimeLerp(float min, float max, float startTime, float scale);

    // Grinding (VrokControllerGrind.cpp).
    float ManualTime() const;
    float ManualTimeNomralised() const;
    int32_t SubGrindComboScore() const;
    int32_t GrindComboSessionMax() const { return m_GrindComboSessionMax; }
    void GrindComboSessionMax(int32_t value) { m_GrindComboSessionMax = value; }
    void GrindStateChange(engine::Ref<engine::Collider> railCollider);
    void GrindCombo(std::string_view railID);
    void GrindStateReset();
    void GrindStateEnd(bool fail);
    void GrindEffect(bool on);
    void GrindManual(bool on);
    void PauseGrinding(bool paused);

    // Contacts, damage, recovery and death (VrokControllerCollisions.cpp).
    void OnTriggerEnterInternal(engine::Ref<engine::Collider> other);
    void TriggeObstacle(engine::Ref<engine::Collider> other);
    void ObstacleHit(std::string_view tag, engine::Ref<engine::Collider> object);
    void TriggeEffect(engine::Ref<engine::Collider> other);
    void TriggerRespawn(engine::Ref<engine::Collider> collider);
    void SetToRespawnPoint();
    bool HasRespawnPoint() const;
    void ClearRespawnPoint();
    bool EngageMorgwen(engine::Ref<engine::Collider> collider);
    void StartMorgwenChase();
    void StopMorgwenChase();
    void StartIntroMorgwenChase();
    void StartVrokRecovery();
    void HideLaneItems();
    void EndVrokRecovery();
    void CancelVrokRecorvery();
    void SkateboardHit();
    void Death();
    void EndGame();
    void SaveMeResumeGame();
    void TriggerExitTheme();
    void FadeDelayWhite();
    void FadeDelayBlack();
    void OnThemeChangeComplete();
    /// The second theme of a context with at least two, else none.
    static const std::string* GetCutsceneTheme(const ResourceMan::Context* context);
    void TriggerBoss(std::string_view name) {}
    void TriggerBossCallback() {}

    // The skateboard, boosts and pickups (VrokControllerPickups.cpp).
    void SetSkateboard(bool isStart);
    void SkateboardState(bool on, bool transition);
    void SetSkateboardCallback();
    void LooseSkateboard(bool state);
    void PauseSkateboard(bool paused);
    void SetBoostState(eBoostState state);
    float SkyCoinJumpTimeScale() const;
    void AddTokens(int32_t count, bool checkForUnlocks);
    void PickupCallback_Skateboard(bool on);
    void PickupCallback_BoostStart(bool on);
    void PickupCallback_Rocket(bool on);
    void PickupCallback_CoinJump(bool on);
    void PickupCallback_ScoreMultiplier(bool on);
    void PickupCallback_DoubleJump(bool on);
    void PickupCallback_CoinMultiplier(bool on) {}
    void PickupCallback_Invincibility(bool on) {}
    void PickupCollect_Skateboard();
    void PickupCollect_Gem();
    void PickupCollect_Token();
    void PickupCollect_MysteryBox() { ++MysteryBoxesCollected; }
    void PickupCollect_GiftDice() { ++GiftBoxesCollected; }
    void PickupCollect_LetterPickup();
    void PickupCollect_Magnet() {}
    /// Metres to the peak, then to the base speed, then held; for laying out the start boost.
    void CalculateStartBoostDistances(float totalStartBoostTime, float& length);
    void CalculateSkyCoinDistances(float skyCoinTotalTime, float bufferStartTime, float& distanceStart, float& length);
    /// Throws for a negative acceleration.
    static void CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity, float acceleration,
                                                  float timestep, float& distanceTaken, float& timeTaken);

    // Collision queries (VrokControllerQueries.cpp).
    void UpdateCollisionObsticle();
    void UpdateCollisionRangeActivator();
    void CheckCollisions(const std::vector<engine::RaycastHit>& colliderList);
    glm::vec3 GetVrokCollisionFront() const;

    // Authored scene references.
    engine::Ref<engine::Transform> m_VrokTransformRoot;
    engine::Ref<engine::Transform> m_VrokTransform;
    engine::Ref<engine::Transform> m_VrokCollisionTransform;
    engine::Ref<engine::Transform> m_FloorTransform;
    engine::Ref<engine::Transform> m_VrokTransformTeleport;
    engine::Ref<engine::Transform> m_VrokAnimationTransform;
    engine::Ref<engine::Transform> m_VrokRigTransformRoot;
    /// The model's clips; set by the character manager when it builds the model.
    engine::Ref<AnimationManager> m_VrokAnimationManager;
    engine::Ref<engine::ParticleSystem> m_SlamEffect;
    engine::Ref<engine::ParticleSystem> m_SkateboardEffect;
    engine::Ref<engine::ParticleSystem> m_GrindEffect;
    engine::Ref<engine::ParticleSystem> m_DoubleJumpParticleEmitter;
    engine::Ref<engine::ParticleSystem> m_SkyCoinsEmitter;
    engine::Ref<engine::ParticleSystem> m_SpeedEmitter;
    std::vector<engine::Ref<engine::ParticleSystem>> m_TeleportEmitterStart;
    std::vector<engine::Ref<engine::ParticleSystem>> m_TeleportEmitterEnd;
    engine::Ref<engine::SceneObject> m_Reverb;
    engine::Ref<engine::SceneObject> m_BobShadow;
    engine::Ref<engine::SceneObject> m_CutsceneMysteryBox;
    engine::Ref<engine::Animation> m_RootAnimation;
    engine::Ref<engine::Collider> m_DefaultTutorialRespawn;
    // Set by the character manager when it builds the model.
    engine::Ref<engine::ParticleSystem> m_TrailEmitter;
    engine::Ref<engine::SceneObject> m_SkateboardRoot;
    engine::Ref<engine::SceneObject> m_Skateboard;
    std::vector<TrickDetails> m_TrickList;
    // Movement sounds, played through the sound pool at pitch 1.
    AudioPoolClip m_AudioLaneSwap;
    AudioPoolClip m_AudioSkateboardLaneSwap;
    AudioPoolClip m_AudioSkateboardGrindLaneSwap;
    AudioPoolClip m_AudioLaneBounce;
    AudioPoolClip m_AudioTeleport;
    AudioPoolClip m_AudioJump;
    AudioPoolClip m_AudioDoubleJump;
    AudioPoolClip m_AudioSkateboardJump;
    AudioPoolClip m_AudioSkateboardDoubleJump;
    AudioPoolClip m_AudioWingSuitJump;
    AudioPoolClip m_AudioLand;
    AudioPoolClip m_AudioFerrazLand;
    AudioPoolClip m_AudioSkateboardLand;
    AudioPoolClip m_AudioSkateboardLandRail;
    AudioPoolClip m_AudioSlam;
    AudioPoolClip m_AudioSkateboardSlam;
    AudioPoolClip m_AudioSkateboardGrindSlam;
    AudioPoolClip m_AudioDuck;
    AudioPoolClip m_AudioFerrazDuck;
    AudioPoolClip m_AudioSkateboardDuck;
    AudioPoolClip m_AudioSkateboardChange;
    AudioPoolClip m_AudioScoreIncrement;
    AudioPoolClip m_AudioMultiplierIncrement;
    AudioPoolClip m_AudioSkateboardMove;   // loops while riding
    AudioPoolClip m_AudioSkateboardGrind;  // loops while grinding
    AudioPoolRandomClip m_AudioHit;

    // Authored curves.
    engine::AnimationCurve m_SlowCurve;
    engine::AnimationCurve m_SwitchLaneVelocityCurve;
    engine::AnimationCurve m_LaneChangePositionCurve;
    engine::AnimationCurve m_LaneChangeYRotationCurve;
    engine::AnimationCurve m_LaneChangeZRotationCurve;
    engine::AnimationCurve m_CoinJumpArc;
    engine::AnimationCurve m_SkyCoins_Curve;
    engine::AnimationCurve m_SkyCoinsJumpArc;
    engine::AnimationCurve m_Pipefloor;
    engine::AnimationCurve m_PipefloorAngle;
    engine::AnimationCurve m_ThemeExitBossCurve;

    // Tuning: speed and score.
    float m_StartVelocity = 7;
    float m_MinVelocity = 16;
    float m_MaxVelocity = 30;
    float m_Acceleration = 3;
    float m_Deceleration = 16;
    float m_AccelerationBoost = 10;
    float m_DecelerationBoost = 16;
    float m_RocketBoostSpeed = 30;
    float m_DebugVelocityOverride = -1;
    int32_t m_DistanceScoreMultiplier = 1;
    int32_t m_maxScoreMultiplier = 30;
    float m_Mass = 3.36f;
    float m_JumpCurveSampleFPS = 30;
    std::string m_CameraFollow = "Follow";

    // Debug switches.
    bool m_DebugTriggerBoostStart = false;
    bool m_DebugTriggerSkateboardRecovery = false;
    bool m_DebugInvincible = false;
    bool m_DebugTopSpeed = false;
    bool m_DebugAdvance = false;

    // Tuning: lanes.
    float m_LaneWidth = 3;
    float m_SwitchLaneSpeedGroundMin = 0.3f;
    float m_SwitchLaneSpeedGroundMax = 0.2f;
    float m_SwitchLaneSpeedAirMin = 0.2f;
    float m_SwitchLaneSpeedAirMax = 0.125f;
    float m_LaneChangeYRotationMax = 85;
    float m_LaneChangeZRotationMax = 25;
    glm::vec3 m_LaneChangePosition{0, 0.75f, 0.5f};
    float m_LaneChangeRadius = 0.3f;
    float m_LaneChangeLength = 3;
    float m_LaneChangeSize = 0.35f;
    float m_WallRideSwipeJumpForce = 20;

    // Tuning: vertical motion.
    float m_Drag = 0.9f;
    float m_JumpForce = 46;
    float m_DoubleJumpForce = 50;
    float m_DoubleJumpHangTime = 0.15f;
    float m_SwipeJumpForce = 30;
    float m_ThemeIntroJumpForce = 44;
    float m_JumpGraceTime = 0.15f;
    float m_DuckingTime = 0.42f;
    float m_TunnleHeight = 4;
    float m_WalkableSphereRadius = 0.28f;
    float m_CameraPushHeight = 3.2f;
    float m_WallrightHeightOffset = -0.65f;
    float m_CoinJumpHeight = 22;
    float m_SkyCoins_Height = 16;
    float m_SkyCoinsJumpHeight = 2;
    float m_SkyCoinsJumpDuration = 2;
    float m_BoostIntroTime = 1;
    float m_PipeHeight = 3.5f;
    float m_PipeAngle = 80;
    float m_PipeWidth = 4;
    float m_PipeTiltMax = 0.94f;
    float m_PipeTiltSlideMax = 0.5f;
    float m_PipeTiltSpeed = 0.05f;
    float m_PipeRotationSpeed = 200;

    // Tuning: grinding.
    int32_t m_GrindDistanceBaseMultiplier = 2;
    float m_ManualTime = 0.5f;
    float m_ManualTimeRecharge = 0.01f;

    // Tuning: damage and recovery.
    float m_HideParticleFillScreenTime = 0.15f;
    float m_SkateboardRecoveryTime = 1.5f;
    float m_SkateboardRecoverySpeedFactor = 0.25f;
    float m_MorgwenChaseTime = 0.5f;

    // Tuning: boosts.
    float m_BoostStartVelocity = 10;
    float m_BoostStartPeakVelocity = 60;
    float m_BoostStartAcceleration = 60;
    float m_BoostStartDeceleration = 8;
    float m_BoostStartBaseVelocity = 30;
    float m_BoostStartDistanceMultiplier = 4;

    // Tuning: the collision capsule, in the player's frame.
    glm::vec3 m_CC_RootPos{0, 0.3f, 0.15f};
    glm::vec3 m_CC_StandPos{0, 0.7f, 0.15f};
    glm::vec3 m_CC_DuckPos{0, 0.31f, 0.15f};
    float m_CC_Radius = 0.28f;
    float m_CC_Distance = 0.25f;
    glm::quat m_VrokBossRotation{0, 0, 1, 0};  // yaw 180

    // Run state read by others.
    eState m_State = eState::Stopped;
    float m_CurrentVelocity = 0;
    float m_DrivingVelocity = 0;
    float m_Distance = 0;
    float m_DistanceUnscaled = 0;
    float m_OldDistance = 0;
    float m_Power_Distance = 0;
    eControlState m_ControlState = eControlState::Normal;
    bool m_TutorialState = false;
    eAnimationPrefix m_AnimationPrefix = eAnimationPrefix::OnFoot;
    glm::vec3 m_FloorPosition{0};
    glm::vec3 m_CurrentLanePosition{0};
    glm::vec3 m_NextLanePosition{0};
    glm::vec3 m_InterpolatedLanePosition{0};
    glm::quat m_InterpolatedLaneOrientation{1, 0, 0, 0};
    bool m_SkateboardState = false;
    eBoostState m_BoostState = eBoostState::None;
    int32_t SuperMysteryBoxesCollected = 0;
    int32_t MysteryBoxesCollected = 0;
    int32_t GiftBoxesCollected = 0;

    // Run state of the frame.
    int32_t m_BufferedLaneSwitch = 0;
    bool m_BufferedJumping = false;
    bool m_BufferedDucking = false;
    bool m_BufferedSkateboard = false;
    float m_GravityScale = 0;
    glm::vec3 m_VrokPos{0};
    glm::quat m_VrokRot{1, 0, 0, 0};
    float m_CameraHeight = 0;
    glm::vec3 m_TeleportPosition{0};
    float m_YPos = 0;
    bool m_scoreMultiplierPickupActive = false;
    int32_t m_currentScoreMultiplier = -1;
    int32_t m_sessionScoreBoost = 0;
    float m_AirTime = 0;
    float m_GrindTime = 0;
    int32_t m_NearMisses = 0;
    float m_SlowDownTime = 0;
    float m_SlowDownDelta = 0;

    // Lanes.
    std::optional<glm::vec3> m_LanePositionOverride;
    glm::quat m_VrokLaneSwitchOrientation{1, 0, 0, 0};
    bool m_LaneChanging = false;
    float m_LaneSwitchingProgress = 0;
    int32_t m_CurrentLaneChangeDirection = 0;
    bool m_IsChangingLanesLeft = false;
    bool m_CancelLaneChange = false;
    glm::vec3 m_LaneSwipeDirection{0};
    bool m_groundSwipe = true;
    bool m_KnockerActive = false;
    bool m_tLaneSwipeBounce = false;
    bool m_WallGrindState = false;
    bool m_WallGrindSwap = false;
    float m_WallGrindHeight = 0;
    bool m_Teleporting = false;
    /// The x of an unseen wall face that stops the player's middle half a lane past the outermost lane of the piece
    /// under him, for a change aimed off the road that no kerb stops (over the kerb in a jump); none without a track.
    std::optional<float> m_LaneChangeRoadEdge;

    // Vertical motion.
    float m_JumpVelocity = 0;
    bool m_OnGround = true;
    bool m_Decending = false;
    float m_JumpGraceTimer = 0;
    float m_DoubleJumpTimer = 0;
    bool m_DuckingState = false;
    float m_DuckingTimer = 0;
    bool m_DuckingEnd = false;
    bool m_SlammingState = false;
    bool m_CoinJumpState = false;
    float m_CoinJumpStartY = 0;
    bool m_CameraDrag = false;
    bool m_SkyCoinJumpState = false;
    float m_SkyCoinJumpTimer = 0;
    float m_Boost_JumpTimer = 0;
    float m_Boost_StartHeight = 0;
    float m_VrokRotDestinationOld = 0;
    float m_VrokRotDestinationNew = 0;
    float m_VrokRotDestinationTime = 0;
    engine::RaycastHit m_RaycastHit;
    std::vector<engine::RaycastHit> m_RaycastHitList;
    bool m_tFloorHit = false;
    float m_tFloorOffset = 0;
    float m_tRayLength = 0;
    float m_tDistance = 0;
    float m_Tilt = 0;
    float m_TiltPos = 0;
    float m_tInputTilt = 0;
    float m_PipeRotation = 0;
    float m_SkateboardCooldown = 0;
    engine::AnimationCurve m_CurrentAnimationCurve;
    float m_CurrentAnimationTime = 0;
    BasicCallback m_CurrentAnimatinoCallback;
    float m_AnimationTime = 0;
    float m_AnimationPosOffset = 0;
    bool m_TunnelView = false;
    bool m_DuckView = false;
    std::string m_CameraName;
    engine::Ref<engine::SceneObject> m_RoofTransform;
    bool m_ShockedState = false;

    // Grinding.
    bool m_GrindState = false;
    bool m_GrindingState = false;
    bool m_GrindManualState = false;
    std::string m_GrindRailID;
    int32_t m_GrindRailCombo = 0;
    float m_GrindDistance = 1;
    float m_OLDGrindDistance = 1;
    float m_ManualTimer = 0;
    int32_t m_GrindComboSessionMax = 0;

    // Damage and recovery.
    eDamageState m_DamageState = eDamageState::None;
    /// Of `eCollisionCutsceneType`: None 0, Wall 1, Car 2, Train 3, Hurdle 4.
    int32_t m_DamageCollisionCutsceneType = 2;
    engine::Ref<engine::Collider> m_DamageCollider;
    float m_RecoveryTime = 0;
    float m_HideItemsTime = std::numeric_limits<float>::max();
    float m_MorgwenCooldownTimer = 0;
    float m_RespawnDistanceUnscaled = -1;
    float m_RespawnDistanceScaled = -1;
    glm::vec3 m_RespawnPoint{0};

    // Skateboard and boosts.
    bool m_PerfectSkateboard = false;
    /// The ridden board's power; shared, as the board can end in the wingsuit after the manager dropped it.
    std::shared_ptr<PickupManager::PickupHandler> m_SkateboardPickupHandler;
    float m_StartBoost_TargetVelocity = 0;
    float m_StartBoost_CurrentAcceleration = 0;
    float m_StartBoost_CurrentDecceleration = 0;

    // Collision queries.
    std::vector<uint64_t> m_LastCollider;
    std::vector<uint64_t> m_NewCollider;
    bool m_TrackCollision = false;
    glm::quat m_tVrokRotation{1, 0, 0, 0};
    uint32_t m_tFlags = kObstacleCapsuleMask;
    glm::vec3 m_RaycastOffset1{0};
    glm::vec3 m_OldVrokTransform{0};
    glm::vec3 m_OldCollisionTransform{0};

private:
    // The steps of a frame.
    void UpdateControllerInput();
    void UpdateDriving();
    void UpdateTimers();
    void UpdateMovementAudio();
    void Advance(float distance);
    void AdvanceDistance(float distance);
    void AdvanceLane(float distance);
    void UpdatePositions();
    void BeginState(eState state);

    // The steps of an obstacle hit.
    /// What the hit does to the player as it stands (boost, invincibility, board): the damage, if any.
    eDamageState ReactToObstacle(std::string_view tag, engine::Collider* collider);
    /// The damage taken: the state, the crash's cutscene and the death's metrics.
    void TakeDamage(eDamageState damage, std::string_view tag, engine::Ref<engine::Collider> collider);

    // The steps of a lane change.
    void StartLaneChange(int32_t direction);
    void ContinueLaneChange(int32_t direction);
    void ProbeLaneWall();
    /// The road edge that a change toward `direction` must not pass, from the lanes of the piece under the player.
    std::optional<float> FindRoadEdge(int32_t direction) const;
    /// Bounces a change aimed off the road back once the player reaches the road's edge; true when it did.
    bool KeepToTheRoad();
    /// Holds the player off the wall face at `wallX` and sends the change back; `wall` is none for the road edge.
    void BounceOffWall(float wallX, engine::Collider* wall);
    /// Seconds of the change that match the way covered toward the next lane.
    float LaneChangeCoveredTime() const;
    void PlayLaneChangeSound();
    /// Plays the lane-change clip at once, quicker the faster the run.
    void PlaySwitchAnimation(std::string_view name);
    void StopAnimation();
    /// Shakes the camera behaviour in use.
    void ShakeCamera();
    bool LaneChangeAnimationAllowed() const;
    /// The first emitter of the list that exists and is not playing, or none.
    engine::ParticleSystem* FreeTeleportEmitter(const std::vector<engine::Ref<engine::ParticleSystem>>& emitters) const;

    // The steps of the vertical motion.
    void UpdateMainMotion();
    void UpdatePipeMotion(float tilt);
    float UpdateHeightSource(float height);
    float ApplyGravity(float height);
    void UpdateGroundedStep(float& height);
    void UpdateFloorFamily(engine::Collider* floor);
    void Land(engine::Collider* floor);
    void UpdateAirborneStep(float height);
    void SetPitchTarget(float degrees);
    void UpdateCameraHeight(float height);
    bool HasHighJumpPower() const;
    void PlayLandingSound();
    void PlayDuckSound();
    /// The character's own variant of a sound: Vrok's, Ferraz's, or none for the others.
    AudioPoolClip* ByCharacter(AudioPoolClip& vrok, AudioPoolClip& ferraz) const;
    /// Plays a clip by its full name, with no family.
    void PlayClipNamed(std::string_view clip, bool instant);
    /// The name of the clip group the model plays, empty without a model.
    std::string_view CurrentClip() const;

    void GrindOnRail();
    void AddTouched(const engine::Collider& collider);
    void RespawnInTutorial();
    bool InLaneChange() const { return m_LaneSwitchingProgress > 0 && !m_CancelLaneChange; }
    void ShowScoreMultiplier();
    void UpdateStartBoostSpeed(float dt);
    static std::string PrefixName(eAnimationPrefix prefix);
    /// `AnimationName` into a kept buffer, so that playing a clip allocates nothing.
    void ResolveAnimationName(std::string_view name, std::string& out) const;
    /// The pool source still looping the movement clip, or none.
    engine::AudioSource* MovementAudioSource() const;
    /// `name` resolved into the kept buffer.
    const std::string& ClipName(std::string_view name) const;

    InputController* m_InputController = nullptr;
    engine::Ref<GameController> m_GameController;
    /// Scratch for resolved clip names.
    mutable std::string m_ClipName;
    /// The movement loop playing, a copy of its slot holding the source it plays on; no clip when none.
    AudioPoolClip m_MovementAudio;
    std::vector<engine::RaycastHit> m_CapsuleHits;
    std::vector<engine::RaycastHit> m_ActivatorHits;
    std::vector<engine::RaycastHit> m_WallHits;
};

}  // namespace game
