/*
 * Turns pickup messages into player state: the skateboard, the boosts, the coin jump and the
 * spring boots, with the animation set, camera, particles and mission progress that go with them.
 * Skateboard messages pass through SkateboardState and boost messages through SetBoostState.
 * Effects can overlap, so these methods share m_SkateboardState, m_BoostState, m_CoinJumpState and
 * m_CameraFollow, and an effect that ends consults them to find what to fall back to. The
 * PickupCollect_ methods hand collected items to counters or managers, and the Calculate methods
 * predict boost distances without moving the player.
 */
#include <stdexcept>

#include <fmt/format.h>

#include "core/invoke/ExtensionMethods.h"
#include "core/platform/GooglePlay.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "meta/missions/MissionManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "run/pickups/PickupBase.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/manager/UI.h"

namespace game {

using Prefix = VrokController::eAnimationPrefix;
using State = VrokController::eState;

namespace {
/// Seconds from a boost's start or end to the sky-coin and speed particles following it.
constexpr float kParticleDelay = 1;
/// Of the prediction of boost distances: one step of 1/30 s.
constexpr float kPredictionStep = 1.0f / 30;
/// Achievement steps for perfect boards stop after this count.
constexpr int32_t kPerfectBoardAchievementCap = 100;
const std::string kPerfectBoardAchievement = "achievement_perfect_boards";

// Reads through SaveStore but writes through User. Without a User the raised count is still
// returned, but nothing is stored.
int32_t AddToStored(std::string_view key, int32_t amount) {
    int32_t count = 0;
    SaveStore::Get(key, count);
    count += amount;
    if (User* user = User::Instance().Get()) user->SetSetting(key, count);
    return count;
}

void UpdateUiValues() {
    if (UI* ui = UI::Instance().Get()) ui->UpdateValues();
}
}  // namespace

// An elapsed jump time multiplied by this ratio reaches the arc's last key just as the jump
// duration ends: a last key at 2 with a duration of 4 gives 0.5. An arc without keys gives 0. The
// duration must not be zero.
float VrokController::SkyCoinJumpTimeScale() const {
    const float lastKey = m_SkyCoinsJumpArc.Length() > 0 ? m_SkyCoinsJumpArc.Keys().back().time : 0;
    return lastKey / m_SkyCoinsJumpDuration;
}

// Starts the board pickup and then the extras granted by the outfit powers. A board given at the
// start of a run (isStart) does not count towards the mission for using skateboards.
void VrokController::SetSkateboard(bool isStart) {
    // The power's start message puts the player on the board.
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        // The handler is kept so that LooseSkateboard can stop its cooldown when the board is
        // lost.
        m_SkateboardPickupHandler = pickups->OnPickup({}, "Pickup_Skateboard", false);
    }
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    if (PickupManager* pickups = PickupManager::Instance().Get(); pickups && powers) {
        using Board = OutfitPowerManager::eSkateboardPower;
        // The three checks are independent, so one board can bring several extra pickups at once.
        if (powers->SkateboardPowerActive(Board::Magnet)) pickups->OnPickup({}, "Pickup_MagnetSkateboard", true);
        if (powers->SkateboardPowerActive(Board::Invincibility)) {
            pickups->OnPickup({}, "Pickup_InvincibilitySkateboard", true);
        }
        if (powers->SkateboardPowerActive(Board::CoinMultiplier)) {
            pickups->OnPickup({}, "Pickup_CoinMultiplierSkateboard", true);
        }
    }
    const bool speedBoost = powers && powers->SkateboardPowerActive(OutfitPowerManager::eSkateboardPower::SpeedBoost);
    if (speedBoost) {
        // The camera name is remembered even when a coin jump holds the camera.
        // PickupCallback_CoinJump(false) then switches to it if the player is running.
        m_CameraFollow = "FollowSpeed";
        if (!m_CoinJumpState) SetCameraState(m_CameraFollow, true);
        SpeedParticles(true);
    }
    if (!isStart) {
        if (MissionManager* missions = MissionManager::Instance().Get())
            missions->IncrementMissionScore(Mission::EObjectiveType::k_useSkateboards, 1);
    }
}

