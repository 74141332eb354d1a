/*
 * Moves the player sideways between lanes and settles what happens when a wall, the road's edge or
 * a knocker interferes. UpdateController_LaneChange takes the buffered direction and starts,
 * continues or undoes a change, while AdvanceLane turns the change's clock into a position and an
 * orientation and then probes for walls. Both share m_LaneSwitchingProgress, the seconds left: it
 * runs down to zero toward the next lane, and back up to the full duration when m_CancelLaneChange
 * sends the player back. A wall ride holds that clock still until the player leaves the wall. The
 * teleport effect follows the start and end of a change if the outfit has that power.
 */
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/invoke/ExtensionMethods.h"
#include "core/platform/GooglePlay.h"
#include "core/wispcat/Wispcat.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "meta/missions/MissionManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/animation/AnimationManager.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "track/endless/EndlessTrackController.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"

namespace game {

using Prefix = VrokController::eAnimationPrefix;

namespace {
/// Metres from the middle: a lane beyond this is an outer one.
constexpr float kOuterLaneX = 3.5f;
/// Seconds before the end of an undone change at which the teleport effect ends.
constexpr float kTeleportEndLead = 0.05f;
/// Of the lane-switch orientation, eased back toward straight ahead each frame.
constexpr float kOrientationEaseBack = 0.2f;
/// Metres of the gap to a wall below which a change bounces rather than glances.
constexpr float kGlanceGap = 0.2f;
/// Metres sideways of the model against a ridden wall.
constexpr float kWallRideOffset = 0.3f;
/// Halvings that find the point of the lane-change curve matching a position: 2^-20 of the change's time.
constexpr int kCurveInversionSteps = 20;
/// Knockers that pick a side by chance draw below this.
constexpr int kKnockerRandomRange = 33518;
const std::string kOuterLaneAchievement = "achievement_outer_lanes";

const glm::vec3 kWorldLeft{-1, 0, 0};
const glm::vec3 kWorldRight{1, 0, 0};
}  // namespace

// The result is a duration in seconds, used as the full length of the change's clock. It depends
// on m_groundSwipe, so that flag must be set before the clock is.
float VrokController::SwitchLaneSpeed() const {
    const float blend = m_SwitchLaneVelocityCurve.Evaluate(NormalisedSpeed());
    return m_groundSwipe ? engine::Mathf::Lerp(m_SwitchLaneSpeedGroundMin, m_SwitchLaneSpeedGroundMax, blend)
                         : engine::Mathf::Lerp(m_SwitchLaneSpeedAirMin, m_SwitchLaneSpeedAirMax, blend);
}

// Turns the time left into the share done: 0.15 s left of 0.2 s gives 0.25. During an undo the
// time left grows, so the share falls back toward 0.
float VrokController::LaneSwitchingProgress() const {
    return 1 - m_LaneSwitchingProgress / SwitchLaneSpeed();
}

float VrokController::LaneSwitchingProgressCurve() const {
    return m_LaneChangePositionCurve.Evaluate(LaneSwitchingProgress());
}

// Decides whether the switch clip may replace what is playing. A shock, a duck without its clip,
// or being airborne outside the wingsuit rules it out; after that, an idle animator or one of the
// listed clips allows it. The lane change itself goes ahead either way.
bool VrokController::LaneChangeAnimationAllowed() const {
    if (m_ShockedState) return false;
    if (m_DuckingState && !IsAnimationOfTypePlaying("Duck")) return false;
    if (!m_OnGround && m_AnimationPrefix != Prefix::Wingsuit) return false;
    const AnimationManager* animations = m_VrokAnimationManager.Get();
    if (!animations || !animations->IsPlayingAnyAnim()) return true;
    for (std::string_view type : {"Cycle", "GlanceL", "GlanceR", "SwitchL", "SwitchR", "Duck"}) {
        if (IsAnimationOfTypePlaying(type)) return true;
    }
    return IsAnimationPlaying("JumpDescending_Out");
}

void VrokController::PlaySwitchAnimation(std::string_view name) {
    AnimationManager* animations = m_VrokAnimationManager.Get();
    if (!animations) return;
    // Stopping comes before the lookup, so a missing clip leaves nothing playing until the caller
    // queues the next one.
    animations->Stop();
    AnimationManager::AnimationGrouping* group = animations->FindAnimation(ClipName(name));
    if (!group) return;
    // The clip quickens with the run: at a normalised speed of 0.5 it plays at 1.5 times its pace.
    group->SetAnimGroupSpeed(1 + NormalisedSpeed());
    animations->PlayAnimationInstant(m_ClipName);
}

void VrokController::PlayLaneChangeSound() {
    switch (m_AnimationPrefix) {
        case Prefix::OnFoot:
        case Prefix::RailOnFoot:
            m_AudioLaneSwap.PlayClip(1);
            break;
        case Prefix::Board:
            m_AudioSkateboardLaneSwap.PlayClip(1);
            break;
        case Prefix::Grind:
            m_AudioSkateboardGrindLaneSwap.PlayClip(1);
            // On a rail a lane change is also a jump, so this case does more than play a sound,
            // and a caller that skips the method skips the jump too.
            SetSwipeJumping();
            break;
        default:
            break;
    }
}

void VrokController::UpdateController_LaneChange() {
    // During a change, a swipe the same way stays in the buffer and starts the next change on the
    // update after this one completes. An opposite swipe is used up at once by ContinueLaneChange.
    const int32_t pending = m_BufferedLaneSwitch;
    if (!m_LaneChanging) {
        if (pending == 0) {
            m_BufferedLaneSwitch = 0;
            m_LaneSwitchingProgress = 0;
        } else {
            StartLaneChange(pending);
        }
        m_CurrentLaneChangeDirection = pending;
        m_BufferedLaneSwitch = 0;
        return;
    }
    ContinueLaneChange(pending);
}

void VrokController::StartLaneChange(int32_t direction) {
    m_WallGrindSwap = false;
    m_CancelLaneChange = false;
    m_tLaneSwipeBounce = false;
    m_LaneChanging = true;
    m_IsChangingLanesLeft = direction < 0;
    // The target is measured from the lane centre, not from the drawn position, so lanes stay
    // exactly one width apart: from x = 0 with a width of 2, a left swipe aims at -2.
    m_NextLanePosition = m_CurrentLanePosition + glm::vec3(direction < 0 ? -m_LaneWidth : m_LaneWidth, 0, 0);
    m_LaneSwipeDirection = direction < 0 ? kWorldLeft : kWorldRight;
    if (LaneChangeAnimationAllowed()) {
        PlaySwitchAnimation(direction < 0 ? "SwitchL" : "SwitchR");
        // Formatted on the stack: a lane change allocates nothing.
        std::array<char, 64> line{};
        const auto written = fmt::format_to_n(line.data(), line.size(), "Triggering sound: prefix: {}",
                                              engine::EnumToString(m_AnimationPrefix));
        // The size returned by format_to_n is the full length the text wanted, which can exceed
        // the buffer, so it is capped before the view is made.
        Wispcat::Log(std::string_view(line.data(), std::min(written.size, line.size())));
        PlayLaneChangeSound();
        PlayAnimationQueued("Cycle");
    }
    // This has to be set before the next line, because SwitchLaneSpeed picks the ground or air
    // duration by it. It then stays fixed, so landing in mid-change does not alter the clock's
    // length.
    m_groundSwipe = m_OnGround;
    // One frame is taken off straight away so that the player already moves on the frame of the
    // swipe: 0.2 s with a 0.02 s frame starts at 0.18, a tenth of the way.
    m_LaneSwitchingProgress = SwitchLaneSpeed() - engine::Time::Delta();
    m_LaneChangeRoadEdge = FindRoadEdge(direction);
    TeleportActive(true);
}

// Gives the x that KeepToTheRoad treats as a wall face, or nothing when there is no current piece
// or no lane span at this position, in which case the change is not limited by the road.
std::optional<float> VrokController::FindRoadEdge(int32_t direction) const {
    const GameController* game = GameController::Instance().Get();
    const EndlessTrackController* endless = game ? game->endlessController.Get() : nullptr;
    const TrackNode* node = endless ? endless->currentNode() : nullptr;
    TrackBase* piece = node ? node->trackInstance.Get() : nullptr;
    float minX = 0;
    float maxX = 0;
    if (!piece || !piece->FindLaneSpan(m_CurrentLanePosition, minX, maxX)) return std::nullopt;
    // The player's middle stops half a lane past the outermost lane, as against a wall's face.
    const float reach = m_LaneWidth / 2 + m_LaneChangeSize;
    return direction < 0 ? minX - reach : maxX + reach;
}

void VrokController::ContinueLaneChange(int32_t pending) {
    const float dt = engine::Time::Delta();
    const bool opposite = (pending < 0 && !m_IsChangingLanesLeft) || (pending > 0 && m_IsChangingLanesLeft);
    if (opposite) {
        if (m_WallGrindState) {
            // Leaving the wall sets m_CancelLaneChange itself, so this branch must not toggle it
            // as the other one does. The jump velocity is set afterwards to push the player off
            // the wall.
            SetWallGrindState(false);
            m_JumpVelocity = m_WallRideSwipeJumpForce;
            m_Decending = false;
            m_WallGrindSwap = true;
        } else {
            m_CancelLaneChange = !m_CancelLaneChange;
        }
        m_CurrentLaneChangeDirection = pending;
        m_BufferedLaneSwitch = 0;
    }
    // While the wall is ridden the clock stands still, which holds the player beside it instead of
    // finishing the change.
    if (m_WallGrindState) return;
    const float duration = SwitchLaneSpeed();
    if (m_CancelLaneChange) {
        // An undo runs the clock back up, so it lasts as long as the part already covered: with
        // 0.15 s left of 0.2 s, the way back takes 0.05 s.
        m_LaneSwitchingProgress += dt;
        if (m_LaneSwitchingProgress >= duration - kTeleportEndLead) TeleportActive(false);
        if (m_LaneSwitchingProgress < duration) return;
        const bool undoneLeft = m_IsChangingLanesLeft;
        CompleteLaneSwitch();
        // A swipe that is already buffered takes precedence over the automatic crossing to the
        // opposite wall.
        if (!m_WallGrindSwap || m_BufferedLaneSwitch != 0) return;
        // Swiping away from a wall-ride carries the player across to a rideable wall on the other side.
        const glm::vec3 origin = m_CurrentLanePosition +
                                 (m_VrokTransform ? m_VrokTransform->GetLocalPosition() : glm::vec3(0)) +
                                 m_LaneChangePosition;
        const glm::vec3 back = undoneLeft ? kWorldRight : kWorldLeft;
        engine::RaycastHit hit;
        if (engine::PhysicsWorld::Get().SphereCast(origin, m_LaneChangeRadius, back, m_LaneChangeLength, hit,
                                                   kLaneWallMask) &&
            hit.collider->GetSceneObject().CompareTag("Trigger_WallGrind")) {
            m_JumpVelocity = m_GravityScale;
            // The buffer is filled as if the player had swiped, so the crossing starts as an
            // ordinary change on the next update.
            m_BufferedLaneSwitch = undoneLeft ? 1 : -1;
        }
        return;
    }
    m_LaneSwitchingProgress -= dt;
    if (m_LaneSwitchingProgress <= 0) {
        // The same-lane mission restarts when a new lane is reached; a change that was undone does
        // not touch it.
        if (MissionManager* missions = MissionManager::Instance().Get()) {
            missions->ResetTimedMission(Mission::EObjectiveType::k_runInSameLane);
        }
        CompleteLaneSwitch();
    }
}

// Ends both finished and undone changes. An undone one leaves m_CurrentLanePosition as it was, so
// the player belongs to the old lane again and no outer-lane achievement is counted.
void VrokController::CompleteLaneSwitch() {
    if (!m_CancelLaneChange) {
        m_CurrentLanePosition = m_NextLanePosition;
        if (std::fabs(m_CurrentLanePosition.x) > kOuterLaneX)
            GooglePlay::IncrementAchievement(kOuterLaneAchievement, 1);
    }
    TeleportActive(false);
    ClearLaneChange();
}

// The buffered swipe is deliberately not cleared here, since a queued change must outlive the one
// that just ended. m_CancelLaneChange also keeps its value until StartLaneChange resets it.
void VrokController::ClearLaneChange() {
    m_LaneChangeRoadEdge.reset();
    m_KnockerActive = false;
    m_CurrentLaneChangeDirection = 0;
    m_LaneChanging = false;
    m_LaneSwitchingProgress = 0;
    m_LanePositionOverride.reset();
}

void VrokController::AdvanceLane(float distance) {
    const float oldZ = m_CurrentLanePosition.z;
    m_CurrentLanePosition.z += distance;
    // Both lanes get the same z, so going from one to the other moves the player sideways and not
    // forward or back.
    m_NextLanePosition.z = oldZ + distance;
    const float dt = engine::Time::Delta();
    if (!m_LaneChanging) {
        if (m_BoostState == eBoostState::RocketBoost && m_SkyCoinJumpState) {
            const auto arcHeight = [this](float timer) {
                return m_SkyCoins_Height +
                       m_SkyCoinsJumpArc.Evaluate(timer * SkyCoinJumpTimeScale()) * m_SkyCoinsJumpHeight;
            };
            // The model is pointed along its real path: the height gained on the arc during this
            // frame against the forward distance of the same frame.
            const glm::vec3 along(0, arcHeight(m_SkyCoinJumpTimer + dt) - arcHeight(m_SkyCoinJumpTimer),
                                  m_CurrentVelocity * dt);
            m_VrokLaneSwitchOrientation = engine::Quaternions::LookRotation(along);
        } else {
            // A fifth of the remaining turn goes each frame: 30 degrees becomes 24, then 19.2.
            m_VrokLaneSwitchOrientation = engine::Quaternions::Slerp(
                m_VrokLaneSwitchOrientation, engine::Quaternions::kIdentity, kOrientationEaseBack);
        }
        m_InterpolatedLanePosition = m_CurrentLanePosition;
        return;
    }
    const float t = LaneSwitchingProgressCurve();
    // After a knocker the move is measured from where the player was hit rather than from a lane
    // centre.
    const glm::vec3 from = m_LanePositionOverride.value_or(m_CurrentLanePosition);
    m_InterpolatedLanePosition = from + (m_NextLanePosition - from) * engine::Mathf::Clamp01(t);
    const auto direction = static_cast<float>(m_CurrentLaneChangeDirection);
    const float yaw = m_LaneChangeYRotationCurve.Evaluate(t) * m_LaneChangeYRotationMax * direction;
    // The roll belongs to a swipe made on the ground and not yet rising. Otherwise there is yaw
    // alone, and during a boost the orientation is left to whatever set it.
    if (m_groundSwipe && m_JumpVelocity <= 0) {
        const float roll = m_LaneChangeZRotationCurve.Evaluate(t) * m_LaneChangeZRotationMax * direction;
        m_VrokLaneSwitchOrientation = engine::Quaternions::Euler(0, yaw, roll);
    } else if (m_BoostState == eBoostState::None) {
        m_VrokLaneSwitchOrientation = engine::Quaternions::Euler(0, yaw, 0);
    }
    // The probe must come after the interpolation, because it corrects
    // m_InterpolatedLanePosition.x when something is in the way.
    ProbeLaneWall();
}

// Each collider is held once, by its handle's key, so touching it on several frames adds no
// further entries.
void VrokController::AddTouched(const engine::Collider& collider) {
    const uint64_t id = engine::HandleKey(collider.GetHandle());
    if (std::find(m_LastCollider.begin(), m_LastCollider.end(), id) == m_LastCollider.end()) {
        m_LastCollider.push_back(id);
    }
}

// Finds how much of the change's time matches the present sideways position. With a gap of 2, a
// move of 0.5 and a straight curve, the share is 0.25 and a 0.2 s change returns about 0.05 s.
// Callers subtract that from the duration to reset the clock.
float VrokController::LaneChangeCoveredTime() const {
    // A knocker that pushes on the same way makes the lane left the lane aimed at: measure by the lane width then.
    const float laneGap = std::fabs(m_NextLanePosition.x - m_CurrentLanePosition.x);
    const float gapDivisor = laneGap > 0 ? laneGap : m_LaneWidth;
    if (gapDivisor <= 0) return 0;
    const float covered =
        engine::Mathf::Clamp01(std::fabs(m_InterpolatedLanePosition.x - m_CurrentLanePosition.x) / gapDivisor);
    // The position follows the authored curve of the clock: find the clock's point where the curve has covered that
    // much, or the next frame would jump on past the wall before heading back.
    float low = 0;
    float high = 1;
    // Halving the interval relies on a curve that does not fall as time goes on; with one that
    // dips, several times could match a single position.
    for (int step = 0; step < kCurveInversionSteps; ++step) {
        const float middle = (low + high) / 2;
        (m_LaneChangePositionCurve.Evaluate(middle) < covered ? low : high) = middle;
    }
    return SwitchLaneSpeed() * (low + high) / 2;
}

// Returns true when it has bounced the player, so that the caller skips the wall probe for this
// frame. Undone changes and wall rides are left alone.
bool VrokController::KeepToTheRoad() {
    if (!m_LaneChangeRoadEdge || m_CancelLaneChange || m_WallGrindState) return false;
    const float edge = *m_LaneChangeRoadEdge;
    const bool left = m_IsChangingLanesLeft;
    // A change between two lanes of the road aims inside the edge and is never stopped here; one
    // that aims past it is stopped once the player's side reaches the edge.
    const bool offRoad = left ? m_NextLanePosition.x < edge : m_NextLanePosition.x > edge;
    const bool inReach = left ? edge > m_InterpolatedLanePosition.x - m_LaneChangeSize
                              : edge < m_InterpolatedLanePosition.x + m_LaneChangeSize;
    if (!offRoad || !inReach) return false;
    BounceOffWall(edge, nullptr);
    return true;
}

// Puts the player against the face, sets the clock to match and turns the change into an undo. A
// null wall stands for the road's edge, which has no collider to engage or remember.
void VrokController::BounceOffWall(float wallX, engine::Collider* wall) {
    const bool left = m_IsChangingLanesLeft;
    // The gap has to be taken before x is corrected below. With a wall at -2 and the player at
    // -1.4 it is 0.25, a glance; at -1.5 it is 0.15, a full bounce.
    const float gap =
        left ? m_InterpolatedLanePosition.x - 0.35f - wallX : wallX - m_InterpolatedLanePosition.x - 0.35f;
    m_InterpolatedLanePosition.x = left ? wallX + m_LaneChangeSize : wallX - m_LaneChangeSize;
    m_tLaneSwipeBounce = true;
    const bool glance = gap > kGlanceGap;
    std::string_view clip = glance ? (left ? "GlanceL" : "GlanceR") : (left ? "BounceL" : "BounceR");
    // This reads the corrected x, so the way back begins at the wall and not at the point the
    // curve had reached.
    m_LaneSwitchingProgress = SwitchLaneSpeed() - LaneChangeCoveredTime();
    // If EngageMorgwen takes the hit, the shake, the clip and the turn back are all skipped,
    // though the position and clock are already adjusted.
    if (wall && EngageMorgwen(engine::Ref<engine::Collider>(wall))) return;
    ShakeCamera();
    PlayAnimationInstant(clip);
    PlayAnimationQueued("Cycle");
    m_AudioLaneBounce.PlayClip(1);
    m_VrokLaneSwitchOrientation = engine::Quaternions::kIdentity;
    // Both callers come here with the flag unset, so the flip starts an undo.
    m_CancelLaneChange = !m_CancelLaneChange;
    if (wall) AddTouched(*wall);
}

void VrokController::ProbeLaneWall() {
    // Over the kerb in a jump no wall stops the change: the road's edge does.
    if (KeepToTheRoad()) return;
    // The cast starts from the lane being left, not from the player's drawn position. A hit
    // therefore just means that a wall lies that way, and the inReach test below decides whether
    // it has been met.
    const glm::vec3 origin = m_CurrentLanePosition +
                             (m_VrokTransform ? m_VrokTransform->GetLocalPosition() : glm::vec3(0)) +
                             m_LaneChangePosition;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Get().SphereCast(origin, m_LaneChangeRadius, m_LaneSwipeDirection, m_LaneChangeLength,
                                                hit, kLaneWallMask)) {
        // When the wall being ridden runs out, this ends the ride and sends the player back to the
        // lane they came from. Without a ride it does nothing.
        SetWallGrindState(false);
        return;
    }
    engine::Collider& wall = *hit.collider;
    // On the way back walls are noted as touched but do not bounce the player a second time.
    if (m_CancelLaneChange) {
        m_tLaneSwipeBounce = false;
        AddTouched(wall);
        return;
    }
    const bool left = m_IsChangingLanesLeft;
    const bool inReach = left ? hit.point.x > m_InterpolatedLanePosition.x - m_LaneChangeSize
                              : hit.point.x < m_InterpolatedLanePosition.x + m_LaneChangeSize;
    engine::SceneObject& wallObject = wall.GetSceneObject();
    if (wallObject.CompareTag("Trigger_WallGrind")) {
        m_VrokLaneSwitchOrientation = engine::Quaternions::kIdentity;
        if (!inReach) return;
        m_InterpolatedLanePosition.x = left ? hit.point.x + m_LaneChangeSize : hit.point.x - m_LaneChangeSize;
        if (engine::Transform* animation = m_VrokAnimationTransform.Get()) {
            animation->SetLocalPosition({left ? -kWallRideOffset : kWallRideOffset, 0, 0});
        }
        // The clock is matched to the wall's position so that the undo after the ride starts from
        // there.
        m_LaneSwitchingProgress = SwitchLaneSpeed() - LaneChangeCoveredTime();
        // The state has to be set before GrindStateChange, because GrindEffect refuses to start
        // the sparks on a wall without it.
        SetWallGrindState(true);
        m_WallGrindHeight = wallObject.GetTransform().GetPosition().y;
        if (m_SkateboardState) GrindStateChange(hit.collider);
        PlayAnimationInstant(left ? "WallRideCycleL" : "WallRideCycleR");
        return;
    }
    // Grind rails do not block a lane change, so the player can move onto them.
    if (wallObject.CompareTag("ObstacleGrindRail")) return;
    // An ordinary wall following a ridden one ends the ride without a bounce, as leaving the ride
    // already starts the undo.
    if (m_WallGrindState) {
        SetWallGrindState(false);
        return;
    }
    if (!inReach) return;
    BounceOffWall(hit.point.x, &wall);
}

