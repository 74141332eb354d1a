/*
 * Turns the colliders the player runs into into their consequences: damage, a lost board, a
 * villain chase, a respawn, a view change or the end of the run. OnTriggerEnterInternal sorts
 * contacts by layer; obstacles met head-on go through TriggeObstacle, ObstacleHit and
 * ReactToObstacle, and a result other than None ends in TakeDamage, whose Damaged state shuts out
 * further contacts. Side bumps during a lane change go to EngageMorgwen, where the cooldown timer
 * decides how costly a second stumble is. Recovery stops game time with a scale of 0, and
 * HideLaneItems or EndGame must set it back to 1. Managers are fetched through Instance() and
 * checked for null, so a missing one skips its own step.
 */
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/GooglePlay.h"
#include "core/platform/VrokVideoRecorder.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/scene/Transform_FindInChildren.h"
#include "core/wispcat/Wispcat.h"
#include "engine/animation/Animation.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "meta/missions/MissionManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/camera/CameraController.h"
#include "run/characters/CharacterManager.h"
#include "run/chase/FollowManager.h"
#include "run/chase/Morgwen.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "spline/effects/TrackParticleMgr.h"
#include "spline/resources/ResourceManContext.h"
#include "store/saveme/SaveMeScreen.h"
#include "track/endless/EndlessTrackController.h"
#include "track/layer/TrackLayer.h"
#include "track/node/TrackNodeLayerMgr.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/trigger/RespawnTriggerTrackView.h"
#include "ui/components/RenderTransition.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/manager/UI.h"
#include "ui/screens/PauseMenu.h"

namespace game {

using Prefix = VrokController::eAnimationPrefix;
using State = VrokController::eState;
using Damage = VrokController::eDamageState;
using Layers = GameController::GameLayers;

namespace {
/// Of the recovery immunity: a time left at or below this no longer protects.
constexpr float kImmunityEpsilon = 0.0001f;
/// Seconds of game time before the smoke panel of a recovery hides.
constexpr float kSmokescreenTime = 2;
/// Seconds: a duck timer at or below this is stretched by a duck trigger...
constexpr float kDuckStretchBelow = 0.15f;
/// ...by this much.
constexpr float kDuckStretch = 0.1f;
/// Seconds of villain chase at the start of the tutorial.
constexpr float kTutorialChaseTime = 1;
/// Seconds from a theme exit to the fade to white.
constexpr float kThemeExitFadeDelay = 1.5f;
/// Achievement steps for hidden routes and perfect boards stop at these counts.
constexpr int32_t kHiddenRouteAchievementCap = 50;
const std::string kHiddenRouteAchievement = "achievement_hidden_routes";
const std::string kJumpObstacleAchievement = "achievement_jump_obstacles";
const std::string kDuckObstacleAchievement = "achievement_duck_obstacles";

// Null both when there is no game controller and when it holds no endless controller, so callers
// need a single check.
EndlessTrackController* Endless() {
    GameController* game = GameController::Instance().Get();
    return game ? game->endlessController.Get() : nullptr;
}

void ReportMission(Mission::EObjectiveType objective) {
    if (MissionManager* missions = MissionManager::Instance().Get()) missions->IncrementMissionScore(objective, 1);
}

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    for (std::string_view candidate : tags) {
        if (tag == candidate) return true;
    }
    return false;
}

/// What an obstacle is, told by its tag.
enum class ObstacleKind {
    // A tag that is not in the table, an empty one included, or the "Glance" that EngageMorgwen
    // passes. With no boost, invincibility or board it reaches the last branch of ReactToObstacle
    // and costs generic damage.
    Other,
    NoKill,
    Plain,
    Grind,
    GrindRail,
    Explode,
    BearTrap,
    Fall,
    Snapjaw,
    Train,
    Trample,
    Indestructible
};

// Tags are compared whole, so "Obstacle" does not catch "ObstacleGrind" and the order of the rows
// is free. The spelling must stay the same as that of the tags on the objects: a row that no
// longer matches turns its obstacles into Other.
constexpr std::pair<std::string_view, ObstacleKind> kObstacleTags[] = {
    {"ObstacleNoKill", ObstacleKind::NoKill},
    {"Obstacle", ObstacleKind::Plain},
    {"ObstacleGrind", ObstacleKind::Grind},
    {"ObstacleGrindRail", ObstacleKind::GrindRail},
    {"ObstacleExplode", ObstacleKind::Explode},
    {"ObstacleBearTrap", ObstacleKind::BearTrap},
    {"ObstacleFall", ObstacleKind::Fall},
    {"ObstacleSnapjaw", ObstacleKind::Snapjaw},
    {"ObstacleTrain", ObstacleKind::Train},
    {"ObstacleTrample", ObstacleKind::Trample},
    {"ObstacleIndestructable", ObstacleKind::Indestructible},
};

ObstacleKind KindOfObstacle(std::string_view tag) {
    for (const auto& [name, kind] : kObstacleTags) {
        if (name == tag) return kind;
    }
    return ObstacleKind::Other;
}

bool IsOneOf(ObstacleKind kind, std::initializer_list<ObstacleKind> kinds) {
    return std::ranges::find(kinds, kind) != kinds.end();
}

void ShowPanel(std::string_view name, bool show) {
    if (UI* ui = UI::Instance().Get()) ui->DisplayPanel(name, show);
}

/// The obstacle's own reaction: what the engine runs when a collider enters its trigger.
void Broadcast(engine::Collider& collider) {
    collider.GetSceneObject().BroadcastMessage("OnTriggerEnter", engine::Ref<engine::Collider>(&collider));
}

// Reads the count from the save store but writes it through User. A stat not saved yet starts at 0
// and returns 1; without a User the raised count is returned but not kept.
int32_t IncrementStat(std::string_view key) {
    int32_t count = 0;
    SaveStore::Get(key, count);
    ++count;
    if (User* user = User::Instance().Get()) user->SetSetting(key, count);
    return count;
}
}  // namespace