// Handles a request for a board. In the tutorial with no board power running, the state checks are
// skipped and no board is taken from the stock. Otherwise the player must be running, on the
// skateboard track state or in the boss state, without a board, a wingsuit or a running board
// power.
void VrokController::SetSkateboardCallback() {
    const PickupManager* pickups = PickupManager::Instance().Get();
    const bool boardPowerRuns = pickups && pickups->Skateboard();
    if (m_TutorialState && !boardPowerRuns) {
        // The tutorial gives a board for free.
    } else {
        const bool riding = m_State == State::Running || m_State == State::Skateboard || m_State == State::Boss;
        if (!riding || m_SkateboardState || m_AnimationPrefix == Prefix::Wingsuit || boardPowerRuns) return;
    }
    if (m_TutorialState) {
        SetSkateboard(false);
        return;
    }
    UI* ui = UI::Instance().Get();
    // UseSkateboard has to succeed before the board starts. A missing UI is treated like an empty
    // stock and leads to the HUD notice.
    if (ui && ui->UseSkateboard()) {
        SetSkateboard(false);
    } else {
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->ShowNoSkateboards();
    }
}

// Moves the player on to or off the board. The transition flag selects the audible, animated
// change when mounting and the particle effect when dismounting.
void VrokController::SkateboardState(bool on, bool transition) {
    // The flag is set before the wingsuit check because SetBoostState reads it when a boost ends,
    // to choose between the board and on-foot animations. In the wingsuit nothing else changes
    // here.
    m_SkateboardState = on;
    if (m_AnimationPrefix == Prefix::Wingsuit) return;
    if (on) {
        // Only a real change of animation set starts the board mission and stops the chase, so a
        // repeated call while already on the board does not start the mission again.
        if (m_AnimationPrefix != Prefix::Board) {
            if (transition) {
                m_AudioSkateboardChange.PlayClip(1);
                if (m_AnimationPrefix == Prefix::OnFoot) {
                    PlayClipNamed("Transition_OnFootToBoard", false);
                    AnimationPrefix(Prefix::Board);
                    PlayAnimationQueued("Cycle");
                } else {
                    AnimationPrefix(Prefix::Board);
                    PlayAnimation("Cycle");
                }
            } else {
                AnimationPrefix(Prefix::Board);
                PlayAnimationInstant("Cycle");
            }
            if (MissionManager* missions = MissionManager::Instance().Get()) missions->StartSkateboard();
            StopMorgwenChase();
        }
        // Each board begins as perfect. LooseSkateboard clears this before the board ends, which
        // keeps a lost board out of the perfect count below.
        m_PerfectSkateboard = true;
        return;
    }
    TeleportActive(false);
    // In this state the player has no board to stand on any more but is not on foot either, so he
    // goes on sliding and ducked.
    if (m_State == State::Skateboard) {
        AnimationPrefix(Prefix::Sliding);
        PlayAnimation("Cycle");
        DuckingState(true);
    } else {
        if (m_AnimationPrefix != Prefix::OnFoot) {
            AnimationPrefix(Prefix::OnFoot);
            PlayAnimation("Cycle");
        }
        m_DuckingState = false;
    }
    if (transition) {
        if (engine::ParticleSystem* effect = m_SkateboardEffect.Get()) effect->Play();
    }
    if (MissionManager* missions = MissionManager::Instance().Get())
        missions->IncrementMissionScore(Mission::EObjectiveType::k_skateboardNoCrash, 1);
    // AddToStored runs only for a perfect board and returns the new total. The 100th perfect board
    // still advances the achievement, while the 101st is stored without advancing it.
    if (m_PerfectSkateboard && AddToStored("Stat_SkateboardsPerfect", 1) <= kPerfectBoardAchievementCap) {
        GooglePlay::IncrementAchievement(kPerfectBoardAchievement, 1);
    }
    m_SkateboardPickupHandler.reset();
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const bool speedBoost = powers && powers->SkateboardPowerActive(OutfitPowerManager::eSkateboardPower::SpeedBoost);
    if (speedBoost) {
        // Undoes the speed camera and particles set by SetSkateboard. During a coin jump only the
        // remembered name changes, and the jump's end applies it.
        m_CameraFollow = "Follow";
        if (!m_CoinJumpState) SetCameraState(m_CameraFollow, true);
        SpeedParticles(false);
    }
}