void VrokController::SetWallGrindState(bool on) {
    if (on == m_WallGrindState) return;
    if (on) {
        m_WallGrindState = true;
        return;
    }
    if (engine::Transform* animation = m_VrokAnimationTransform.Get()) animation->SetLocalPosition(glm::vec3(0));
    m_CancelLaneChange = true;
    // The sparks must stop while m_WallGrindState is still true, or GrindEffect's guard could
    // ignore the call and leave them running.
    GrindEffect(false);
    m_WallGrindState = false;
}

// Redirects a change that is under way. A push the same way takes the target lane as reached and
// queues one more change beyond it; a push against it swaps the two lanes, so the lane just left
// becomes the target.
void VrokController::ForceEarlyLaneSwitch(int32_t direction) {
    Wispcat::Log(fmt::format("ForceEarlyLaneSwitch {}", direction));
    const bool sameWay = (direction < 0) == m_IsChangingLanesLeft;
    if (sameWay) {
        m_CurrentLanePosition = m_NextLanePosition;
        m_BufferedLaneSwitch = direction;
    } else {
        std::swap(m_CurrentLanePosition, m_NextLanePosition);
        // The time left is mirrored along with the swap: 0.15 s left of 0.2 s becomes 0.05 s.
        m_LaneSwitchingProgress = SwitchLaneSpeed() - m_LaneSwitchingProgress;
    }
    m_LanePositionOverride = m_InterpolatedLanePosition;
    m_CurrentLaneChangeDirection = direction;
    StopAnimation();
    PlayAnimationInstant(direction < 0 ? "SwitchL" : "SwitchR");
    // RailOnFoot stays silent here, although PlayLaneChangeSound has a sound for it.
    switch (m_AnimationPrefix) {
        case Prefix::Board:
        case Prefix::Grind:
        case Prefix::OnFoot:
            PlayLaneChangeSound();
            break;
        default:
            break;
    }
    PlayAnimationQueued("Cycle");
}