void VrokController::OnTriggerEnterInternal(engine::Ref<engine::Collider> other) {
    // A contact in the same step as a crash, or after the run has ended, must not count:
    // TakeDamage sets Damaged and EndGame sets Stopped, so one crash gives one death.
    if (m_State == State::Stopped || m_State == State::Damaged) return;
    engine::Collider* collider = other.Get();
    if (!collider) return;
    engine::SceneObject& object = collider->GetSceneObject();
    const int layer = object.GetLayer();
    if (layer == static_cast<int>(Layers::LaneWalkerObstacle) || layer == static_cast<int>(Layers::Obstacle)) {
        // Switches off obstacles alone; trigger and respawn zones further down still work.
        if (m_TrackCollision) return;
        // A rail is never a side bump and never a head-on hit here: it skips the lane change
        // branch and then returns before TriggeObstacle.
        const bool rail = object.CompareTag("ObstacleGrindRail");
        if (InLaneChange() && !rail) {
            // EngageMorgwen runs before the ground check, so a side bump in the air still starts
            // or worsens the chase. The glance, shake and speed change are left for a bump on the
            // ground that has not already cost a hit or a respawn.
            if (EngageMorgwen(other) || !m_OnGround) return;
            PlayAnimationInstant(m_IsChangingLanesLeft ? "GlanceL" : "GlanceR");
            PlayAnimationQueued("Cycle");
            m_AudioLaneBounce.PlayClip(1);
            ShakeCamera();
            // The earlier in the lane change the bump comes, the higher the factor: a quotient of
            // 0.1 gives 1.3, 0.4 leaves the speed as it is, and 0.9 cuts it to half.
            m_DrivingVelocity *= 1.4f - m_LaneSwitchingProgress / SwitchLaneSpeed();
            return;
        }
        if (rail) return;
        // In the tutorial a head-on hit sends the player back instead of doing damage, so no death
        // is logged and no board is lost.
        if (!m_TutorialState) {
            TriggeObstacle(other);
            return;
        }
        RespawnInTutorial();
        return;
    }
    if (layer == static_cast<int>(Layers::Triggers)) {
        TriggeEffect(other);
    } else if (layer == static_cast<int>(Layers::RespawnZones)) {
        TriggerRespawn(other);
    }
}

void VrokController::RespawnInTutorial() {
    // With no usable point, an empty collider makes TriggerRespawn record the origin at the
    // current distances, so the reset below does not work from cleared values.
    if (!HasRespawnPoint()) TriggerRespawn({});
    SetToRespawnPoint();
    ShowPanel("Flash", true);
    if (Morgwen* villain = Morgwen::Instance().Get()) villain->MorgwenEnd();
}