// Ends the board early. With true the pickup's cooldown is stopped; with false the board mission
// is cancelled.
void VrokController::LooseSkateboard(bool state) {
    if (state) {
        // This has to come before the handler is released further down.
        if (m_SkateboardPickupHandler) m_SkateboardPickupHandler->StopCooldown();
    } else {
        if (MissionManager* missions = MissionManager::Instance().Get()) missions->CancelSkateboard();
    }
    // Must be cleared before the board ends, since SkateboardState(false) reads it to decide
    // whether the board counts as perfect.
    m_PerfectSkateboard = false;
    // The manager sends "PickupCallback_Skateboard"(false) on its next update. A scene without one ends the board
    // here.
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        pickups->EndPickup(ePickups::Skateboard, true);
    } else if (m_SkateboardState) {
        SkateboardState(false, true);
    }
    m_SkateboardPickupHandler.reset();
    GrindStateEnd(true);
}

void VrokController::PauseSkateboard(bool paused) {
    if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->PausePickup(ePickups::Skateboard, paused);
}

// Enters or leaves a boost, switching camera, animation set, visible model layer and paused
// pickups together. Passing None is the landing path, which returns to the board or to the feet.
void VrokController::SetBoostState(eBoostState state) {
    m_BoostState = state;
    StopMorgwenChase();
    const bool boosting = state != eBoostState::None;
    if (boosting) {
        // These are the general boost values. PickupCallback_BoostStart replaces all three right
        // after this method returns.
        if (state == eBoostState::StartBoost) {
            m_StartBoost_TargetVelocity = m_BoostStartVelocity;
            m_StartBoost_CurrentAcceleration = m_AccelerationBoost;
            m_StartBoost_CurrentDecceleration = m_DecelerationBoost;
        }
        SetCameraState("FollowBoost", true);
        // A boost takes over from a coin jump in progress. If PickupCallback_CoinJump(false)
        // arrives during the boost, it leaves the boost camera alone.
        m_CoinJumpState = false;
        m_CameraDrag = false;
    } else if (m_State == State::Running || m_State == State::Boss) {
        SetCameraState(m_CameraFollow, true);
    }
    ClearControlStates();
    m_SlammingState = false;
    m_JumpVelocity = m_GravityScale;
    m_Boost_StartHeight = m_VrokTransform ? m_VrokTransform->GetLocalPosition().y : m_VrokPos.y;
    constexpr uint32_t kVrokLayer = 1u << static_cast<int>(GameController::GameLayers::Vrok);
    constexpr uint32_t kWingsuitLayer = 1u << static_cast<int>(GameController::GameLayers::Wingsuit);
    engine::Camera* mainCamera = nullptr;
    if (UI* ui = UI::Instance().Get()) {
        if (engine::SceneObject* cameraObject = ui->GetMainCameraGO()) {
            mainCamera = cameraObject->GetComponent<engine::Camera>().Get();
        }
    }
    // Both player layers are cleared first, then one is added back below: the wingsuit layer while
    // boosting, otherwise the Vrok layer. With layers numbered 8 and 9, for instance, the cleared
    // bits would be 0x300. All other bits of the mask survive.
    if (mainCamera) mainCamera->SetCullingMask(mainCamera->GetCullingMask() & ~(kVrokLayer | kWingsuitLayer));
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        // Board and double jump are paused for the length of the boost, and the same two calls
        // resume them when boosting is false.
        pickups->PausePickup(ePickups::Skateboard, boosting);
        pickups->PausePickup(ePickups::DoubleJump, boosting);
    }
    if (boosting) {
        AnimationPrefix(Prefix::Wingsuit);
        StopAnimation();
        // A player already in a sky-coin jump, or above the sky-coin height, is in the air, so the
        // take-off clip is skipped and the flight cycle starts at once.
        if (m_SkyCoinJumpState || m_Boost_StartHeight > m_SkyCoins_Height) {
            PlayAnimationInstant("Cycle");
        } else {
            PlayAnimationInstant("TakeOff");
            PlayAnimationQueued("Cycle");
        }
        if (mainCamera) mainCamera->SetCullingMask(mainCamera->GetCullingMask() | kWingsuitLayer);
    } else {
        if (mainCamera) mainCamera->SetCullingMask(mainCamera->GetCullingMask() | kVrokLayer);
        // The board may have begun or ended during the flight, when SkateboardState changed only
        // its flag, so the animation set is chosen afresh from that flag.
        AnimationPrefix(m_SkateboardState ? Prefix::Board : Prefix::OnFoot);
        PlayAnimation("JumpDescending");
        m_SkyCoinJumpState = false;
    }
    m_Boost_JumpTimer = 0;
}