// The side is read from the end of the trigger's name, and case matters. A name with none of the
// three endings clears the control states and sets the knocker flag but moves nobody.
void VrokController::PipeLaneTrigger(std::string_view name) {
    Wispcat::Log(fmt::format("PipeLaneTrigger {}", name));
    ClearControlStates();
    m_KnockerActive = true;
    int32_t direction = 0;
    if (name.ends_with("Left")) {
        direction = -1;
    } else if (name.ends_with("Right")) {
        direction = 1;
    } else if (name.ends_with("Random")) {
        // An odd draw goes left and an even one right: 7 gives -1 and 8 gives 1. The result is
        // just buffered, so during a change it acts like a swipe instead of forcing an early
        // switch.
        m_BufferedLaneSwitch = engine::Random::Global().Range(0, kKnockerRandomRange) % 2 == 1 ? -1 : 1;
        return;
    } else {
        return;
    }
    if (m_LaneChanging) {
        ForceEarlyLaneSwitch(direction);
    } else {
        m_BufferedLaneSwitch = direction;
    }
}

// Returns the first emitter that is not playing, so overlapping effects do not cut each other off;
// when all are busy the caller goes without particles.
engine::ParticleSystem* VrokController::FreeTeleportEmitter(
    const std::vector<engine::Ref<engine::ParticleSystem>>& emitters) const {
    for (const engine::Ref<engine::ParticleSystem>& emitter : emitters) {
        engine::ParticleSystem* found = emitter.Get();
        if (found && !found->IsPlaying()) return found;
    }
    return nullptr;
}