void VrokController::TriggeObstacle(engine::Ref<engine::Collider> other) {
    // Three states let the player pass through: already damaged, in a coin jump, or still in the
    // immunity that StartVrokRecovery grants through m_RecoveryTime.
    if (m_State == State::Damaged || m_CoinJumpState || m_RecoveryTime > kImmunityEpsilon) return;
    engine::Collider* collider = other.Get();
    // A missing collider becomes an empty tag, which is treated as Other rather than ignored.
    ObstacleHit(collider ? collider->GetSceneObject().GetTag() : std::string(), other);
}

void VrokController::ObstacleHit(std::string_view tag, engine::Ref<engine::Collider> object) {
    Damage damage = ReactToObstacle(tag, object.Get());
    // Cleared after the reaction and not before it, so panels, broadcasts and mission counts still
    // happen while invincible for debugging; just the damage is dropped.
    if (m_DebugInvincible) damage = Damage::None;
    if (damage != Damage::None) TakeDamage(damage, tag, object);
}

// Carries out the side effects of a hit and returns the damage left for the caller to apply.
// Protection is tested from strongest to weakest: boost, invincibility pickup, skateboard, then on
// foot. Just the on-foot branches can return damage, so a train costs a boarder the board and a
// runner the run. A new kind needs a decision in every one of these groups, as the final else of
// each catches what is not listed.
VrokController::eDamageState VrokController::ReactToObstacle(std::string_view tag, engine::Collider* collider) {
    Damage damage = Damage::None;
    const auto broadcast = [collider] {
        if (collider) Broadcast(*collider);
    };
    const auto crack = [] { ShowPanel("Crack", true); };
    const PickupManager* pickups = PickupManager::Instance().Get();
    const bool invincible = pickups && pickups->Invincibility();
    using enum ObstacleKind;
    const ObstacleKind kind = KindOfObstacle(tag);
    // While boosting, hidden routes still count and open; every other obstacle is ignored without
    // an effect.
    if (m_BoostState != eBoostState::None) {
        if (kind == NoKill) {
            ReportMission(Mission::EObjectiveType::k_findHiddenRoutes);
            broadcast();
        }
    } else if (invincible) {
        // Listed obstacles react by themselves to the broadcast and the run goes on. The rest,
        // such as a train or a fall, start a recovery, which grants immunity and freezes the game
        // for a moment.
        if (IsOneOf(kind, {NoKill, Plain, Grind, Explode, BearTrap, GrindRail})) {
            broadcast();
        } else {
            StartVrokRecovery();
        }
    } else if (m_SkateboardState) {
        if (kind == NoKill) {
            ReportMission(Mission::EObjectiveType::k_findHiddenRoutes);
            broadcast();
        } else if (IsOneOf(kind, {Plain, Grind, Explode, BearTrap})) {
            // Smaller obstacles cost the board but are told of the hit, so they can react; the run
            // continues without a recovery.
            ReportMission(Mission::EObjectiveType::k_softHitObstacle);
            ReportMission(Mission::EObjectiveType::k_tripOver);
            SkateboardHit();
            crack();
            broadcast();
        } else if (kind == GrindRail) {
            // The single board hit that leaves the board with the player: the crack shows, and
            // that is all.
            crack();
        } else {
            // Against a train, a fall and the like, losing the board is not enough, as the player
            // is still inside the obstacle. The recovery adds the immunity needed to get past it.
            SkateboardHit();
            StartVrokRecovery();
            crack();
        }
    } else if (kind == NoKill) {
        ReportMission(Mission::EObjectiveType::k_findHiddenRoutes);
        if (IncrementStat("Stat_Hidden") < kHiddenRouteAchievementCap) {
            GooglePlay::IncrementAchievement(kHiddenRouteAchievement, 1);
        }
        broadcast();
        // These hit ahead of the invincible branch below, so they are listed though the last branch hits alike.
        // NOLINTNEXTLINE(bugprone-branch-clone)
    } else if (IsOneOf(kind, {Fall, BearTrap, Explode, Snapjaw})) {
        damage = Damage::Generic;
    } else if (IsOneOf(kind, {Train, Trample})) {
        damage = Damage::Trample;
    } else if (kind == Indestructible) {
        damage = Damage::Splat;
    } else if (kind == Grind) {
        damage = Damage::Generic;
        crack();
        broadcast();
    } else if (kind == GrindRail) {
    } else if (m_DebugInvincible) {
        // Reached by Plain and Other alone, since the kinds above are matched first. It shows the
        // hit although no damage follows.
        crack();
        broadcast();
    } else {
        damage = Damage::Generic;
    }
    return damage;
}

