/*
 * Runs the player: turns swipes into lane changes, jumps and ducks, drives the speed, counts
 * distance and score, and places the model, collision and floor transforms. While the game runs
 * and time is not stopped, OnFrame takes input, driving, motion and timers in that order, and
 * OnFrameEnd checks collisions afterwards. SetState enters a state by emptying the input buffers
 * and running its entry steps. m_CurrentVelocity is the speed aimed for, m_DrivingVelocity the
 * speed in use. The animation prefix decides clip names, the board's visibility and the movement
 * sound.
 */
#include "run/player/VrokController.h"
#include "run/characters/CharacterManager.h"
#include "run/letters/LetterPickupManager.h"

#include <fmt/format.h>

#include "core/invoke/ExtensionMethods.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "meta/missions/MissionManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/animation/AnimationManager.h"
#include "run/camera/CameraBehaviour.h"
#include "run/camera/CameraController.h"
#include "run/chase/FollowManager.h"
#include "run/flow/GameController.h"
#include "run/input/InputController.h"
#include "run/input/SwipeInterpreter.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/manager/UI.h"

namespace game {

using Prefix = VrokController::eAnimationPrefix;
using State = VrokController::eState;

DESCRIBE_ENUM(VrokController::eState, Stopped, Running, SkateboardStart, Skateboard, SkateboardEnd, Tricks, Boss,
              Damaged, Animation);
// These names are also the first part of the clip names, through PrefixName: renaming an
// enumerator changes which clips are looked up, such as Board_Cycle.
DESCRIBE_ENUM(VrokController::eAnimationPrefix, Board, Grind, OnFoot, RailOnFoot, Sliding, Wingsuit, Outfits,
              SpringBoots, Magazine);
DESCRIBE_ENUM(VrokController::eDamageState, None, Generic, Trample, Splat);
DESCRIBE_ENUM(VrokController::eControlState, Off, Normal, Invert);
DESCRIBE_ENUM(VrokController::eBoostState, None, StartBoost, RocketBoost);
DESCRIBE_ENUM(VrokController::eJumpType, Standard, BoostJump, SkyJump);

DESCRIBE(VrokController::TrickDetails, void) {
    FIELD(m_Directions);
    FIELD(m_Points);
    FIELD(m_Difficulty);
}

DESCRIBE(VrokController, engine::Component) {  // NOLINT(readability-function-size): a list of fields
    FIELD(m_VrokTransformRoot);
    FIELD(m_VrokTransform);
    FIELD(m_VrokCollisionTransform);
    FIELD(m_FloorTransform);
    FIELD(m_VrokTransformTeleport);
    FIELD(m_VrokAnimationTransform);
    FIELD(m_VrokRigTransformRoot);
    FIELD(m_VrokAnimationManager);
    FIELD(m_SlamEffect);
    FIELD(m_SkateboardEffect);
    FIELD(m_GrindEffect);
    FIELD(m_DoubleJumpParticleEmitter);
    FIELD(m_SkyCoinsEmitter);
    FIELD(m_SpeedEmitter);
    FIELD(m_TeleportEmitterStart);
    FIELD(m_TeleportEmitterEnd);
    FIELD(m_Reverb);
    FIELD(m_BobShadow);
    FIELD(m_CutsceneMysteryBox);
    FIELD(m_RootAnimation);
    FIELD(m_DefaultTutorialRespawn);
    FIELD(m_TrickList);
    FIELD(m_AudioLaneSwap);
    FIELD(m_AudioSkateboardLaneSwap);
    FIELD(m_AudioSkateboardGrindLaneSwap);
    FIELD(m_AudioLaneBounce);
    FIELD(m_AudioTeleport);
    FIELD(m_AudioJump);
    FIELD(m_AudioDoubleJump);
    FIELD(m_AudioSkateboardJump);
    FIELD(m_AudioSkateboardDoubleJump);
    FIELD(m_AudioWingSuitJump);
    FIELD(m_AudioLand);
    FIELD(m_AudioFerrazLand);
    FIELD(m_AudioSkateboardLand);
    FIELD(m_AudioSkateboardLandRail);
    FIELD(m_AudioSlam);
    FIELD(m_AudioSkateboardSlam);
    FIELD(m_AudioSkateboardGrindSlam);
    FIELD(m_AudioDuck);
    FIELD(m_AudioFerrazDuck);
    FIELD(m_AudioSkateboardDuck);
    FIELD(m_AudioSkateboardChange);
    FIELD(m_AudioScoreIncrement);
    FIELD(m_AudioMultiplierIncrement);
    FIELD(m_AudioSkateboardMove);
    FIELD(m_AudioSkateboardGrind);
    FIELD(m_AudioHit);
    FIELD(m_SlowCurve);
    FIELD(m_SwitchLaneVelocityCurve);
    FIELD(m_LaneChangePositionCurve);
    FIELD(m_LaneChangeYRotationCurve);
    FIELD(m_LaneChangeZRotationCurve);
    FIELD(m_CoinJumpArc);
    FIELD(m_SkyCoins_Curve);
    FIELD(m_SkyCoinsJumpArc);
    FIELD(m_Pipefloor);
    FIELD(m_PipefloorAngle);
    FIELD(m_ThemeExitBossCurve);
    FIELD(m_StartVelocity);
    FIELD(m_MinVelocity);
    FIELD(m_MaxVelocity);
    FIELD(m_Acceleration);
    FIELD(m_Deceleration);
    FIELD(m_AccelerationBoost);
    FIELD(m_DecelerationBoost);
    FIELD(m_RocketBoostSpeed);
    FIELD(m_DebugVelocityOverride);
    FIELD(m_DistanceScoreMultiplier);
    FIELD(m_maxScoreMultiplier);
    FIELD(m_Mass);
    FIELD(m_JumpCurveSampleFPS);
    FIELD(m_CameraFollow);
    FIELD(m_DebugTriggerBoostStart);
    FIELD(m_DebugTriggerSkateboardRecovery);
    FIELD(m_DebugInvincible);
    FIELD(m_DebugTopSpeed);
    FIELD(m_DebugAdvance);
    FIELD(m_LaneWidth);
    FIELD(m_SwitchLaneSpeedGroundMin);
    FIELD(m_SwitchLaneSpeedGroundMax);
    FIELD(m_SwitchLaneSpeedAirMin);
    FIELD(m_SwitchLaneSpeedAirMax);
    FIELD(m_LaneChangeYRotationMax);
    FIELD(m_LaneChangeZRotationMax);
    FIELD(m_LaneChangePosition);
    FIELD(m_LaneChangeRadius);
    FIELD(m_LaneChangeLength);
    FIELD(m_LaneChangeSize);
    FIELD(m_WallRideSwipeJumpForce);
    FIELD(m_Drag);
    FIELD(m_JumpForce);
    FIELD(m_DoubleJumpForce);
    FIELD(m_DoubleJumpHangTime);
    FIELD(m_SwipeJumpForce);
    FIELD(m_ThemeIntroJumpForce);
    FIELD(m_JumpGraceTime);
    FIELD(m_DuckingTime);
    FIELD(m_TunnleHeight);
    FIELD(m_WalkableSphereRadius);
    FIELD(m_CameraPushHeight);
    FIELD(m_WallrightHeightOffset);
    FIELD(m_CoinJumpHeight);
    FIELD(m_SkyCoins_Height);
    FIELD(m_SkyCoinsJumpHeight);
    FIELD(m_SkyCoinsJumpDuration);
    FIELD(m_BoostIntroTime);
    FIELD(m_PipeHeight);
    FIELD(m_PipeAngle);
    FIELD(m_PipeWidth);
    FIELD(m_PipeTiltMax);
    FIELD(m_PipeTiltSlideMax);
    FIELD(m_PipeTiltSpeed);
    FIELD(m_PipeRotationSpeed);
    FIELD(m_GrindDistanceBaseMultiplier);
    FIELD(m_ManualTime);
    FIELD(m_ManualTimeRecharge);
    FIELD(m_HideParticleFillScreenTime);
    FIELD(m_SkateboardRecoveryTime);
    FIELD(m_SkateboardRecoverySpeedFactor);
    FIELD(m_MorgwenChaseTime);
    FIELD(m_BoostStartVelocity);
    FIELD(m_BoostStartPeakVelocity);
    FIELD(m_BoostStartAcceleration);
    FIELD(m_BoostStartDeceleration);
    FIELD(m_BoostStartBaseVelocity);
    FIELD(m_BoostStartDistanceMultiplier);
    FIELD(m_CC_RootPos);
    FIELD(m_CC_StandPos);
    FIELD(m_CC_DuckPos);
    FIELD(m_CC_Radius);
    FIELD(m_CC_Distance);
    FIELD(m_VrokBossRotation);
    // Some of these are called by name: BeginState asks for Death and StartRunningStartDelay for
    // StartRunningCameraChange as strings. The pickup entries follow the message names built from
    // the pickup kind. Rename a method only together with the string that calls it.
    METHOD(Death);
    METHOD(EndVrokRecovery);
    METHOD(StartSkyCoinsParticles);
    METHOD(SpeedParticles);
    METHOD(TeleportStartInvoke);
    METHOD(TeleportEndtInvoke);
    METHOD(FadeDelayWhite);
    METHOD(FadeDelayBlack);
    METHOD(StartRunningCameraChange);
    METHOD(PickupCallback_Skateboard);
    METHOD(PickupCallback_BoostStart);
    METHOD(PickupCallback_Rocket);
    METHOD(PickupCallback_CoinJump);
    METHOD(PickupCallback_ScoreMultiplier);
    METHOD(PickupCallback_DoubleJump);
    METHOD(PickupCallback_CoinMultiplier);
    METHOD(PickupCallback_Invincibility);
    METHOD(PickupCollect_Skateboard);
    METHOD(PickupCollect_Gem);
    METHOD(PickupCollect_Token);
    METHOD(PickupCollect_MysteryBox);
    METHOD(PickupCollect_GiftDice);
    METHOD(PickupCollect_LetterPickup);
    METHOD(PickupCollect_Magnet);
}

namespace {
// The getter reads the saved multiplier under this key and the setter writes it, so with a changed
// key the value already saved is no longer found.
constexpr std::string_view kScoreMultiplier = "ScoreMultiplier";
constexpr std::string_view kScoreMultiplierLabel = "ManagedLabel ScoreMultiplier";
/// Metres between the distance popups.
constexpr int32_t kDistancePopupStep = 500;
/// Metres between the outfit distance bonuses.
constexpr float kPowerDistanceStep = 100;
}  // namespace

void VrokController::OnCreated() {
    SingletonComponent::OnCreated();
}

void VrokController::OnStarted() {
    // Without an interpreter the pointer is not set here, and UpdateControllerInput reads swipes
    // only through a non-null one.
    if (SwipeInterpreter* swipes = SwipeInterpreter::Instance().Get())
        m_InputController = &swipes->GetInputController();
    m_GameController = GameController::Instance();
    StartSkyCoinsParticles(false);
    SpeedParticles(false);
    if (engine::SceneObject* reverb = m_Reverb.Get()) reverb->SetActive(false);
    if (LetterPickupManager* letters = LetterPickupManager::Instance().Get()) letters->GetWordFromServer();
    if (MissionManager* missions = MissionManager::Instance().Get()) missions->GetFromServer();
    // Worked out once from the mass; SetInitialPositionAndRotation takes it as the starting
    // vertical velocity, so a placement should come after this.
    m_GravityScale = m_Mass * m_Gravity;
}

// Damaged and Stopped count as not running, so OnFrame skips input, driving and motion in them.
// Boss, Animation and the skateboard states do count as running.
bool VrokController::GameRunning() const {
    const GameController* game = GameController::Instance().Get();
    return game && game->state() == GameController::State::Endless && m_State != State::Stopped &&
           m_State != State::Damaged;
}

// Affects only m_Distance, and with it the score. With a multiplier of 3, a start boost over 10 m
// counts as 30, while m_DistanceUnscaled grows by 10.
float VrokController::DistanceScale() const {
    return m_BoostState == eBoostState::StartBoost ? m_BoostStartDistanceMultiplier : 1.0f;
}

// Sets the speed that UpdateDriving works towards, not the speed in use. Pass the velocity without
// the board's bonus: handing m_CurrentVelocity back in would add the bonus a second time.
void VrokController::CurrentVelocity(float velocity) {
    if (m_DebugTopSpeed) {
        m_CurrentVelocity = m_MaxVelocity;
        return;
    }
    if (m_SkateboardState) {
        const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
        const auto speedBoost = static_cast<float>(
            powers ? powers->SkateboardPowerValue(OutfitPowerManager::eSkateboardPower::SpeedBoost) : 0);
        velocity += speedBoost;
    }
    // The clamp comes after the bonus, so the bonus cannot lift the player over top speed: with a
    // maximum of 30, 29 plus 2 gives 30.
    m_CurrentVelocity = engine::Mathf::Clamp(velocity, 0.0f, m_MaxVelocity);
}

// The metres of this frame at the speed in use. Like UpdateDriving it gives 0 under
// m_DebugAdvance, so what turns with it, such as the coin ring, stands still along with the
// player.
float VrokController::DrivingVelocityDelta() const {
    return m_DebugAdvance ? 0 : m_DrivingVelocity * engine::Time::Delta();
}

float VrokController::NormalisedSpeed() const {
    // With limits of 10 and 30, a speed of 20 gives 1 - 10/20 = 0.5. The limits must differ, as
    // their distance is the divisor. It uses the target speed, so a boost that raises only the
    // driving speed does not show here.
    return engine::Mathf::Clamp01(1 - (m_MaxVelocity - m_CurrentVelocity) / (m_MaxVelocity - m_MinVelocity));
}

bool VrokController::MorgwenChase() const {
    // While running, the chase is for the plain on-foot prefix only: a board or the spring boots
    // rule it out. The boss state has it with any prefix.
    if (m_State == State::Running) return m_AnimationPrefix == Prefix::OnFoot;
    return m_State == State::Boss;
}

void VrokController::SlowDownTime(float seconds) {
    m_SlowDownTime = seconds;
    // The reciprocal turns the time left into a fraction for the curve: with 2 seconds, 1.5 left
    // gives 1.5 * 0.5 = 0.75. The seconds must be above zero.
    m_SlowDownDelta = 1 / seconds;
}

void VrokController::TrailEmitter(engine::Ref<engine::ParticleSystem> emitter) {
    // Stopped before it is replaced, because AnimationPrefix reaches only the current emitter and
    // the old one would go on playing. The new one starts at the next change to the Board prefix.
    if (engine::ParticleSystem* trail = emitter.Get()) trail->Stop();
    m_TrailEmitter = emitter;
}

void VrokController::SkateboardRoot(engine::Ref<engine::SceneObject> root) {
    m_SkateboardRoot = root;
}

engine::Transform* VrokController::SkateboardRootTransform() const {
    engine::SceneObject* root = m_SkateboardRoot.Get();
    return root ? &root->GetTransform() : nullptr;
}

void VrokController::Skateboard(engine::Ref<engine::SceneObject> board) {
    m_Skateboard = board;
}

engine::Transform* VrokController::SkateboardTransform() const {
    engine::SceneObject* board = m_Skateboard.Get();
    return board ? &board->GetTransform() : nullptr;
}

// A null collider is refused and logged, so the respawn set earlier stays in force.
void VrokController::DefaultTutorialCollier(engine::Ref<engine::Collider> collider) {
    if (!collider) {
        engine::Log::Error("Unable to set default tutorial collider as null.");
        return;
    }
    m_DefaultTutorialRespawn = collider;
}

// The run flow.

void VrokController::NewGame() {
    // The per-run counters start again here. The session's score boost is not among them;
    // ResetSessionScoreMultipler clears that separately.
    m_scoreMultiplierPickupActive = false;
    m_AirTime = 0;
    m_NearMisses = 0;
    m_GrindTime = 0;
    SuperMysteryBoxesCollected = 0;
    MysteryBoxesCollected = 0;
    GiftBoxesCollected = 0;
    m_GrindComboSessionMax = 0;
    ResetVelocity();
    ResetDistance();
    m_ControlState = eControlState::Normal;
    m_ShockedState = false;
}

void VrokController::ResetDistance() {
    m_Distance = 0;
    m_DistanceUnscaled = 0;
    // Has to fall back together with m_Distance: if the mark stayed at 800, AdvanceDistance would
    // give no score until the new run had passed 800 m.
    m_OldDistance = 0;
    m_Power_Distance = 0;
}

void VrokController::ResetVelocity() {
    m_CurrentVelocity = m_DebugTopSpeed ? m_MaxVelocity : m_MinVelocity;
    // The run starts at m_StartVelocity, and UpdateDriving then brings it to the minimum velocity
    // set as the target above. With the debug switch both are at the top from the start.
    m_DrivingVelocity = m_DebugTopSpeed ? m_MaxVelocity : m_StartVelocity;
}

void VrokController::ResetCamera() {
    // Both views are left first, since during a run SetCameraState only notes the name while one
    // of them is on.
    SetTunnelView(false);
    SetDuckView(false);
    SetCameraState(m_CameraFollow, false);
}

void VrokController::ResetSessionScoreMultipler() {
    m_sessionScoreBoost = 0;
}

void VrokController::StartRunning() {
    SetState(State::Running);
    // A run that begins inside a boost keeps the tutorial flag and the HUD as they are.
    if (m_BoostState == eBoostState::None) {
        const GameController* game = GameController::Instance().Get();
        // While this flag is set, AdvanceDistance counts neither distance nor score.
        m_TutorialState = game && !game->tutorialComplete();
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->ShowMenu();
    }
    if (MissionManager* missions = MissionManager::Instance().Get())
        missions->StartTimedMission(Mission::EObjectiveType::k_runInSameLane);
    SetSkateboard(true);
    // The clip is resolved with the prefix in force at this moment, so any change of prefix
    // belongs before this call.
    PlayAnimationInstant("Cycle");
    // The intro plays where the menu shows the character, away from the lane. The run starts on the lane, and so
    // does the trail that the villain follows: left at the intro's spot, it would lead her in front of the player.
    SetInitialPositionAndRotation(m_InterpolatedLanePosition, m_InterpolatedLaneOrientation);
    if (FollowManager* trail = FollowManager::Instance().Get()) trail->ResetMovement();
    StartIntroMorgwenChase();
    ShowScoreMultiplier();
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->ResetFace();
}

void VrokController::StartRunningStartDelay() {
    SetState(State::Running);
    SetCameraState("FollowThemeStart", false);
    // Set after the placement, never before it: SetInitialPositionAndRotation overwrites the jump
    // velocity and the opening jump would be lost.
    m_JumpVelocity = m_ThemeIntroJumpForce;
    Invoke("StartRunningCameraChange", 2);
}

void VrokController::StartRunningCameraChange() {
    SetCameraState(m_CameraFollow, false);
}

void VrokController::SetPositionAndOrientation(const glm::vec3& position) {
    // Stopping comes first, so that the driving speed is zero and no buffered swipe acts at the
    // new place.
    SetState(State::Stopped);
    // All three lane positions get the same value, which leaves no distance to interpolate between
    // the old place and the new one.
    m_CurrentLanePosition = position;
    m_NextLanePosition = position;
    m_InterpolatedLanePosition = position;
    SetInitialPositionAndRotation(position, engine::Quaternions::kIdentity);
    UpdateMotion();
    // Comes after the move, so the trail restarts from the new place.
    if (FollowManager* trail = FollowManager::Instance().Get()) trail->ResetMovement();
}

void VrokController::SetInitialPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // The model's offset from the lane. The roots carry the world position, and the model itself
    // returns to their origin further down.
    m_VrokPos = glm::vec3(0);
    for (engine::Transform* transform :
         {m_VrokTransformRoot.Get(), m_VrokCollisionTransform.Get(), m_FloorTransform.Get()}) {
        if (transform) transform->SetPositionAndRotation(position, rotation);
    }
    if (engine::Transform* floor = m_FloorTransform.Get()) floor->GetSceneObject().SetActive(true);
    if (engine::Transform* animation = m_VrokAnimationTransform.Get()) {
        animation->SetLocalRotation(engine::Quaternions::kIdentity);
    }
    if (engine::Transform* vrok = m_VrokTransform.Get()) {
        vrok->SetLocalPosition(glm::vec3(0));
        vrok->SetLocalRotation(engine::Quaternions::kIdentity);
    }
    m_CameraHeight = 0;
    m_FloorPosition = position;
    // The remembered positions move along with the player; otherwise a movement measured from them
    // in the next frame would span the whole jump from the old place.
    m_OldCollisionTransform = position;
    m_OldVrokTransform = position;
    ClearLaneChange();
    m_VrokLaneSwitchOrientation = engine::Quaternions::kIdentity;
    // Ends whatever jump was going on at the old place by going back to the value derived in
    // OnStarted.
    m_JumpVelocity = m_GravityScale;
    m_OnGround = true;
    if (engine::SceneObject* shadow = m_BobShadow.Get()) shadow->SetActive(true);
    m_TeleportPosition = glm::vec3(0);
    m_WallGrindState = false;
    m_SlammingState = false;
}

