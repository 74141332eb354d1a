/*
 * Keeps a skateboard grind session and its score. A rail contact reaches GrindStateChange, which
 * opens the session if none is running and passes the rail's group to GrindCombo, where a new
 * group raises the combo. GrindOnRail then adds distance and refills the manual timer, and
 * GrindStateEnd reports the result and clears up. m_GrindState marks the session while
 * m_GrindingState marks the sparks, so the sparks can stop and restart without losing the combo.
 */
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "meta/missions/MissionManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/player/VrokController.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "ui/hud/HUDEndlessPage.h"

namespace game {

using Prefix = VrokController::eAnimationPrefix;

namespace {
/// The combo past which the sparks stop growing.
constexpr int32_t kMaxEffectCombo = 5;
}  // namespace

float VrokController::ManualTime() const {
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const float manualPower = powers ? powers->ManualPower() : 1.0f;
    return m_ManualTime * manualPower;
}

float VrokController::ManualTimeNomralised() const {
    return m_ManualTimer / ManualTime();
}

// The distance part is cut to a whole number before the combo multiplies it: distance 2.75, base
// multiplier 10 and combo 2 give 27 * 2 = 54, not 55.
int32_t VrokController::SubGrindComboScore() const {
    return m_GrindRailCombo * static_cast<int32_t>(m_GrindDistance * static_cast<float>(m_GrindDistanceBaseMultiplier));
}

void VrokController::GrindStateChange(engine::Ref<engine::Collider> railCollider) {
    if (!m_SkateboardState) return;
    if (!m_GrindState) {
        // The reset has to come before GrindCombo below, or it would wipe out the combo step that
        // this first rail earns.
        GrindStateReset();
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindComboStart();
        if (engine::ParticleSystem* effect = m_GrindEffect.Get()) effect->GetSceneObject().SetActive(true);
        m_GrindState = true;
        m_ManualTimer = ManualTime();
        m_GrindManualState = false;
    }
    // The rail's grind group is the "Grind:" name that the track object gave its collider.
    std::string group;
    if (engine::Collider* rail = railCollider.Get()) {
        if (std::optional<std::string> found = TrackObjectCollision::FindGrindGroup(*rail)) group = *found;
    }
    // With no collider or no group name the string is empty and GrindCombo ignores it, yet the
    // session still runs.
    GrindCombo(group);
    PauseSkateboard(true);
    GrindEffect(true);
}

void VrokController::GrindCombo(std::string_view railID) {
    // Touching the same group again earns nothing, so GrindStateChange may be called repeatedly on
    // one rail.
    if (railID.empty() || railID == m_GrindRailID) return;
    GrindManual(false);
    m_GrindDistance = 1;
    m_OLDGrindDistance = 1;
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindNewRail();
    m_GrindRailID = railID;
    ++m_GrindRailCombo;
    m_GrindComboSessionMax = std::max(m_GrindComboSessionMax, m_GrindRailCombo);
    if (MissionManager* missions = MissionManager::Instance().Get()) missions->SetGrindCombo(m_GrindRailCombo);
    if (engine::ParticleSystem* effect = m_GrindEffect.Get()) {
        // A combo of 3 gives size 0.45, rate 80 and scale 1.6; from 5 upward they stay at 0.55,
        // 120 and 2.
        const auto c = static_cast<float>(engine::Mathf::Clamp(m_GrindRailCombo, 0, kMaxEffectCombo));
        effect->SetStartSize(0.3f + 0.05f * c);
        effect->SetEmissionRate(20 + 20 * c);
        effect->GetTransform().SetLocalScale(glm::vec3(1 + 0.2f * c));
    }
    if (m_GrindRailCombo > 0) {
        m_AudioMultiplierIncrement.PlayClip(1);
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindComboMultiplier(m_GrindRailCombo);
    }
}

void VrokController::GrindStateReset() {
    m_GrindManualState = false;
    // Forgetting the rail lets the next session count it again.
    m_GrindRailID.clear();
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const auto comboPower = static_cast<float>(
        powers ? powers->SkateboardPowerValue(OutfitPowerManager::eSkateboardPower::ComboMultiplier) : 0);
    // The combo starts at the outfit's bonus rather than zero: with a bonus of 2, the first rail
    // makes it 3.
    m_GrindRailCombo = static_cast<int32_t>(comboPower);
    m_GrindDistance = 1;
    m_OLDGrindDistance = 1;
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindReset();
}

void VrokController::GrindOnRail() {
    const float dt = engine::Time::Delta();
    m_GrindTime += dt;
    if (m_OnGround) {
        m_GrindDistance += m_DebugAdvance ? 0 : m_DrivingVelocity * dt;
        // The mark moves to the distance reached, not to a whole number: a sound at 2.25 puts the
        // next at 3.25 or later.
        if (m_GrindDistance - m_OLDGrindDistance >= 1) {
            m_AudioScoreIncrement.PlayClip(1);
            m_OLDGrindDistance = m_GrindDistance;
        }
    }
    // The board's power regains 5 % of its time a second.
    if (m_SkateboardPickupHandler) m_SkateboardPickupHandler->ExtraTime(dt * 0.05f);
    m_ManualTimer = std::min(ManualTime(), m_ManualTimer + dt * m_ManualTimeRecharge);
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindManualProgress(m_ManualTimer / ManualTime());
    GrindEffect(true);
}

void VrokController::GrindEffect(bool on) {
    // The guard also applies to switching off, so a caller ending a wall ride must do this while
    // m_WallGrindState is still set.
    if (m_AnimationPrefix != Prefix::Grind && !m_WallGrindState) return;
    if (on == m_GrindingState) return;
    m_GrindingState = on;
    engine::ParticleSystem* effect = m_GrindEffect.Get();
    if (on) {
        if (effect) effect->Play();
        m_GrindDistance = 1;
        m_OLDGrindDistance = 1;
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindNewRail();
    } else {
        if (effect) effect->Stop();
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindEnd();
    }
}

void VrokController::GrindManual(bool on) {
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindManualEnabled(on);
    // Switching off does not pause the board again; GrindStateChange does that on the next
    // contact.
    if (on) PauseSkateboard(false);
    m_GrindManualState = on;
}

void VrokController::GrindStateEnd(bool fail) {
    if (!m_GrindState) return;
    // The HUD hears of the combo's end before GrindStateReset clears the combo and resets the HUD.
    if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->GrindComboEnd(fail);
    if (engine::ParticleSystem* effect = m_GrindEffect.Get()) effect->GetSceneObject().SetActive(false);
    GrindStateReset();
    PauseSkateboard(false);
    m_GrindState = false;
    if (m_State == eState::Tricks) SetState(eState::Running);
}

// Neither direction ends the session, so the combo survives. Resuming goes into the manual and
// leaves the sparks off until GrindStateChange or GrindOnRail starts them.
void VrokController::PauseGrinding(bool paused) {
    if (!m_GrindState) return;
    if (paused) {
        GrindEffect(false);
        GrindManual(false);
    } else {
        GrindManual(true);
    }
}

}  // namespace game