void VrokController::TakeDamage(eDamageState damage, std::string_view tag, engine::Ref<engine::Collider> collider) {
    // The damage fields are filled before SetState at the end, so that code run by the state
    // change finds the values of this crash and not of the one before.
    m_DamageState = damage;
    m_DamageCollider = collider;
    eCollisionCutsceneType cutscene = eCollisionCutsceneType::None;
    TrackSystemHelper::TryGetCutsceneType(collider.Get(), cutscene);
    m_DamageCollisionCutsceneType = static_cast<int32_t>(cutscene);
    const TrackObjectCollision* obstacle = nullptr;
    // Climbs from the collider's object through its parents and stops at the first
    // TrackObjectCollision, so a collider on a child part is reported under the nearest track
    // object that holds it. Without a collider the loop does not run and the tag is used.
    for (engine::SceneObject* object = collider.Get() != nullptr ? &collider->GetSceneObject() : nullptr;
         object != nullptr && obstacle == nullptr; object = object->GetParent()) {
        obstacle = object->FindComponent<TrackObjectCollision>();
    }
    // A track object names itself; anything else is known by its tag.
    MetricsParams params;
    if (obstacle != nullptr) {
        // An empty name is logged but does not hold back the event or the damage.
        if (obstacle->metricDeathName.empty()) {
            engine::Log::Error("Expected metricDeathName this to have been setup already for: {}",
                               obstacle->GetSceneObject().GetName());
        }
        params["CollisionObject"] = obstacle->metricDeathName;
    } else {
        params["Collider"] = std::string(tag);
    }
    // Rounded to whole units, and the velocity below to one decimal: 1234.6 is sent as "1235" and
    // 21.37 as "21.4".
    params["Distance"] = fmt::format("{:.0f}", m_Distance);
    params["DistanceUnscaled"] = fmt::format("{:.0f}", m_DistanceUnscaled);
    params["DrivingVelocity"] = fmt::format("{:.1f}", m_DrivingVelocity);
    MetricsManager::LogEvent("GamePlay", "Death", &params);
    SetState(State::Damaged);
}

void VrokController::SkateboardHit() {
    // The board goes first and the prefix changes to OnFoot before "Cycle" is queued, so the hit
    // is followed by the running cycle and not the boarding one.
    LooseSkateboard(false);
    PlayAnimationInstant("Hit");
    AnimationPrefix(Prefix::OnFoot);
    PlayAnimationQueued("Cycle");
    m_AudioHit.PlayClip(1);
    SetDuckView(false);
    SetTunnelView(false);
}

// The villain.

bool VrokController::EngageMorgwen(engine::Ref<engine::Collider> collider) {
    // True means the bump has already been paid for, by a hit or a tutorial respawn, and the
    // caller adds no glance. False covers the exempt states here, a bump on the board, and a first
    // stumble that merely starts the chase.
    if (m_AnimationPrefix == Prefix::Wingsuit || m_CoinJumpState || m_DebugInvincible) return false;
    ReportMission(Mission::EObjectiveType::k_tripOver);
    if (m_SkateboardState) {
        // On the board a first stumble starts the chase. A second one while the cooldown is still
        // running ends the chase and takes the board instead of the run.
        if (m_MorgwenCooldownTimer <= 0) {
            StartMorgwenChase();
        } else {
            StopMorgwenChase();
            LooseSkateboard(false);
        }
        if (MissionManager* missions = MissionManager::Instance().Get())
            missions->IncrementMissionScore(Mission::EObjectiveType::k_softHitObstacle, 1);
        return false;
    }
    const Morgwen* villain = Morgwen::Instance().Get();
    // Without the villain in the scene its chase is the cooldown.
    const bool followed = villain ? villain->BossFollowPlayer() : m_MorgwenCooldownTimer > 0;
    if (followed) {
        if (m_TutorialState) {
            RespawnInTutorial();
        } else {
            // The hit goes through ObstacleHit and not TriggeObstacle, so the immunity tests there
            // do not apply, but a boost or invincibility can still absorb it.
            ObstacleHit("Glance", collider);
        }
        return true;
    }
    StartMorgwenChase();
    return false;
}