// Returns false and does nothing when the state is already active. With force the entry steps run
// again, for instance to repeat the ones for Stopped.
bool VrokController::SetState(eState state, bool force) {
    if (state == m_State && !force) return false;
    m_State = state;
    // A swipe made in the old state must not act in the new one. m_State is already set, so
    // whatever the entry steps call sees the new state.
    ClearControlStates();
    BeginState(state);
    return true;
}

void VrokController::BeginState(eState state) {
    switch (state) {
        case State::Stopped:
            m_DrivingVelocity = 0;
            m_DuckingState = false;
            m_SlammingState = false;
            // Pickups are paused on entering Stopped; no other case of this switch resumes them.
            if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->PausePickups(true);
            if (engine::ParticleSystem* effect = m_SkateboardEffect.Get()) effect->Stop();
            MovementAudioStop();
            break;
        case State::Damaged:
            TeleportActive(false);
            if (UI* ui = UI::Instance().Get()) {
                // All panels are closed before the flash is opened, or the flash would be closed
                // with them.
                ui->DisableAllPanels();
                ui->DisplayPanel("FlashDeath", true);
            }
            // Death is called by name after a delay, so the flash is already up when it runs.
            ExtensionMethods::InvokeFrameBK(*this, "Death", 2);
            break;
        case State::Animation:
            m_AnimationTime = 0;
            m_AnimationPosOffset = 0;
            break;
        default:
            break;
    }
}

