/*
 * Moves the player by state: through the half-pipe, along a scripted curve, or over the lane with
 * jumps, ducks, slams and boosts. UpdateMotion picks the branch; UpdateMainMotion gets a wanted
 * height from UpdateHeightSource, sweeps a sphere down for a floor and passes the height to the
 * grounded or the airborne step, which settle landing, animation and sound. The jump and duck
 * inputs do not move the player but set flags and m_JumpVelocity for the next update to read.
 * Outside a slam, m_JumpVelocity equal to m_GravityScale (G below) means no vertical motion, more
 * means rising and less means falling.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "meta/missions/MissionManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/input/InputController.h"
#include "run/player/VrokController.h"
#include "ui/manager/UI.h"

namespace game {

using Prefix = VrokController::eAnimationPrefix;
using State = VrokController::eState;

namespace {
/// Metres: a height at or below this stands on the lane plane.
constexpr float kLanePlaneSnap = 0.001f;
/// Metres: the lane frame jumped when the root is this far from the lane.
constexpr float kLaneFrameJump = 1;
/// Metres: the shortest floor sweep above the feet.
constexpr float kMinFloorSweep = 1.1f;
/// Metres the floor sweep reaches below the feet.
constexpr float kFloorReachBelowFeet = 0.02f;
/// Of the way toward the height that the camera moves per second.
constexpr float kCameraFollowRate = 10;
/// Per second: how fast the pitch blends from the old target to the new one.
constexpr float kPitchBlendRate = 4;
/// Seconds before its end at which a duck plays "Cycle".
constexpr float kDuckEndLead = 0.05f;
/// Degrees of model yaw per unit of tilt difference in the half-pipe.
constexpr float kPipeYawPerTilt = 50;
/// Initial capacity of a predicted arc.
constexpr size_t kArcCapacity = 60;

bool NearlyZero(float angle) {
    return engine::Mathf::Approximately(angle, 0);
}
}  // namespace

// Corrects by one turn at most, so the result lies in -180 to 180 for inputs from -540 to 540.
// Euler angles of 350 become -10, which lets a blend to 10 cross 20 degrees instead of 340.
float VrokController::WrapAngle(float angle) {
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

// The scale is the inverse of the duration in seconds: 2 finishes in half a second. A falling
// range is handled by swapping the ends and mirroring the fraction: from 10 to 4 at a quarter of
// the way gives Lerp(4, 10, 0.75) = 8.5.
float VrokController::TimeLerp(float min, float max, float startTime, float scale) {
    const float f = (engine::Time::RealtimeSinceStartup() - startTime) * scale;
    if (f >= 1) return max;
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    return engine::Mathf::Lerp(low, high, min > max ? 1 - f : f);
}

// The board's jump power counts just while m_SkateboardState is set, whereas the pickup counts on
// foot too. A manager that does not exist counts as no power.
bool VrokController::HasHighJumpPower() const {
    const PickupManager* pickups = PickupManager::Instance().Get();
    const bool doubleJump = pickups && pickups->DoubleJump();
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const bool boardJump = powers && powers->SkateboardPowerActive(OutfitPowerManager::eSkateboardPower::JumpHeight);
    return doubleJump || (m_SkateboardState && boardJump);
}

void VrokController::UpdateMotion() {
    const float dt = engine::Time::Delta();
    switch (m_State) {
        case State::Skateboard: {
            const float inputTilt = m_InputController ? m_InputController->m_Tilt : 0;
            const float steer = engine::Mathf::Clamp(inputTilt * 2, -m_PipeTiltMax, m_PipeTiltMax);
            m_tInputTilt = steer;
            // The yaw comes from the gap still to be closed, so it must be taken before m_Tilt
            // moves toward the steer value. With tilt 0.2 and steer 0.6 it is -0.4 * 50 + 180 =
            // 160 degrees; once the tilt has caught up, it rests at 180.
            if (m_SkateboardState) m_PipeRotation = (m_Tilt - steer) * kPipeYawPerTilt + 180;
            const float limit = m_SkateboardState ? m_PipeTiltMax : m_PipeTiltSlideMax;
            m_Tilt = engine::Mathf::Clamp(engine::Mathf::Lerp(m_Tilt, steer, m_PipeTiltSpeed), -limit, limit);
            PipeCurve(m_Tilt, m_VrokPos, m_VrokRot);
            if (m_AnimationPrefix == Prefix::Sliding) {
                m_PipeRotation = std::fmod(m_PipeRotation + m_PipeRotationSpeed * dt, 360.0f);
            }
            if (engine::Transform* animation = m_VrokAnimationTransform.Get()) {
                animation->SetLocalRotation(engine::Quaternions::Euler(0, m_PipeRotation, 0));
            }
            break;
        }
        case State::SkateboardEnd:
            // The exit time shrinks with speed: at twice m_MinVelocity the cooldown runs out in
            // half the time. The cooldown is also the blend factor below, so the tilt goes from
            // m_TiltPos at 1 to the middle of the pipe at 0.
            m_SkateboardCooldown -= dt * m_DrivingVelocity / m_MinVelocity;
            if (m_SkateboardCooldown <= 0) {
                SetState(State::Running);
            } else {
                m_Tilt = engine::Mathf::Lerp(0, m_TiltPos, m_SkateboardCooldown);
                PipeCurve(m_Tilt, m_VrokPos, m_VrokRot);
                if (m_AnimationPrefix == Prefix::Sliding) {
                    const float yaw = engine::Mathf::Lerp(180, m_PipeRotation, m_SkateboardCooldown);
                    if (engine::Transform* animation = m_VrokAnimationTransform.Get()) {
                        animation->SetLocalRotation(engine::Quaternions::Euler(0, yaw, 0));
                    }
                }
            }
            break;
        case State::Animation: {
            m_AnimationTime += dt;
            if (m_AnimationTime >= m_CurrentAnimationTime) {
                m_AnimationTime = m_CurrentAnimationTime;
                // The callback is moved out and the field emptied before the call, because the
                // callback may start another curve and store a new callback. Emptying the field
                // afterwards would wipe that new one.
                if (BasicCallback callback = std::move(m_CurrentAnimatinoCallback)) {
                    m_CurrentAnimatinoCallback = nullptr;
                    callback();
                }
                break;
            }
            // Below 1 here, since the branch above has taken the finished case. That branch also
            // catches a length of 0, so this never divides by zero.
            const float elapsed = m_AnimationTime / m_CurrentAnimationTime;
            // The forward speed fades from m_CurrentVelocity to 0 over the curve, and the offset
            // sums it up per frame toward negative z while the curve alone sets the height.
            m_AnimationPosOffset -= engine::Mathf::Lerp(m_CurrentVelocity, 0, elapsed) * dt;
            m_VrokRot = engine::Quaternions::kIdentity;
            m_VrokPos = glm::vec3(0, m_CurrentAnimationCurve.Evaluate(elapsed), m_AnimationPosOffset);
            break;
        }
        case State::Running:
        case State::SkateboardStart:
        case State::Tricks:
        case State::Boss:
            UpdateMainMotion();
            break;
        default:
            break;
    }
    if (!m_Teleporting) {
        if (engine::SceneObject* shadow = m_BobShadow.Get()) shadow->SetActive(m_OnGround);
    }
    UpdateCameraHeight(m_VrokPos.y);
    UpdatePositions();
}

// The order matters: the height source proposes a height, the lane frame corrects it, the floor
// sweep starts from the corrected value, and the chosen step may still raise it. It is written to
// m_VrokPos at the very end.
void VrokController::UpdateMainMotion() {
    const float dt = engine::Time::Delta();
    if (m_DuckingState) UpdateDucking();
    // The position is read back from the transform, so a height put only into m_VrokPos between
    // updates would be lost here.
    if (engine::Transform* vrok = m_VrokTransform.Get()) m_VrokPos = vrok->GetLocalPosition();
    m_VrokRot = engine::Quaternions::kIdentity;
    float height = UpdateHeightSource(m_VrokPos.y);

    if (engine::Transform* root = m_VrokTransformRoot.Get()) {
        const glm::vec3 rootPosition = root->GetPosition();
        // A gap this large means that the lane was moved under the player rather than run along.
        // Adding the vertical difference keeps the player's world height when the lane's own
        // height changes.
        if (glm::distance(rootPosition, m_InterpolatedLanePosition) > kLaneFrameJump) {
            height += rootPosition.y - m_InterpolatedLanePosition.y;
        }
    }
    // Snapping to exactly 0 is what makes the equality test below reliable: a player on the bare
    // lane plane counts as grounded even when the sweep finds no collider.
    if (height <= kLanePlaneSnap) height = 0;

    // The floor sweep starts a sweep length above the feet. It is shortened by the sphere's radius so that the
    // sphere's lowest point stops kFloorReachBelowFeet below the feet, not a radius further down.
    const float nowY = m_VrokCollisionTransform ? m_VrokCollisionTransform->GetPosition().y : m_OldCollisionTransform.y;
    m_tDistance = std::fabs(nowY - m_OldCollisionTransform.y);
    const float travel = m_DebugAdvance ? kMinFloorSweep : std::max(kMinFloorSweep, m_DrivingVelocity * dt);
    // Fast frames and vertical shifts of the collision transform lengthen the sweep, so it begins
    // higher above the feet. With radius 0.3, travel 1.1 and no shift the length is 1.7 and the
    // cast 1.42; the centre stops 0.28 above the feet and the sphere's lowest point 0.02 below
    // them.
    m_tRayLength = travel + 2 * m_WalkableSphereRadius + m_tDistance;
    m_RaycastOffset1 = {m_InterpolatedLanePosition.x, m_InterpolatedLanePosition.y + height + m_tRayLength,
                        m_InterpolatedLanePosition.z};
    engine::PhysicsWorld::Get().SphereCastAll(m_RaycastOffset1, m_WalkableSphereRadius, glm::vec3(0, -1, 0),
                                              m_tRayLength + kFloorReachBelowFeet - m_WalkableSphereRadius,
                                              m_RaycastHitList, kFloorMask);

    if (!m_RaycastHitList.empty() || height == 0) {
        UpdateGroundedStep(height);
    } else {
        UpdateAirborneStep(height);
    }
    if (m_State == State::SkateboardStart) {
        m_SkateboardCooldown -= dt;
        if (m_SkateboardCooldown <= 0) SetState(State::Skateboard);
    }
    if (m_VrokRotDestinationTime > 0) {
        // The timer runs from 1 down to 0, a quarter of a second at this rate, and the blend uses
        // its complement: at 0.25 left the pitch is three quarters of the way to the new target.
        m_VrokRotDestinationTime -= kPitchBlendRate * dt;
        const float pitch =
            engine::Mathf::Lerp(m_VrokRotDestinationOld, m_VrokRotDestinationNew, 1 - m_VrokRotDestinationTime);
        m_VrokRot = engine::Quaternions::Euler(pitch, 0, 0);
    }
    m_VrokPos.y = height;
}

// The sources exclude each other, in this order: boost, coin jump, gravity. While either of the
// first two is active, ApplyGravity does not run and m_JumpVelocity is left as it is.
float VrokController::UpdateHeightSource(float height) {
    const float dt = engine::Time::Delta();
    if (m_BoostState != eBoostState::None) {
        if (m_Boost_JumpTimer < m_BoostIntroTime) {
            // Capping the timer makes the last intro frame evaluate the curve at exactly 1, so the
            // intro does not stop short of its end value on an uneven frame time.
            m_Boost_JumpTimer = std::min(m_BoostIntroTime, m_Boost_JumpTimer + dt);
            return m_Boost_StartHeight + m_SkyCoins_Curve.Evaluate(m_Boost_JumpTimer / m_BoostIntroTime) *
                                             (m_SkyCoins_Height - m_Boost_StartHeight);
        }
        // A sky jump is an arc on top of the cruising height. Without one, the height read from
        // the transform is simply held.
        if (m_SkyCoinJumpState) {
            height = m_SkyCoins_Height +
                     m_SkyCoinsJumpArc.Evaluate(m_SkyCoinJumpTimer * SkyCoinJumpTimeScale()) * m_SkyCoinsJumpHeight;
            m_SkyCoinJumpTimer += dt;
            if (m_SkyCoinJumpTimer >= m_SkyCoinsJumpDuration) m_SkyCoinJumpState = false;
        }
        return height;
    }
    if (m_CoinJumpState) {
        const PickupManager* pickups = PickupManager::Instance().Get();
        const auto handler = pickups ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        // Without a running handler there is no arc to follow, so the height stays put. The
        // duration test also guards the divisions below.
        if (!handler || handler->Duration() <= 0) return height;
        const float duration = handler->Duration();
        const float elapsed = duration - handler->TimeLeft();
        const float arc = m_CoinJumpStartY + m_CoinJumpArc.Evaluate(elapsed / duration) * m_CoinJumpHeight;
        // The first tenth of the power blends into the arc.
        return engine::Mathf::Lerp(height, arc, std::min(1.0f, elapsed / (duration * 0.1f)));
    }
    return ApplyGravity(height);
}

// Adds the upward speed, then takes off a constant fall of G, so the net speed is m_JumpVelocity
// minus G. Drag wears the upward speed down over time, which turns a rise into a fall.
float VrokController::ApplyGravity(float height) {
    const float dt = engine::Time::Delta();
    const float g = m_GravityScale;
    height += m_JumpVelocity * dt;
    if (m_SlammingState) {
        // The upward speed stays G: with the fall below, the player drops at G at once, never faster.
        height -= g * dt;
        m_DoubleJumpTimer = 0;
    } else if (HasHighJumpPower()) {
        // The hang at the top of a high jump: once the speed has dropped to G it is held there, so
        // lift and fall cancel and the player hovers until m_DoubleJumpTimer runs out. Drag then
        // takes over again.
        if (m_JumpVelocity <= g && m_DoubleJumpTimer > 0) {
            m_JumpVelocity = g;
            m_DoubleJumpTimer -= dt;
        } else {
            m_JumpVelocity -= g * m_Drag * dt;
        }
        if (m_TunnelView) height = std::min(height, m_TunnleHeight);
    } else {
        m_JumpVelocity -= g * m_Drag * dt;
    }
    height -= g * dt;
    if (m_WallGrindState) {
        // The wall sets the height outright, so the speed is only kept from sinking below G.
        // Leaving the wall then starts from rest, not from a fall built up while grinding.
        m_JumpVelocity = std::max(m_JumpVelocity, g);
        height = m_WallGrindHeight + m_WallrightHeightOffset;
        m_GrindTime += dt;
        m_GrindDistance += m_DrivingVelocity * dt;
        GrindEffect(true);
    }
    // With the upward speed held at 0 or more, a normal fall is never faster than G.
    if (m_JumpVelocity < 0) m_JumpVelocity = 0;
    return height;
}

void VrokController::SetPitchTarget(float degrees) {
    // The airborne step asks for 0 on every frame; returning here keeps those repeats from
    // restarting the blend.
    if (degrees == m_VrokRotDestinationNew) return;
    m_VrokRotDestinationOld = WrapAngle(m_VrokRotDestinationNew);
    m_VrokRotDestinationNew = WrapAngle(degrees);
    m_VrokRotDestinationTime = 1;
}

// Takes the nearest floor, lifts the player onto it if the feet are below it, and settles the
// landing unless the player is still rising. With no usable hit, the lane plane at offset 0 serves
// as the floor.
void VrokController::UpdateGroundedStep(float& height) {
    const float g = m_GravityScale;
    const engine::RaycastHit* nearest = nullptr;
    for (const engine::RaycastHit& hit : m_RaycastHitList) {
        // Hits at distance 0 are passed over, so their contact point never sets the floor height.
        if (hit.distance > 0 && (!nearest || hit.distance < nearest->distance)) nearest = &hit;
    }
    engine::Collider* floor = nearest ? nearest->collider.Get() : nullptr;
    m_tFloorHit = floor != nullptr;
    if (floor) {
        m_RaycastHit = *nearest;
        m_tFloorOffset = nearest->point.y - m_InterpolatedLanePosition.y;
    } else {
        m_tFloorOffset = 0;
        SetPitchTarget(0);
    }
    if (floor && m_AnimationPrefix == Prefix::Board && !floor->GetSceneObject().CompareTag("ObstacleGrindRail")) {
        float angle = engine::Quaternions::ToEuler(floor->GetTransform().GetLocalRotation()).x;
        // The angle is wrapped for the test, so a flat floor reported as a hair under 360 degrees
        // also gives a target of exactly 0.
        if (NearlyZero(WrapAngle(angle))) angle = 0;
        SetPitchTarget(angle);
    }
    if (floor && floor->GetSceneObject().GetLayer() != static_cast<int>(GameController::GameLayers::Track)) {
        AddTouched(*floor);
    }
    if (m_tFloorOffset > height) {
        if (m_JumpVelocity > g) {
            // Gives back the drag that ApplyGravity took this frame. A jump begun on a rising
            // floor thus keeps its full force until the player has left the ground.
            if (m_OnGround && floor) m_JumpVelocity += g * m_Drag * engine::Time::Delta();
        } else {
            m_JumpVelocity = g;
        }
        height = m_tFloorOffset;
    }
    // Still rising: the floor may have lifted the player, but this is no landing. m_OnGround keeps
    // its value, so a take-off stays grounded until the sweep loses the floor.
    if (m_JumpVelocity > g) return;
    // Must run before Land, which clears m_SlammingState and starts the duck. In the other order
    // the family change would no longer see the slam and would play its transition over the duck
    // clip.
    UpdateFloorFamily(floor);
    if (!m_OnGround) Land(floor);
    // Drag has just pulled the speed a little below G. Standing needs exactly G, or the player
    // would sink on the next frame.
    if (m_JumpVelocity <= g) m_JumpVelocity = g;
    m_OnGround = true;
}

// Matches the animation family to the floor: on a rail OnFoot becomes RailOnFoot and Board becomes
// Grind, and off the rail they change back. A null floor counts as no rail, and other families are
// left alone. During a slam the family changes without a clip, so the slam animation goes on.
void VrokController::UpdateFloorFamily(engine::Collider* floor) {
    if (floor && floor->GetSceneObject().CompareTag("ObstacleGrindRail")) {
        switch (m_AnimationPrefix) {
            case Prefix::OnFoot:
                AnimationPrefix(Prefix::RailOnFoot);
                if (!m_SlammingState) PlayAnimation("Cycle");
                break;
            case Prefix::Grind:
                GrindOnRail();
                break;
            case Prefix::Board:
                AnimationPrefix(Prefix::Grind);
                if (!m_SlammingState) {
                    PlayClipNamed("Transition_BoardToGrind", true);
                    PlayAnimationQueued("Cycle");
                    m_AudioSkateboardChange.PlayClip(1);
                }
                GrindStateChange(engine::Ref<engine::Collider>(floor));
                break;
            default:
                break;
        }
        return;
    }
    switch (m_AnimationPrefix) {
        case Prefix::RailOnFoot:
            AnimationPrefix(Prefix::OnFoot);
            if (m_SlammingState) break;
            if (IsAnimationOfTypePlaying("JumpDescending")) {
                PlayClipNamed("OnFoot_JumpDescending_Out", true);
                PlayAnimationQueued("Cycle");
            } else {
                PlayAnimation("Cycle");
            }
            break;
        case Prefix::Grind:
            GrindManual(true);
            AnimationPrefix(Prefix::Board);
            if (!m_SlammingState) {
                PlayClipNamed("Transition_GrindToBoard", true);
                PlayAnimationQueued("Cycle");
                m_AudioSkateboardChange.PlayClip(1);
            }
            break;
        case Prefix::Board:
            if (m_GrindState && m_ManualTimer < 0) GrindManual(true);
            break;
        default:
            break;
    }
}

// Called on the frame in which an airborne player meets the floor. A slam turns into a duck with
// its own effect and sound and skips the normal landing sound; since it goes through DuckingState,
// it also counts as a roll for missions.
void VrokController::Land(engine::Collider* floor) {
    if (m_SlammingState) {
        DuckingState(true);
        if (engine::ParticleSystem* slam = m_SlamEffect.Get()) slam->Play();
        m_SlammingState = false;
        switch (m_AnimationPrefix) {
            case Prefix::Board:
                m_AudioSkateboardSlam.PlayClip(1);
                break;
            case Prefix::OnFoot:
                m_AudioSlam.PlayClip(1);
                break;
            case Prefix::Grind:
                m_AudioSkateboardGrindSlam.PlayClip(1);
                break;
            default:
                break;
        }
        if (m_AnimationPrefix == Prefix::Grind) GrindStateChange(engine::Ref<engine::Collider>(floor));
        return;
    }
    if (IsAnimationOfTypePlaying("JumpDescending") || IsAnimationOfTypePlaying("JumpDescending_Out") ||
        IsAnimationOfTypePlaying("JumpAscending")) {
        PlayAnimation("Cycle");
    }
    PlayLandingSound();
    if (m_AnimationPrefix == Prefix::Grind) GrindStateChange(engine::Ref<engine::Collider>(floor));
}

void VrokController::PlayLandingSound() {
    switch (m_AnimationPrefix) {
        case Prefix::Board:
            m_AudioSkateboardLand.PlayClip(1);
            break;
        case Prefix::OnFoot:
            if (AudioPoolClip* clip = ByCharacter(m_AudioLand, m_AudioFerrazLand)) clip->PlayClip(1);
            break;
        case Prefix::Grind:
            m_AudioSkateboardLandRail.PlayClip(1);
            break;
        default:
            break;
    }
}

void VrokController::PlayDuckSound() {
    if (UsingSkateboard()) {
        m_AudioSkateboardDuck.PlayClip(1);
    } else if (AudioPoolClip* clip = ByCharacter(m_AudioDuck, m_AudioFerrazDuck)) {
        clip->PlayClip(1);
    }
}

// Returns null for a character without clips of its own, so callers must test the result; they
// then play nothing.
AudioPoolClip* VrokController::ByCharacter(AudioPoolClip& vrok, AudioPoolClip& ferraz) const {
    switch (static_cast<CharacterManager::eAvatar>(CharacterManager::CurrentIndex())) {
        case CharacterManager::eAvatar::Vrok:
            return &vrok;
        case CharacterManager::eAvatar::Ferraz:
            return &ferraz;
        default:
            return nullptr;
    }
}

void VrokController::UpdateAirborneStep(float height) {
    SetPitchTarget(0);
    // Resting on the ground the fall and the upward speed cancel, so the frame that steps off an edge has not
    // dropped yet; it counts as falling, or the jump grace would never start.
    const bool falling = m_YPos > height || (m_OnGround && m_YPos == height);
    if (!m_ShockedState && !CurrentClip().ends_with("Hit") && !m_SlammingState && falling) {
        // A player who steps off an edge begins the fall from rest, whatever drag has already
        // taken this frame.
        if (m_OnGround) m_JumpVelocity = m_GravityScale;
        if (!m_Decending && !m_WallGrindState) {
            if (!IsAnimationOfTypePlaying("JumpDescending") && m_BoostState == eBoostState::None) {
                PlayAnimation("JumpDescending");
            }
        }
        // Remembers the fall, so that the descending clip is started once and not again on later
        // frames.
        m_Decending = true;
    }
    if (m_OnGround) {
        GrindEffect(false);
        // The grace lets a player who ran off an edge still jump for a moment. SetJumping clears
        // m_Decending, so a take-off by jump does not open this window.
        if (m_Decending) m_JumpGraceTimer = m_JumpGraceTime;
    }
    // Despite the name this adds up metres, speed times time, not seconds.
    m_AirTime += m_DrivingVelocity * engine::Time::Delta();
    m_OnGround = false;
}

// On the ground the camera eases toward the player, by a fifth of the gap at 0.02 seconds per
// frame. In the air it stays where it was, so ordinary jumps do not shake the view, unless the
// player drops below it or climbs too far above it.
void VrokController::UpdateCameraHeight(float height) {
    const float dt = engine::Time::Delta();
    if (m_CameraDrag) {
        const PickupManager* pickups = PickupManager::Instance().Get();
        const auto handler = pickups ? pickups->GetActivePickupHandler(ePickups::CoinJump) : nullptr;
        const float coinJumpLeft = handler ? handler->TimeLeft() : 0;
        // The coin jump is over: the camera lets go of the start height and goes straight to the
        // player.
        if (coinJumpLeft <= 0) {
            m_CameraDrag = false;
            m_CameraHeight = height;
        } else {
            m_CameraHeight = m_CoinJumpStartY;
        }
    } else if (m_BoostState != eBoostState::None) {
        // After the boost intro the camera stays at the cruising height, so sky jumps move the
        // player but not the view.
        m_CameraHeight = m_Boost_JumpTimer < m_BoostIntroTime
                             ? engine::Mathf::Lerp(m_CameraHeight, height, kCameraFollowRate * dt)
                             : m_SkyCoins_Height;
    } else if (m_OnGround) {
        m_CameraHeight = engine::Mathf::Lerp(m_CameraHeight, height, kCameraFollowRate * dt);
    } else {
        if (height < m_CameraHeight) m_CameraHeight = height;
        if (height - m_CameraHeight > m_CameraPushHeight) {
            // The camera trails by at most the push height: with 3 allowed and the player at 5, a
            // camera at 0 is moved to 2. In a coin jump this also hands over to the drag branch
            // above from the next frame on.
            m_CameraHeight = height - m_CameraPushHeight;
            if (m_CoinJumpState) m_CameraDrag = true;
        }
    }
}

// Returns true when a regular or wingsuit jump starts. Jumping off a wall grind does launch the
// player, but returns false and adds nothing to the jump mission.
bool VrokController::SetJumping() {
    if (m_State != State::Running && m_State != State::Boss) return false;
    if (m_SlammingState || m_CoinJumpState || m_SkyCoinJumpState) return false;
    if (m_WallGrindState) {
        SetWallGrindState(false);
        m_Decending = false;
        m_JumpVelocity = m_JumpForce;
        return false;
    }
    // The wingsuit flies without ground, so this comes before the ground test. The
    // m_SkyCoinJumpState test above keeps a second jump from restarting the arc midway.
    if (m_AnimationPrefix == Prefix::Wingsuit) {
        m_SkyCoinJumpState = true;
        m_SkyCoinJumpTimer = 0;
        m_AudioWingSuitJump.PlayClip(1);
        return true;
    }
    if (!m_OnGround && m_JumpGraceTimer <= 0) return false;
    if (MissionManager* missions = MissionManager::Instance().Get())
        missions->IncrementMissionScore(Mission::EObjectiveType::k_jump, 1);
    PlayAnimationInstant("JumpAscending");
    m_Decending = false;
    // Cleared directly, because DuckingState(false) could play "Cycle" over the jump clip that was
    // just started.
    m_DuckingState = false;
    if (HasHighJumpPower()) {
        m_JumpVelocity = m_DoubleJumpForce;
        m_DoubleJumpTimer = m_DoubleJumpHangTime;
        if (engine::ParticleSystem* emitter = m_DoubleJumpParticleEmitter.Get()) emitter->Play();
        switch (m_AnimationPrefix) {
            case Prefix::Board:
            case Prefix::Grind:
                m_AudioSkateboardDoubleJump.PlayClip(1);
                break;
            case Prefix::OnFoot:
            case Prefix::RailOnFoot:
            case Prefix::SpringBoots:
                m_AudioDoubleJump.PlayClip(1);
                break;
            default:
                break;
        }
    } else {
        m_JumpVelocity = m_JumpForce;
        switch (m_AnimationPrefix) {
            case Prefix::OnFoot:
            case Prefix::RailOnFoot:
                m_AudioJump.PlayClip(1);
                break;
            case Prefix::Board:
            case Prefix::Grind:
                m_AudioSkateboardJump.PlayClip(1);
                break;
            default:
                break;
        }
    }
    return true;
}

// A hop with its own force: it needs real ground contact, ignores the jump grace, and has no sound
// or mission count.
bool VrokController::SetSwipeJumping() {
    if (m_State != State::Running && m_State != State::Boss) return false;
    if (m_SlammingState || !m_OnGround) return false;
    m_JumpVelocity = m_SwipeJumpForce;
    if (m_DuckingState) {
        m_DuckingState = false;
        PlayAnimationInstant("Cycle");
    }
    return true;
}

// On the ground this is a duck, in the air or on a wall a slam. The wall grind must end first,
// since ApplyGravity would otherwise keep pinning the height to the wall.
bool VrokController::SetDucking() {
    if (m_State != State::Running && m_State != State::Boss) return false;
    if (m_AnimationPrefix == Prefix::Wingsuit) return false;
    if (m_WallGrindState) {
        SetWallGrindState(false);
        SetSlamming();
    } else if (m_OnGround) {
        DuckingState(true);
    } else {
        SetSlamming();
    }
    return true;
}

void VrokController::DuckingState(bool on) {
    // Asking again during a duck changes nothing: the timer is not restarted and the roll is not
    // counted twice.
    if (on == m_DuckingState) return;
    m_DuckingState = on;
    if (on) {
        m_DuckingEnd = false;
        if (MissionManager* missions = MissionManager::Instance().Get())
            missions->IncrementMissionScore(Mission::EObjectiveType::k_roll, 1);
        PlayAnimationInstant("Duck");
        PlayDuckSound();
        m_DuckingTimer = m_DuckingTime;
    } else if (!m_DuckingEnd) {
        PlayAnimation("Cycle");
    }
}

void VrokController::UpdateDucking() {
    m_DuckingTimer -= engine::Time::Delta();
    // The run clip starts shortly before the duck ends, so the pose is already changing when the
    // state clears. The two steps never share a frame: a timer going from 0.06 to -0.04 starts the
    // clip now and ends the duck on the next update.
    if (m_DuckingTimer <= kDuckEndLead && !m_DuckingEnd) {
        m_DuckingEnd = true;
        PlayAnimation("Cycle");
    } else if (m_DuckingTimer <= 0) {
        DuckingState(false);
    }
}

void VrokController::SetSlamming() {
    m_SkyCoinJumpState = false;
    m_SlammingState = true;
    // The coin jump has to end here, because UpdateHeightSource does not reach gravity while it is
    // active and the slam would not pull the player down.
    PickupCallback_CoinJump(false);
    m_CameraDrag = false;
    // Drops any remaining lift of a jump. With G at 20 the speed adds 20 and the normal fall and
    // the slam each take 20, a net drop of 20 from the first frame.
    m_JumpVelocity = m_GravityScale;
    PlayAnimation("Slam");
}

void VrokController::PipeCurve(float tilt, glm::vec3& position, glm::quat& rotation) const {
    tilt = engine::Mathf::Clamp(tilt, -m_PipeTiltMax, m_PipeTiltMax);
    position = {tilt * m_PipeWidth, m_Pipefloor.Evaluate(tilt) * m_PipeHeight, 0};
    // The angle curve is read at the signed tilt and then multiplied by the sign, so it needs
    // values of the same sign on both sides for the roll to mirror. At tilt 0 there is no roll.
    const float sign = tilt > 0 ? 1.0f : (tilt < 0 ? -1.0f : 0.0f);
    rotation = engine::Quaternions::Euler(0, 0, sign * m_PipefloorAngle.Evaluate(tilt) * m_PipeAngle);
}

// The time is in seconds; UpdateMotion plays the curve and calls the callback once at its end.
// Starting a new curve replaces a pending callback, which is then never called.
void VrokController::PlayAnimationCurve(const engine::AnimationCurve& curve, float time, BasicCallback callback) {
    m_CurrentAnimationCurve = curve;
    m_CurrentAnimationTime = time;
    m_CurrentAnimatinoCallback = std::move(callback);
    SetState(State::Animation);
}

void VrokController::PlayAnimationCurve_ThemeExitBoss(BasicCallback callback) {
    PlayAnimationCurve(m_ThemeExitBossCurve, 2, std::move(callback));
}

void VrokController::PlayAnimationCurve_BossIntro() {
    if (UI* ui = UI::Instance().Get()) ui->FadeScreen(false, engine::Color::kBlack, {}, 0);
    m_VrokPos = {0, 20, 0};
    if (engine::Transform* vrok = m_VrokTransform.Get()) {
        // The start height has to reach the transform as well, since the Boss state runs
        // UpdateMainMotion, which reads the position from there. Gravity then drops the player in
        // from 20 metres.
        vrok->SetLocalPosition(m_VrokPos);
        vrok->SetLocalRotation(engine::Quaternions::kIdentity);
    }
    SetState(State::Boss);
}

void VrokController::SetTunnelView(bool on) {
    if (on == m_TunnelView) return;
    if (on) {
        // Emptied on entry, so a name found here on exit was set in the meantime and wins over the
        // default follow camera.
        m_CameraName.clear();
        SetCameraState("FollowTunnel", true);
        m_TunnelView = true;
        if (engine::SceneObject* roof = m_RoofTransform.Get()) roof->SetActive(false);
        return;
    }
    m_TunnelView = false;
    SetCameraState(m_CameraName.empty() ? m_CameraFollow : m_CameraName, true);
    if (engine::SceneObject* roof = m_RoofTransform.Get()) roof->SetActive(true);
    // The roof reference serves one tunnel and must be set again before the next one.
    m_RoofTransform.Reset();
}

void VrokController::SetDuckView(bool on) {
    if (on == m_DuckView) return;
    if (on) {
        m_CameraName.clear();
        SetCameraState("FollowDuck", true);
        m_DuckView = true;
        return;
    }
    m_DuckView = false;
    SetCameraState(m_CameraName.empty() ? m_CameraFollow : m_CameraName, true);
}

// Predicts a jump as points relative to its start, y up and z forward, and reports the highest y,
// at least 0. The time step must be above 0: the standard arc would otherwise never come down and
// the loop would not end.
std::vector<glm::vec3> VrokController::CalculateApproxLocalJumpPositions(float timeStep, float forwardVelocity,
                                                                         eJumpType type, bool exactFloorIntersection,
                                                                         float& maxHeight) const {
    std::vector<glm::vec3> points;
    points.reserve(kArcCapacity);
    maxHeight = 0;
    const float g = m_Mass * m_Gravity;
    const auto add = [&](const glm::vec3& point) {
        points.push_back(point);
        maxHeight = std::max(maxHeight, point.y);
    };
    switch (type) {
        case eJumpType::Standard: {
            glm::vec3 point(0);
            float velocity = m_JumpForce;
            while (point.y >= 0) {
                add(point);
                // Same order as in ApplyGravity: move with the current speed first, then apply
                // drag. Swapping the two would predict a lower arc than the one played.
                point.y += velocity * timeStep - g * timeStep;
                velocity -= g * m_Drag * timeStep;
                point.z += timeStep * forwardVelocity;
            }
            if (exactFloorIntersection && !points.empty()) {
                const glm::vec3 last = points.back();
                // Finds where the last step crosses the floor. From y 0.3 to -0.1 the fraction is
                // 0.75, so with z going from 10 to 10.4 the landing point is at 10.3.
                const float t = last.y / (last.y - point.y);
                add({0, 0, last.z + (point.z - last.z) * t});
            }
            break;
        }
        case eJumpType::BoostJump: {
            PickupManager* pickups = PickupManager::Instance().Get();
            const float duration = pickups ? pickups->GetUpgradedDuration(ePickups::CoinJump) : 0;
            // Rounding up keeps the spacing within the time step, and both ends are sampled: 1
            // second at 0.3 gives 4 intervals of 0.25 and 5 points. A duration of 0 gives a single
            // point.
            const int n = static_cast<int>(std::ceil(duration / timeStep));
            for (int i = 0; i <= n; ++i) {
                const float f = n > 0 ? static_cast<float>(i) / static_cast<float>(n) : 0;
                add({0, m_CoinJumpArc.Evaluate(f) * m_CoinJumpHeight, duration * f * forwardVelocity});
            }
            break;
        }
        case eJumpType::SkyJump: {
            const float lastKey = m_SkyCoinsJumpArc.Length() > 0 ? m_SkyCoinsJumpArc.Keys().back().time : 0;
            const int n = static_cast<int>(std::ceil(m_SkyCoinsJumpDuration / timeStep));
            for (int i = 0; i <= n; ++i) {
                const float f = n > 0 ? static_cast<float>(i) / static_cast<float>(n) : 0;
                // The curve is stretched by its last key's time, so the whole of it is covered
                // whatever its length. Heights are relative to the cruising height, which
                // UpdateHeightSource adds during play.
                add({0, m_SkyCoinsJumpArc.Evaluate(lastKey * f) * m_SkyCoinsJumpHeight,
                     f * m_SkyCoinsJumpDuration * forwardVelocity});
            }
            break;
        }
    }
    return points;
}

void VrokController::DrawJumpCurveGizmo(float forwardVelocity, eJumpType type, float timeStep) const {
    float maxHeight = 0;
    const std::vector<glm::vec3> arc =
        CalculateApproxLocalJumpPositions(timeStep, forwardVelocity, type, true, maxHeight);
    const engine::Transform& transform = GetTransform();
    for (size_t i = 1; i < arc.size(); ++i) {
        engine::Gizmos::DrawLine(transform.TransformPoint(arc[i - 1]), transform.TransformPoint(arc[i]));
    }
}

// The distance is counted from the start of the run, so the part already covered is subtracted:
// 500 at a run distance of 480 puts the cube 20 ahead. A distance already passed ends up behind
// the player.
void VrokController::CreateDebugCubeAtDistance(float distance, bool unscaled) {
    const float ahead = distance - (unscaled ? m_DistanceUnscaled : m_Distance);
    engine::Ref<engine::SceneObject> cube = engine::SceneObject::Create("DebugCube");
    cube->GetTransform().SetPosition(m_InterpolatedLanePosition + glm::vec3(0, 0, ahead));
    cube->GetTransform().SetLocalScale({0.5f, 20, 0.5f});
}

}  // namespace game