// Sets the villain following and restarts the cooldown rather than adding to it. The outfit power
// scales the base time, while the board's value takes off a percentage of the unscaled base: with
// a base of 10, a power of 0.5 and a board value of 20, the timer is 5 - 2 = 3.
void VrokController::StartMorgwenChase() {
    if (Morgwen* villain = Morgwen::Instance().Get()) villain->BossFollowPlayer(true);
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const float morgwenPower = powers ? powers->MorgwenPower() : 1.0f;
    m_MorgwenCooldownTimer = m_MorgwenChaseTime * morgwenPower;
    if (m_SkateboardState) {
        const auto boardTimer = static_cast<float>(
            powers ? powers->SkateboardPowerValue(OutfitPowerManager::eSkateboardPower::MorgwenTimer) : 0);
        m_MorgwenCooldownTimer += m_MorgwenChaseTime * (boardTimer * -0.01f);
    }
    if (MissionManager* missions = MissionManager::Instance().Get())
        missions->IncrementMissionScore(Mission::EObjectiveType::k_softHitObstacle, 1);
}

// Clears the timer even without a villain, because EngageMorgwen falls back on the timer alone in
// that case.
void VrokController::StopMorgwenChase() {
    m_MorgwenCooldownTimer = 0;
    Morgwen* villain = Morgwen::Instance().Get();
    if (villain && villain->BossFollowPlayer()) villain->BossFollowPlayer(false);
}

// The short tutorial time must be set after StartMorgwenChase, which would otherwise overwrite it
// with the full chase time.
void VrokController::StartIntroMorgwenChase() {
    StartMorgwenChase();
    if (m_TutorialState) m_MorgwenCooldownTimer = kTutorialChaseTime;
    if (Morgwen* villain = Morgwen::Instance().Get()) villain->MorgwenStartChase();
}

// Recovery.

void VrokController::StartVrokRecovery() {
    ReportMission(Mission::EObjectiveType::k_tripOver);
    // The same duration serves two clocks: the immunity left, and a deadline for hiding items. The
    // deadline uses unscaled time because the scale of 0 set next stops game time, and a deadline
    // in game time would not come.
    m_RecoveryTime = m_HideParticleFillScreenTime;
    m_HideItemsTime = engine::Time::UnscaledNow() + m_HideParticleFillScreenTime;
    engine::Time::SetScale(0);
    ShowPanel("Smokescreen", true);
    ExtensionMethods::InvokeBK(*this, "EndVrokRecovery", kSmokescreenTime);
}

void VrokController::HideLaneItems() {
    engine::Time::SetScale(1);
    if (EndlessTrackController* endless = Endless()) {
        endless->DestroyLaneItems(m_CurrentVelocity * m_SkateboardRecoveryTime, std::numeric_limits<float>::max(), 0,
                                  TrackNodeLayerMgr::DestroyType::SkateboardCollision, TrackLayer::RangeType::Partial);
    }
}

void VrokController::EndVrokRecovery() {
    ShowPanel("Smokescreen", false);
}

// Drops both pending parts of a recovery: the delayed call by its name, which must match the one
// given to InvokeBK, and the item deadline, where the largest float stands for none.
void VrokController::CancelVrokRecorvery() {
    ExtensionMethods::CancelInvokeBK(*this, "EndVrokRecovery");
    m_HideItemsTime = std::numeric_limits<float>::max();
}

// Respawn points.

void VrokController::TriggerRespawn(engine::Ref<engine::Collider> collider) {
    // An empty collider is a valid call and records the origin. A zone without its view returns
    // before anything is written, so the earlier point stays in force.
    glm::vec3 point(0);
    if (engine::Collider* zone = collider.Get()) {
        // A zone without its respawn view is a content fault: it records nothing.
        const auto* view = zone->GetSceneObject().FindComponent<RespawnTriggerTrackView>();
        if (view == nullptr) return;
        point = view->GetRespawnPoint();
    }
    m_RespawnDistanceUnscaled = m_DistanceUnscaled;
    m_RespawnDistanceScaled = m_Distance;
    m_RespawnPoint = point;
}