// The buffers outlive a frame, because UpdateControllerInput may keep a jump for later. Clearing
// them with the interpreter drops swipes that are read but not yet carried out.
void VrokController::ClearControlStates() {
    if (SwipeInterpreter* swipes = SwipeInterpreter::Instance().Get()) swipes->Reset();
    m_BufferedLaneSwitch = 0;
    m_BufferedJumping = false;
    m_BufferedDucking = false;
    m_BufferedSkateboard = false;
}

// Animation of the model.

std::string VrokController::PrefixName(eAnimationPrefix prefix) {
    return engine::EnumToString(prefix);
}

// Writes prefix, underscore and name into out. With the SpringBoots prefix, "Jump" is first tried
// as SpringBoots_Jump and becomes OnFoot_Jump if there is no such clip. The on-foot name is not
// checked in turn, and the other families are used as they are.
void VrokController::ResolveAnimationName(std::string_view name, std::string& out) const {
    const auto resolve = [&](Prefix family) {
        out.clear();
        out.append(PrefixName(family));
        out.push_back('_');
        out.append(name);
    };
    resolve(m_AnimationPrefix);
    if (m_AnimationPrefix != Prefix::RailOnFoot && m_AnimationPrefix != Prefix::SpringBoots) return;
    // These families author only the clips that differ; the rest are the on-foot ones.
    const AnimationManager* animations = m_VrokAnimationManager.Get();
    if (!animations || !animations->GetAnimationState(out)) resolve(Prefix::OnFoot);
}