// Repeated messages are dropped. A second "off" would otherwise count the same board twice for the
// mission and the stored statistic.
void VrokController::PickupCallback_Skateboard(bool on) {
    if (on != m_SkateboardState) SkateboardState(on, true);
}

void VrokController::PickupCallback_BoostStart(bool on) {
    // A rocket may have replaced the start boost. The late end of the start boost must then not
    // reset the state to None or take the wingsuit away from the rocket.
    if (!on && m_BoostState == eBoostState::RocketBoost) return;
    PauseGrinding(on);
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->WingSuit(on);
    SetBoostState(on ? eBoostState::StartBoost : eBoostState::None);
    // These lines must follow SetBoostState, which writes the same three fields when the start
    // boost begins.
    m_StartBoost_TargetVelocity = m_BoostStartPeakVelocity;
    m_StartBoost_CurrentAcceleration = m_BoostStartAcceleration;
    m_StartBoost_CurrentDecceleration = m_BoostStartDeceleration;
    ExtensionMethods::InvokeBK(*this, "StartSkyCoinsParticles", kParticleDelay, on);
    if (!on) Wispcat::Log(fmt::format("[StartBoost]  Ended at: {0} (Unscaled)", m_DistanceUnscaled));
}

void VrokController::PickupCallback_Rocket(bool on) {
    PauseGrinding(on);
    TeleportActive(false);
    // The speed particles stop both when the rocket starts and when it ends. After the end they
    // return with a delay, and only for a player still on a speed-boost board.
    if (engine::ParticleSystem* speed = m_SpeedEmitter.Get()) speed->Stop();
    ExtensionMethods::InvokeBK(*this, "StartSkyCoinsParticles", kParticleDelay, on);
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const bool speedBoost = powers && powers->SkateboardPowerActive(OutfitPowerManager::eSkateboardPower::SpeedBoost);
    if (!on && m_SkateboardState && speedBoost)
        ExtensionMethods::InvokeBK(*this, "SpeedParticles", kParticleDelay, true);
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->WingSuit(on);
    SetBoostState(on ? eBoostState::RocketBoost : eBoostState::None);
    // Cleared only after SetBoostState, which reads the flag to decide whether to play the
    // take-off clip.
    m_SkyCoinJumpState = false;
}