bool VrokController::HasRespawnPoint() const {
    // Negative means no point, as ClearRespawnPoint leaves it. The next test rejects a point too
    // far ahead of the player, such as one kept from before the distance was reset.
    if (m_RespawnDistanceUnscaled < 0) return false;
    if (m_RespawnDistanceUnscaled > m_DistanceUnscaled + kMaxRespawnDistanceUnscaled) return false;
    const EndlessTrackController* endless = Endless();
    // Without a track the point counts as on it.
    const float toStartOfTracks =
        endless ? endless->FindLengthFromVrokToStartOfActiveTracks() : std::numeric_limits<float>::max();
    return m_RespawnDistanceScaled >= m_DistanceUnscaled - toStartOfTracks;
}

void VrokController::ClearRespawnPoint() {
    m_RespawnDistanceUnscaled = -1;
    m_RespawnDistanceScaled = -1;
    m_RespawnPoint = glm::vec3(-1);
}

// Puts the run back to the recorded point and its distances. Lane change, controls and grind are
// ended first so that they do not go on moving the player. The current, next and interpolated lane
// positions all get the same point, which leaves no distance to slide across.
void VrokController::SetToRespawnPoint() {
    if (GameController* game = GameController::Instance().Get()) game->ResetLaneItemsNextFixedUpdate();
    if (TrackParticleMgr* particles = TrackParticleMgr::Instance().Get()) particles->StopAllVrokParticles();
    ClearLaneChange();
    ClearControlStates();
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindEnd();
    GrindStateEnd(true);
    m_CurrentLanePosition = m_RespawnPoint;
    m_NextLanePosition = m_RespawnPoint;
    m_InterpolatedLanePosition = m_RespawnPoint;
    m_DistanceUnscaled = m_RespawnDistanceUnscaled;
    m_Distance = m_RespawnDistanceScaled;
    SetInitialPositionAndRotation(m_RespawnPoint, engine::Quaternions::kIdentity);
    if (FollowManager* trail = FollowManager::Instance().Get()) trail->ResetMovement();
    // A grind ended by the respawn must not keep its animation set, so the prefix returns to Board
    // before "Cycle" is played.
    if (m_AnimationPrefix == Prefix::Grind) m_AnimationPrefix = Prefix::Board;
    StopAnimation();
    PlayAnimationInstant("Cycle");
}

// Death and the end of a run.

void VrokController::Death() {
    // The run is shut down before the save-me menu opens, so that menu appears over a stopped
    // player with normal time. SaveMeResumeGame is the way back from here.
    if (CameraController* cameras = CameraController::Instance().Get()) cameras->ClearCameraBehaviour();
    EndGame();
    if (UI* ui = UI::Instance().Get()) ui->MainCameraGO(false);
    if (GameController* game = GameController::Instance().Get()) game->Death();
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->HideMenu();
    // Back pressed in the last frames before the crash paused a run that has now ended.
    if (PauseMenu* pause = PauseMenu::Instance().Get()) pause->Dismiss();
    if (SaveMeScreen* saveMe = SaveMeScreen::Instance().Get()) saveMe->ShowMenu();
}

// Brings the run to a stop and undoes whatever may be half done: a slow-down, a recovery freeze,
// an open tunnel, running effects and the chase. Setting the time scale to 1 matters when a run
// ends during a recovery, as the screens that follow would otherwise inherit a scale of 0.
void VrokController::EndGame() {
    m_SlowDownTime = 0;
    m_HideItemsTime = std::numeric_limits<float>::max();
    m_DrivingVelocity = 0;
    engine::Time::SetScale(1);
    // The roof is switched on before the reference is dropped, since the reference is what links
    // the player to that tunnel's roof.
    if (engine::SceneObject* roof = m_RoofTransform.Get()) roof->SetActive(true);
    m_RoofTransform.Reset();
    ExtensionMethods::CancelInvokeBK(*this, "StartSkyCoinsParticles");
    if (engine::ParticleSystem* grind = m_GrindEffect.Get()) grind->GetSceneObject().SetActive(false);
    for (engine::ParticleSystem* emitter : {m_SkyCoinsEmitter.Get(), m_SpeedEmitter.Get(), m_SkateboardEffect.Get()}) {
        if (emitter) emitter->Stop();
    }
    if (Morgwen* villain = Morgwen::Instance().Get()) villain->MorgwenEnd();
    SetState(State::Stopped);
    if (VrokVideoRecorder* recorder = VrokVideoRecorder::Instance().Get()) recorder->StopRecording(nullptr);
    GrindStateEnd(true);
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->EndGame();
    SetInitialPositionAndRotation(glm::vec3(0), engine::Quaternions::kIdentity);
    if (MissionManager* missions = MissionManager::Instance().Get())
        missions->StopTimedMission(Mission::EObjectiveType::k_runInSameLane);
}