// Returns the shared buffer m_ClipName, which the next lookup overwrites, so use the result at
// once. The name passed in must not point into that buffer, as it is cleared before the name is
// appended.
const std::string& VrokController::ClipName(std::string_view name) const {
    ResolveAnimationName(name, m_ClipName);
    return m_ClipName;
}

// Returns a copy, for callers that keep the name past the next lookup.
std::string VrokController::AnimationName(std::string_view name) const {
    return ClipName(name);
}

void VrokController::PlayAnimationInstant(std::string_view name) {
    if (AnimationManager* animations = m_VrokAnimationManager.Get()) animations->PlayAnimationInstant(ClipName(name));
}

void VrokController::PlayAnimation(std::string_view name) {
    if (AnimationManager* animations = m_VrokAnimationManager.Get()) animations->PlayAnimation(ClipName(name), false);
}

void VrokController::PlayAnimationQueued(std::string_view name) {
    if (AnimationManager* animations = m_VrokAnimationManager.Get()) {
        animations->PlayAnimation(AnimationManager::ePLayType::CrossFadeQueue, ClipName(name));
    }
}

void VrokController::StopAnimation() {
    if (AnimationManager* animations = m_VrokAnimationManager.Get()) animations->Stop();
}

void VrokController::ShakeCamera() {
    CameraController* cameras = CameraController::Instance().Get();
    if (CameraBehaviour* behaviour = cameras ? cameras->CurrentBehaviour() : nullptr) behaviour->CamersShake(true);
}