// Starts or ends a coin jump. The vertical velocity is reset in both cases, so neither the climb
// nor the fall inherits speed from an earlier jump.
void VrokController::PickupCallback_CoinJump(bool on) {
    ClearControlStates();
    m_JumpVelocity = m_GravityScale;
    StopMorgwenChase();
    m_CoinJumpState = on;
    m_CameraDrag = false;
    if (on) {
        m_BufferedDucking = false;
        m_SlammingState = false;
        m_CameraDrag = true;
        m_CoinJumpStartY = m_VrokPos.y;
        const PickupManager* pickups = PickupManager::Instance().Get();
        const auto handler = pickups ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        // The jump is measured from one unit below the collected pickup, so a pickup at height 3
        // gives a start of 2. If its handler or object is gone, the player's own height set above
        // stays in use.
        if (const PickupBase* collected = handler ? handler->ParentObject().Get() : nullptr) {
            m_CoinJumpStartY = collected->GetTransform().GetPosition().y - 1;
        }
        PlayAnimation("JumpAscending");
        SetCameraState("CoinJump", true);
        return;
    }
    // During a boost the camera belongs to SetBoostState, so the end of the coin jump must not
    // change it.
    if (m_BoostState != eBoostState::None) return;
    if (m_State == State::Skateboard) {
        SetCameraState("FollowSkateboard", !m_SlammingState);
    } else if (m_State == State::Running) {
        SetCameraState(m_CameraFollow, !m_SlammingState);
    }
}

void VrokController::PickupCallback_ScoreMultiplier(bool on) {
    m_scoreMultiplierPickupActive = on;
    ShowScoreMultiplier();
}

// The boots replace only the on-foot animations, and ending them undoes only the boots. A player
// on a board or in the wingsuit keeps the current set either way.
void VrokController::PickupCallback_DoubleJump(bool on) {
    if (on && m_AnimationPrefix == Prefix::OnFoot) {
        AnimationPrefix(Prefix::SpringBoots);
        PlayAnimation("Cycle");
    } else if (!on && m_AnimationPrefix == Prefix::SpringBoots) {
        AnimationPrefix(Prefix::OnFoot);
        PlayAnimation("Cycle");
    }
}

void VrokController::PickupCollect_Skateboard() {
    AddToStored("Boost_Skateboard", 1);
    UpdateUiValues();
}

void VrokController::PickupCollect_Gem() {
    AddToStored("Currency_Gems", 1);
    UpdateUiValues();
}

// Raises the UI's token count without touching the stored total, which AddTokens writes.
void VrokController::PickupCollect_Token() {
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get()) hunt->TokenCollected();
    if (UI* ui = UI::Instance().Get()) ++ui->m_Tokens;
}

void VrokController::PickupCollect_LetterPickup() {
    if (LetterPickupManager* letters = LetterPickupManager::Instance().Get()) letters->LetterCollected();
}

// Tokens are stored per character: a current name of "Ada" gives the key "Tokens_Ada". The unlock
// check comes after the new total is written.
void VrokController::AddTokens(int32_t count, bool checkForUnlocks) {
    CharacterManager* characters = CharacterManager::Instance().Get();
    const std::string character(CharacterManager::CurrentName());
    AddToStored(fmt::format("Tokens_{0}", character), count);
    if (checkForUnlocks && characters) characters->CheckForTokenUnlocks();
}