void VrokController::SaveMeResumeGame() {
    // EndGame zeroed the driving speed but not m_CurrentVelocity, so the new speed is a share of
    // the latter: 20 with a factor of 0.5 restarts at 10.
    m_DrivingVelocity = m_CurrentVelocity * m_SkateboardRecoverySpeedFactor;
    SetTunnelView(false);
    SetDuckView(false);
    SetCameraState(m_CameraFollow, false);
    StopAnimation();
    AnimationPrefix(Prefix::OnFoot);
    PlayAnimationInstant("Cycle");
    if (engine::ParticleSystem* effect = m_SkateboardEffect.Get()) effect->Stop();
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->ShowMenu();
    // The root's present pose becomes the initial one again, replacing the origin that EndGame
    // set.
    if (engine::Transform* root = m_VrokTransformRoot.Get()) {
        SetInitialPositionAndRotation(root->GetPosition(), root->GetRotation());
    }
    if (UI* ui = UI::Instance().Get()) ui->MainCameraGO(true);
    SetState(State::Running);
    if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->PausePickups(false);
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->ResetFace();
}

// Track triggers.

void VrokController::TriggeEffect(engine::Ref<engine::Collider> other) {
    engine::Collider* collider = other.Get();
    if (!collider) return;
    engine::SceneObject& object = collider->GetSceneObject();
    const std::string& tag = object.GetTag();
    const std::string& name = object.GetName();
    if (tag == "Trigger_JumpDetection") {
        IncrementStat("Stat_JumpObsticle");
        GooglePlay::IncrementAchievement(kJumpObstacleAchievement, 1);
        if (OutfitPowerManager* powers = OutfitPowerManager::Instance().Get()) powers->DuckJunmpPower();
        if (MissionManager* missions = MissionManager::Instance().Get())
            missions->IncrementMissionScore(Mission::EObjectiveType::k_jumpSmallObstacles, 1);
    } else if (tag == "Trigger_DuckDetection") {
        // Passing under without ducking earns nothing, and the rest of the branch is skipped.
        if (!m_DuckingState) return;
        // Keeps a duck from running out under the obstacle: 0.1 seconds left becomes 0.2, while
        // 0.3 stays as it is. The board's remaining time gets the same help below, so it does not
        // expire there either.
        if (m_DuckingTimer <= kDuckStretchBelow) m_DuckingTimer += kDuckStretch;
        if (m_SkateboardState && m_SkateboardPickupHandler &&
            m_SkateboardPickupHandler->TimeLeft() <= kDuckStretchBelow) {
            m_SkateboardPickupHandler->AddTime(kDuckStretch);
        }
        GooglePlay::IncrementAchievement(kDuckObstacleAchievement, 1);
        if (OutfitPowerManager* powers = OutfitPowerManager::Instance().Get()) powers->DuckJunmpPower();
        if (MissionManager* missions = MissionManager::Instance().Get())
            missions->IncrementMissionScore(Mission::EObjectiveType::k_duckSmallObstacles, 1);
    } else if (IsOneOf(tag, {"Trigger_Halfpipe", "Trigger_Wholepipe", "Trigger_Boss", "Trigger_GrindRail",
                             "Trigger_SideView"})) {
    } else if (tag == "Trigger_EffectsManager") {
        if (RenderTransition* transition = object.FindComponent<RenderTransition>()) transition->TriggerTransition();
    } else if (tag == "Trigger_Knocker") {
        PipeLaneTrigger(name);
    } else if (tag == "Trigger_Tutorial") {
        std::string sign = name;
        // The seven characters of "(Clone)" are cut so that the sign's plain name reaches the UI:
        // "Tutorial_Jump(Clone)" becomes "Tutorial_Jump". The tests below use starts_with and so
        // work on the uncut name.
        if (const size_t clone = sign.find("(Clone)"); clone != std::string::npos) sign.erase(clone, 7);
        if (UI* ui = UI::Instance().Get()) ui->TutorialDisplay(sign);
        if (m_SkateboardPickupHandler) m_SkateboardPickupHandler->ExtraTime(1);
        if (name.starts_with("Tutorial_SkateboardEnd")) LooseSkateboard(true);
        if (name.starts_with("Tutorial_End")) {
            // From here on a head-on hit does damage instead of respawning. The distance is reset
            // as the last step, so the real run counts from zero.
            m_TutorialState = false;
            if (GameController* game = GameController::Instance().Get()) game->tutorialComplete(true);
            if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->TutorialComplete();
            if (UI* ui = UI::Instance().Get()) ui->ResetValues();
            if (MissionManager* missions = MissionManager::Instance().Get()) {
                missions->ToastCurrentProgress();
                missions->StartTimedMission(Mission::EObjectiveType::k_runInSameLane);
            }
            ResetDistance();
        }
    } else if (tag == "Trigger_RunningMode") {
        // A boarder is sent through SkateboardEnd rather than straight to Running.
        SetState(m_State == State::Skateboard ? State::SkateboardEnd : State::Running);
    } else if (tag == "Trigger_Tunnel") {
        if (name.ends_with("Enter")) {
            engine::SceneObject* parent = object.GetParent();
            // The roof is searched for under the trigger's parent, so it belongs to this tunnel
            // and not another. If there is no parent or no "Roof", the reference is emptied, which
            // also drops the roof of an earlier tunnel before the view changes.
            engine::Transform* roof =
                parent ? Transform_FindInChildren::FindInChildren(parent->GetTransform(), "Roof") : nullptr;
            m_RoofTransform =
                roof ? engine::Ref<engine::SceneObject>(&roof->GetSceneObject()) : engine::Ref<engine::SceneObject>();
            SetTunnelView(true);
        } else if (name.ends_with("Exit")) {
            SetTunnelView(false);
        }
    } else if (tag == "Trigger_Duck") {
        if (name.ends_with("Enter")) {
            if (m_DuckingTimer <= kDuckStretchBelow) m_DuckingTimer += kDuckStretch;
            SetDuckView(true);
        } else if (name.ends_with("Exit")) {
            SetDuckView(false);
        }
    } else if (tag == "Trigger_ThemeChange") {
        TriggerExitTheme();
    } else if (tag == "Trigger_Action_Jump") {
        m_BufferedJumping = true;
    } else if (!object.SendMessage("OnTriggerEnter", other)) {
        engine::Log::Error("OnTriggerEnter has no receiver on {}", name);
    }
}