// Takes the complete clip name and adds no prefix, unlike PlayAnimation.
void VrokController::PlayClipNamed(std::string_view clip, bool instant) {
    if (AnimationManager* animations = m_VrokAnimationManager.Get()) animations->PlayAnimation(clip, instant);
}

std::string_view VrokController::CurrentClip() const {
    const AnimationManager* animations = m_VrokAnimationManager.Get();
    return animations ? std::string_view(animations->CurrentAnimation()) : std::string_view();
}

bool VrokController::IsAnimationOfTypePlaying(std::string_view name) const {
    const AnimationManager* animations = m_VrokAnimationManager.Get();
    return animations && animations->IsPlayingTypeOf(ClipName(name));
}

// Looks under the present prefix: a clip started before a change of prefix is no longer found by
// its short name.
bool VrokController::IsAnimationPlaying(std::string_view name) const {
    const AnimationManager* animations = m_VrokAnimationManager.Get();
    return animations && animations->IsPlaying(ClipName(name));
}

engine::AnimationState* VrokController::GetAnimationState(std::string_view name) const {
    const AnimationManager* animations = m_VrokAnimationManager.Get();
    return animations ? animations->GetAnimationState(ClipName(name)) : nullptr;
}

// Gives the clip's length, not its playing position, and 0 without an animation manager.
float VrokController::AnimationTime(std::string_view name) const {
    const AnimationManager* animations = m_VrokAnimationManager.Get();
    return animations ? animations->GetAnimationLength(ClipName(name)) : 0;
}

void VrokController::SetCameraState(std::string_view name, bool transition) {
    // The tunnel and duck views hold the camera during a run, so the wanted name is only stored.
    // The transition flag is not kept with it.
    if ((m_State == State::Running || m_State == State::Boss) && (m_TunnelView || m_DuckView)) {
        m_CameraName = name;
        return;
    }
    if (GameController* game = GameController::Instance().Get()) game->SetCameraBehaviour(name, transition);
}

void VrokController::MovementAudioChange(const AudioPoolClip& clip) {
    // The old loop has to stop before the field is replaced, because MovementAudioSource finds the
    // playing source only through that field.
    MovementAudioStop();
    m_MovementAudio = clip;
    m_MovementAudio.PlayClip(1);
}

void VrokController::MovementAudioStop() {
    if (engine::AudioSource* source = MovementAudioSource()) source->Stop();
    // Cleared even when the source now plays another sound, so no later call takes that source for
    // the loop.
    m_MovementAudio = AudioPoolClip{};
}

engine::AudioSource* VrokController::MovementAudioSource() const {
    engine::AudioSource* source = m_MovementAudio.m_AudioSource.Get();
    // The pool hands a stopped source to other sounds: only one still looping this clip is the loop.
    if (!source || !m_MovementAudio.m_Clip || source->GetClip() != m_MovementAudio.m_Clip) return nullptr;
    return source;
}

void VrokController::StartSkyCoinsParticles(bool on) {
    engine::ParticleSystem* emitter = m_SkyCoinsEmitter.Get();
    if (!emitter) return;
    on ? emitter->Play() : emitter->Stop();
}