void VrokController::TeleportActive(bool active) {
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const bool teleportPower = powers && powers->SkateboardPowerActive(OutfitPowerManager::eSkateboardPower::Teleport);
    // Comparing with m_Teleporting lets ContinueLaneChange ask for the end on several frames in a
    // row while it takes effect once.
    if (!teleportPower || active == m_Teleporting) return;
    const auto placeEmitter = [this](engine::ParticleSystem& emitter) {
        const float modelZ = m_VrokTransform ? m_VrokTransform->GetLocalPosition().z : 0;
        emitter.Stop();
        emitter.GetTransform().SetLocalPosition({m_InterpolatedLanePosition.x, m_VrokPos.y, modelZ});
        emitter.Play();
    };
    const bool onBoard = m_AnimationPrefix == Prefix::Board || m_AnimationPrefix == Prefix::Grind;
    if (active && onBoard) {
        if (engine::SceneObject* shadow = m_BobShadow.Get()) shadow->SetActive(false);
        if (engine::ParticleSystem* emitter = FreeTeleportEmitter(m_TeleportEmitterStart)) placeEmitter(*emitter);
        m_AudioTeleport.PlayClip(1);
        if (CharacterManager* characters = CharacterManager::Instance().Get())
            characters->CharacterAdditiveColour(glm::vec4(1));
        // The model is hidden 0.05 s after the flash begins. The end of the change withdraws this
        // call, as otherwise a late one could hide the player after the teleport is over.
        ExtensionMethods::InvokeBK(*this, "TeleportStartInvoke", 0.05f);
    } else if (!active) {
        ExtensionMethods::CancelInvokeBK(*this, "TeleportStartInvoke");
        engine::SceneObject* model = m_VrokTransform ? &m_VrokTransform->GetSceneObject() : nullptr;
        // A model that is still visible was never hidden, so restoring its colour is enough and no
        // arrival effect is played.
        if (!model || model->IsActiveSelf()) {
            TeleportEndtInvoke();
        } else {
            if (engine::ParticleSystem* emitter = FreeTeleportEmitter(m_TeleportEmitterEnd)) placeEmitter(*emitter);
            model->SetActive(true);
            if (m_OnGround) PlayAnimationInstant("Cycle");
            // The model reappears still tinted white, and the colour is put back 0.05 s later.
            ExtensionMethods::InvokeBK(*this, "TeleportEndtInvoke", 0.05f);
        }
    }
    m_Teleporting = active;
}

void VrokController::TeleportStartInvoke() {
    if (engine::Transform* vrok = m_VrokTransform.Get()) vrok->GetSceneObject().SetActive(false);
}

void VrokController::TeleportEndtInvoke() {
    if (CharacterManager* characters = CharacterManager::Instance().Get())
        characters->CharacterAdditiveColour(glm::vec4(0, 0, 0, 1));
}

}  // namespace game