// Gives the second item, or null when the context is missing or has fewer than two. The pointer
// leads into the context, so it must not be used after the context is gone.
const std::string* VrokController::GetCutsceneTheme(const ResourceMan::Context* context) {
    if (!context || context->count() < 2) return nullptr;
    return &context->Item(1);
}

void VrokController::TriggerExitTheme() {
    // Passing through Running first means that Stopped is always entered from the same state,
    // whether the player was on a board or on foot.
    SetState(State::Running);
    SetState(State::Stopped);
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->HideMenu();
    SetCameraState("FollowEndTheme", true);
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Play();
    // The method is named by a string, so renaming FadeDelayWhite means changing it here too.
    ExtensionMethods::InvokeBK(*this, "FadeDelayWhite", kThemeExitFadeDelay);
}

void VrokController::FadeDelayWhite() {
    if (UI* ui = UI::Instance().Get()) ui->FadeScreen(true, engine::Color::kWhite, {}, 0);
}

void VrokController::FadeDelayBlack() {
    if (UI* ui = UI::Instance().Get()) ui->FadeScreen(true, engine::Color::kBlack, {}, 0);
}

// Uses the same white as FadeDelayWhite with the opposite flag, so the two colours must be changed
// together.
void VrokController::OnThemeChangeComplete() {
    if (UI* ui = UI::Instance().Get()) ui->FadeScreen(false, engine::Color::kWhite, {}, 0);
}

}  // namespace game