void VrokController::SpeedParticles(bool on) {
    engine::ParticleSystem* emitter = m_SpeedEmitter.Get();
    if (!emitter) return;
    on ? emitter->Play() : emitter->Stop();
}

void VrokController::AnimationPrefix(eAnimationPrefix prefix) {
    m_AnimationPrefix = prefix;
    // The board and the movement sound change only when a board root is set; without one the
    // prefix is stored just as it was passed.
    if (engine::SceneObject* board = m_SkateboardRoot.Get()) {
        switch (prefix) {
            case Prefix::Board:
            case Prefix::Grind:
            case Prefix::Outfits:
                board->SetActive(true);
                break;
            case Prefix::OnFoot: {
                const PickupManager* pickups = PickupManager::Instance().Get();
                const bool doubleJump = pickups && pickups->DoubleJump();
                // With the double jump pickup running, on foot becomes the spring boots family.
                // The switches go by the requested prefix, so board and sound are handled as for
                // on foot.
                if (doubleJump) m_AnimationPrefix = Prefix::SpringBoots;
                board->SetActive(false);
                break;
            }
            // Magazine leaves the board and the movement sound as they were; only the trail below
            // stops for it.
            case Prefix::Magazine:
                break;
            default:
                board->SetActive(false);
                break;
        }
        switch (prefix) {
            case Prefix::Board:
                MovementAudioChange(m_AudioSkateboardMove);
                break;
            case Prefix::Grind:
                MovementAudioChange(m_AudioSkateboardGrind);
                break;
            case Prefix::Magazine:
                break;
            default:
                MovementAudioStop();
                break;
        }
    }
    if (engine::ParticleSystem* trail = m_TrailEmitter.Get()) {
        // The trail belongs to riding the board, so grinding stops it as well.
        prefix == Prefix::Board ? trail->Play() : trail->Stop();
    }
}

// Score.

int32_t VrokController::CurrentScoreMultiplierRaw() {
    // The value -1 means not read yet. The save is read on first use and the result kept; with
    // nothing saved the multiplier is 1.
    if (m_currentScoreMultiplier == -1) {
        int32_t stored = 1;
        if (!SaveStore::Get(kScoreMultiplier, stored)) stored = 1;
        m_currentScoreMultiplier = stored;
    }
    return m_currentScoreMultiplier;
}

void VrokController::CurrentScoreMultiplierRaw(int32_t multiplier) {
    // The comparison comes before the cap: at a value and cap of 30, a request for 31 passes here,
    // is cut to 30 and saved once more.
    if (multiplier == CurrentScoreMultiplierRaw()) return;
    multiplier = std::min(multiplier, m_maxScoreMultiplier);
    if (User* user = User::Instance().Get()) user->SetSetting(kScoreMultiplier, multiplier);
    m_currentScoreMultiplier = multiplier;
    // Comes after the stored value is updated, because the label's text is computed from it.
    ShowScoreMultiplier();
}

int32_t VrokController::CurrentScoreMultiplier() {
    // The pickup doubles the session boost too: a saved 5 with a boost of 3 gives 16. Neither the
    // boost nor the doubling is written to the save.
    return (CurrentScoreMultiplierRaw() + m_sessionScoreBoost) * (m_scoreMultiplierPickupActive ? 2 : 1);
}

// NewGame and ResetSessionScoreMultipler change the multiplier's inputs without redrawing the
// label; StartRunning calls this to bring the text up to date.
void VrokController::ShowScoreMultiplier() {
    UI* ui = UI::Instance().Get();
    if (!ui) return;
    if (engine::Label* label = ui->GetLabel(kScoreMultiplierLabel)) {
        label->SetText(fmt::format("x{}", CurrentScoreMultiplier()));
    }
}

// The frame.

void VrokController::OnFrame() {
    // The debug switches act once each: the flag is cleared before the action. They stand above
    // the running check, so they work outside a run too.
    if (m_DebugTriggerBoostStart) {
        m_DebugTriggerBoostStart = false;
        if (PickupManager* pickups = PickupManager::Instance().Get()) {
            pickups->OnPickup({}, PickupManager::kPickup_BoostStart, true);
        }
    }
    if (m_DebugTriggerSkateboardRecovery) {
        m_DebugTriggerSkateboardRecovery = false;
        StartVrokRecovery();
    }
    if (!GameRunning()) return;
    // Measured in unscaled time, so slow motion does not put it off. The largest float disarms the
    // timer until a new time is set.
    if (engine::Time::UnscaledNow() > m_HideItemsTime) {
        HideLaneItems();
        m_HideItemsTime = std::numeric_limits<float>::max();
    }
    if (engine::Time::Scale() <= 0) {
        // With time stopped, the transforms are still placed, but no swipe is read, no distance
        // added and no timer moved.
        UpdateMotion();
    } else {
        // Input goes first so that a swipe takes effect in the same frame, and driving goes before
        // motion so that the model is placed with this frame's distance.
        UpdateControllerInput();
        UpdateDriving();
        UpdateMotion();
        UpdateTimers();
    }
    // Also while paused: the loop's volume follows the time scale, so a pause mutes it.
    UpdateMovementAudio();
}

void VrokController::UpdateTimers() {
    const float dt = engine::Time::Delta();
    if (m_GrindManualState) {
        m_ManualTimer -= dt;
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get())
            hud->GrindManualProgress(m_ManualTimer / ManualTime());
        // Running out of balance time ends the grind.
        if (m_ManualTimer < 0) GrindStateEnd(false);
    }
    m_JumpGraceTimer = std::max(0.0f, m_JumpGraceTimer - dt);
    m_RecoveryTime = std::max(0.0f, m_RecoveryTime - dt);
    // Only while slow motion runs: an idle timer would force the time scale to 1 every frame and undo a pause
    // or a resume ramp set earlier in the frame.
    if (m_SlowDownTime > 0) {
        // Unscaled, because slow motion would otherwise stretch itself: at a time scale of 0.25 it
        // would last four times as long.
        m_SlowDownTime -= engine::Time::UnscaledDelta();
        if (m_SlowDownTime < 0) {
            m_SlowDownTime = 0;
            engine::Time::SetScale(1);
        } else {
            // The fraction falls from 1 to 0, so the curve is read from its right end to its left.
            engine::Time::SetScale(m_SlowCurve.Evaluate(m_SlowDownTime * m_SlowDownDelta));
        }
    }
    m_MorgwenCooldownTimer -= dt;
    // The timer goes on below zero, so this is called in every later frame until the timer is set
    // again and must tolerate the repetition.
    if (m_MorgwenCooldownTimer < 0) StopMorgwenChase();
}