// Simulates a constant speed change in fixed steps and returns the distance and time it takes.
// Going from 10 to 13 with acceleration 2 and a timestep of 0.5, two steps at speeds 11 and 12
// cover 11.5 in 1 second. The last 0.5 seconds at 13 add 6.5, for 18 in 1.5 seconds. The
// acceleration is a magnitude, also when slowing down.
void VrokController::CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity, float acceleration,
                                                       float timestep, float& distanceTaken, float& timeTaken) {
    if (acceleration < 0) {
        throw std::invalid_argument(
            "Expected acceleration to always be positive, even if TargetVelocity is less than start velocity.");
    }
    distanceTaken = 0;
    timeTaken = 0;
    if (startVelocity == targetVelocity) return;
    float velocity = startVelocity;
    const float step = acceleration * timestep;
    // A step that changes no speed would never reach the target: the remainder below covers the whole change.
    if (step <= 0) {
    } else if (targetVelocity > startVelocity) {
        // The loop stops as soon as another full step would reach or pass the target, which leaves
        // at most one step for the remainder.
        while (targetVelocity > velocity + step) {
            timeTaken += timestep;
            velocity += step;
            distanceTaken += velocity * timestep;
        }
    } else {
        while (targetVelocity < velocity - step) {
            timeTaken += timestep;
            velocity -= step;
            distanceTaken += velocity * timestep;
        }
    }
    // The remaining change is charged at the target speed. This makes the total time exact even
    // when the change is no multiple of the step.
    const float remainder = std::fabs(targetVelocity - velocity) / acceleration;
    timeTaken += remainder;
    distanceTaken += remainder * targetVelocity;
}

// Predicts the start boost in three phases: from the current speed to the peak, from the peak down
// to the base speed, and then at base speed until the time runs out.
void VrokController::CalculateStartBoostDistances(float totalStartBoostTime, float& length) {
    float toPeak = 0;
    float toPeakTime = 0;
    float toBase = 0;
    float toBaseTime = 0;
    CalculateDistanceToTargetVelocity(m_DrivingVelocity, m_BoostStartPeakVelocity, m_BoostStartAcceleration,
                                      kPredictionStep, toPeak, toPeakTime);
    CalculateDistanceToTargetVelocity(m_BoostStartPeakVelocity, m_BoostStartBaseVelocity, m_BoostStartDeceleration,
                                      kPredictionStep, toBase, toBaseTime);
    // With 10 seconds in total, 2 to the peak and 3 down to base, 5 seconds remain at base speed.
    // The total must cover both ramps, or this term turns negative.
    const float held = (totalStartBoostTime - toPeakTime - toBaseTime) * m_BoostStartBaseVelocity;
    length = toPeak + toBase + held;
    Wispcat::Log(fmt::format("[StartBoost] StartBoost Total Distance atPeak {:.2f} atBase: {:.2f} atEnd: {:.2f}",
                             m_DistanceUnscaled + toPeak, m_DistanceUnscaled + toPeak + toBase,
                             m_DistanceUnscaled + length));
}

// Predicts the stretch for sky coins during a rocket boost. The start is an absolute position in
// unscaled run distance, while the length is relative to it.
void VrokController::CalculateSkyCoinDistances(float skyCoinTotalTime, float bufferStartTime, float& distanceStart,
                                               float& length) {
    float distance = 0;
    float time = 0;
    // The rate depends on direction, since the player may already be faster than the rocket speed.
    const float rate = m_DrivingVelocity < m_RocketBoostSpeed ? m_AccelerationBoost : m_DecelerationBoost;
    CalculateDistanceToTargetVelocity(m_DrivingVelocity, m_RocketBoostSpeed, rate, kPredictionStep, distance, time);
    // Coins must wait for the intro even if the speed is reached sooner. A ramp of 1 second with
    // an intro of 2.5 adds 1.5 seconds at rocket speed.
    if (m_BoostIntroTime > time) {
        distance += m_RocketBoostSpeed * (m_BoostIntroTime - time);
        time = m_BoostIntroTime;
    }
    distanceStart = m_DistanceUnscaled + distance + m_RocketBoostSpeed * bufferStartTime;
    // Ramp or intro and the buffer come off the total: 10 seconds less 2.5 and 0.5 leave 7 seconds
    // of coins at rocket speed.
    length = m_RocketBoostSpeed * (skyCoinTotalTime - time - bufferStartTime);
}

}  // namespace game