void VrokController::UpdateMovementAudio() {
    engine::AudioSource* loop = MovementAudioSource();
    if (!loop || !loop->IsPlaying()) return;
    const engine::Transform* board = SkateboardRootTransform();
    // The ranges below expect angles from 0 to 360: a board tilted slightly reads as 5 or as 355.
    // Without a board the angle is 0, which counts as upright.
    const float roll = board ? engine::Quaternions::ToEuler(board->GetRotation()).z : 0;
    bool audible = false;
    switch (m_AnimationPrefix) {
        case Prefix::Grind:
            // A grinding board is turned over, so its angle lies around 180.
            audible = m_OnGround && roll > 170 && roll < 190;
            break;
        case Prefix::Board:
            audible = m_OnGround && (roll < 10 || roll > 350);
            break;
        default:
            return;
    }
    // In the air or in mid-turn the loop is muted, not stopped, so it is heard again on landing
    // without being restarted.
    loop->SetVolume(audible ? m_MovementAudio.m_Volume * engine::Time::Scale() : 0);
}

void VrokController::OnFrameEnd() {
    if (engine::Time::Scale() <= 0 || !GameRunning()) return;
    UpdateCollisionObsticle();
    UpdateCollisionRangeActivator();
    // Stored after the checks; stored before them, it would already hold the current position and
    // the last frame's would be gone.
    if (engine::Transform* vrok = m_VrokTransform.Get()) m_OldVrokTransform = vrok->GetPosition();
}

void VrokController::OnPhysicsStep() {
    if (engine::Time::Scale() <= 0 || !GameRunning()) return;
    if (engine::Transform* collision = m_VrokCollisionTransform.Get()) {
        // Kept per physics step, while m_OldVrokTransform is kept per frame in OnFrameEnd.
        m_OldCollisionTransform = collision->GetPosition();
    }
}

void VrokController::UpdateControllerInput() {
    const bool invert = m_ControlState == eControlState::Invert;
    if (m_InputController && GameRunning() && m_ControlState != eControlState::Off &&
        m_State != State::SkateboardStart) {
        using Input = InputController::State;
        // The knocker blocks new lane changes only; jumps, ducks and the board still respond.
        if (!m_KnockerActive) {
            if (m_InputController->WasActivated(Input::Left)) {
                // Left is -1 and right is 1, and inverted controls swap the two. A newer swipe
                // replaces one still waiting.
                m_BufferedLaneSwitch = invert ? 1 : -1;
            } else if (m_InputController->WasActivated(Input::Right)) {
                m_BufferedLaneSwitch = invert ? -1 : 1;
            }
        }
        if (m_InputController->WasActivated(Input::Up)) m_BufferedJumping = true;
        if (m_InputController->WasActivated(Input::Down)) m_BufferedDucking = true;
        if (m_InputController->WasActivated(Input::DoubleTap)) m_BufferedSkateboard = true;
    }
    if (m_State == State::Running || m_State == State::Boss) {
        UpdateController_LaneChange();
        // A jump that fails while the player is coming down stays buffered and is tried again each
        // frame, so a swipe just before landing still counts. In other cases it is dropped after
        // one try.
        if (m_BufferedJumping && (SetJumping() || !m_Decending)) m_BufferedJumping = false;
        if (m_BufferedDucking) {
            // Cleared before the attempt: unlike a jump, a duck that is refused is not tried
            // again. The board tap below works the same way.
            m_BufferedDucking = false;
            SetDucking();
        }
        if (m_BufferedSkateboard) {
            m_BufferedSkateboard = false;
            SetSkateboardCallback();
        }
    } else if (m_State == State::SkateboardStart) {
        // Swipes are not read in this state and SetState emptied the buffers on entry, but the
        // lane change still gets its update each frame.
        UpdateController_LaneChange();
    }
}

void VrokController::UpdateDriving() {
    const float dt = engine::Time::Delta();
    switch (m_State) {
        case State::Stopped:
        case State::Animation:
            m_DrivingVelocity = 0;
            break;
        case State::Damaged:
            break;
        default:
            // Zero or more fixes the speed and overrides both boosts; a negative value turns the
            // override off.
            if (m_DebugVelocityOverride >= 0) {
                m_DrivingVelocity = m_DebugVelocityOverride;
            } else if (m_BoostState == eBoostState::StartBoost) {
                UpdateStartBoostSpeed(dt);
            } else if (m_BoostState == eBoostState::RocketBoost) {
                if (m_DrivingVelocity < m_RocketBoostSpeed) {
                    // The minimum stops the step at the target: at 39.9 with a target of 40, a
                    // step of 0.5 ends at 40, not 40.4.
                    m_DrivingVelocity = std::min(m_RocketBoostSpeed, m_DrivingVelocity + m_AccelerationBoost * dt);
                } else if (m_DrivingVelocity > m_RocketBoostSpeed) {
                    m_DrivingVelocity = std::max(m_RocketBoostSpeed, m_DrivingVelocity - m_DecelerationBoost * dt);
                }
            } else if (m_DrivingVelocity < m_CurrentVelocity) {
                m_DrivingVelocity = std::min(m_CurrentVelocity, m_DrivingVelocity + m_Acceleration * dt);
            } else if (m_DrivingVelocity > m_CurrentVelocity) {
                m_DrivingVelocity -= m_Deceleration * dt;
            }
            break;
    }
    // Under m_DebugAdvance the speed is still worked out, but the player covers no distance.
    Advance(m_DebugAdvance ? 0 : m_DrivingVelocity * dt);
}

// Climbs to the peak, then falls to the base speed. With a peak of 60 and a base of 30, reaching
// 60 lowers the target to 30, the next frames brake, and at 30 the first branch holds the speed by
// adding and clamping.
void VrokController::UpdateStartBoostSpeed(float dt) {
    if (m_DrivingVelocity <= m_StartBoost_TargetVelocity) {
        m_DrivingVelocity += m_StartBoost_CurrentAcceleration * dt;
        if (m_DrivingVelocity > m_StartBoost_TargetVelocity) {
            m_DrivingVelocity = m_StartBoost_TargetVelocity;
            // False once the target is the base speed, so the switch and its log entry do not
            // repeat while the speed is held there.
            if (m_StartBoost_TargetVelocity > m_BoostStartBaseVelocity) {
                Wispcat::Log(fmt::format("[StartBoost] PeakVelocity reached at: {0} (Unscaled)", m_DistanceUnscaled));
                m_StartBoost_TargetVelocity = m_BoostStartBaseVelocity;
            }
        }
    } else {
        m_DrivingVelocity -= m_StartBoost_CurrentDecceleration * dt;
        if (m_DrivingVelocity < m_StartBoost_TargetVelocity) {
            Wispcat::Log(fmt::format("[StartBoost]  BaseVelocity reached at: {0} (Unscaled)", m_DistanceUnscaled));
            m_DrivingVelocity = m_StartBoost_TargetVelocity;
        }
    }
}

void VrokController::Advance(float distance) {
    AdvanceDistance(distance);
    AdvanceLane(distance);
}

void VrokController::AdvanceDistance(float distance) {
    // The tutorial counts no distance, score or mission progress, yet the outfit distance further
    // down still grows.
    if (!m_TutorialState) {
        m_DistanceUnscaled += distance;
        m_Distance += distance * DistanceScale();
        if (m_Distance - m_OldDistance > 1) {
            // Only whole metres are scored. From a mark of 10, a distance of 12.4 scores 2 and
            // moves the mark to 12, so the remaining 0.4 counts towards the next time.
            const auto metres = static_cast<int32_t>(m_Distance - m_OldDistance);
            if (UI* ui = UI::Instance().Get()) ui->AddScoreMultiplier(metres * m_DistanceScoreMultiplier);
            // Grinding counts for the mission only on the board and without a boost.
            if (m_SkateboardState && m_GrindingState && m_BoostState == eBoostState::None) {
                if (MissionManager* missions = MissionManager::Instance().Get())
                    missions->IncrementMissionScore(Mission::EObjectiveType::k_grindDistance, metres);
            }
            if (MissionManager* missions = MissionManager::Instance().Get())
                missions->IncrementMissionScore(Mission::EObjectiveType::k_noCoinsDistance, metres);
            const auto whole = static_cast<int32_t>(m_Distance);
            if (whole % kDistancePopupStep == 0) {
                if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get())
                    hud->ShowDistance(static_cast<float>(whole));
            }
            m_OldDistance = static_cast<float>(whole);
        }
    }
    m_Power_Distance += distance;
    if (m_Power_Distance > kPowerDistanceStep) {
        if (OutfitPowerManager* powers = OutfitPowerManager::Instance().Get()) powers->DistancePower();
        // Subtracting keeps the surplus: 100.5 m triggers the bonus and leaves 0.5 for the next
        // one. This distance is not scaled by the start boost.
        m_Power_Distance -= kPowerDistanceStep;
    }
}

void VrokController::UpdatePositions() {
    // The lane's own up direction, so on a tilted lane the floor is raised away from its surface
    // and not straight up.
    const glm::vec3 up = m_InterpolatedLaneOrientation * glm::vec3(0, 1, 0);
    m_FloorPosition = m_InterpolatedLanePosition + up * m_CameraHeight;
    if (engine::Transform* vrok = m_VrokTransform.Get()) {
        vrok->SetLocalPosition(m_VrokPos);
        vrok->SetLocalRotation(m_VrokRot);
    }
    if (engine::Transform* animation = m_VrokAnimationTransform.Get()) {
        animation->SetLocalRotation(m_VrokLaneSwitchOrientation);
    }
    if (engine::Transform* collision = m_VrokCollisionTransform.Get()) {
        const engine::Transform* vrok = m_VrokTransform.Get();
        // The model's world position is written as a local one, which fits only while the
        // collision transform's parent sits unrotated and unscaled at the origin.
        collision->SetLocalPosition(vrok ? vrok->GetPosition() : m_InterpolatedLanePosition + m_VrokPos);
        collision->SetLocalRotation(m_InterpolatedLaneOrientation);
    }
    if (engine::Transform* teleport = m_VrokTransformTeleport.Get()) {
        // The teleport spot keeps its own x and y, while z follows the lane so that it moves
        // forward with the player.
        teleport->SetLocalPosition({m_TeleportPosition.x, m_TeleportPosition.y, m_InterpolatedLanePosition.z});
    }
    // The root moves after the collision transform has read the model: the queries see last frame's root.
    if (engine::Transform* root = m_VrokTransformRoot.Get()) {
        root->SetPositionAndRotation(m_InterpolatedLanePosition, m_InterpolatedLaneOrientation);
    }
    m_YPos = m_VrokPos.y;
    if (engine::Transform* floor = m_FloorTransform.Get()) {
        floor->SetPositionAndRotation(m_FloorPosition, m_InterpolatedLaneOrientation);
    }
}

}  // namespace game
