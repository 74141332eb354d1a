/*
 * Drives a particle wall through a four-state cycle. BeginFireWall sets the timer and the state,
 * then OnFrame advances the fade and moves the object, but only while the game is in Endless;
 * otherwise the timer stands still. The rate ramps linearly in both directions.
 */
#include "spline/props/FireWall.h"

#include "engine/reflect/Enum.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "track/piece/TrackLane.h"

namespace game {

DESCRIBE_ENUM(FireWall::eFireWallState, Inactive, Start, Running, End);

DESCRIBE(FireWall, engine::Component) {
    FIELD(m_BoostStartFireRange);
    FIELD(m_Particles);
    FIELD(m_ParticelCount);
    FIELD(m_Timer);
    FIELD(m_State);
    FIELD(m_LaneDistance);
    METHOD(BeginFireWall);
}

void FireWall::OnStarted() {
    SetRate(0);
}

void FireWall::SetRate(float perSecond) {
    if (engine::ParticleSystem* particles = m_Particles.Get()) particles->SetEmissionRate(perSecond);
}

void FireWall::BeginFireWall(bool begin) {
    // Either direction restarts the full fade time, whatever fade was in progress.
    m_Timer = kFadeTime;
    if (begin) m_Lane.reset();
    m_State = begin ? eFireWallState::Start : eFireWallState::End;
}

void FireWall::OnFrame() {
    const GameController* game = GameController::Instance().Get();
    if (game && game->state() == GameController::State::Endless) UpdateWall(engine::Time::Delta());
}

void FireWall::UpdateWall(float deltaTime) {
    // The divisor matches kFadeTime, so the two must change together. With the default 500, a
    // timer of 1.5 during Start gives (2 - 1.5) * 250 = 125 particles per second, and a timer of 0
    // gives 500.
    const float halfRate = m_ParticelCount / 2;
    switch (m_State) {
        case eFireWallState::Inactive:
            return;
        case eFireWallState::Start:
            if (m_Timer > 0) {
                m_Timer -= deltaTime;
                SetRate((kFadeTime - m_Timer) * halfRate);
            } else {
                m_State = eFireWallState::Running;
            }
            break;
        case eFireWallState::End:
            if (m_Timer > 0) {
                m_Timer -= deltaTime;
                SetRate(m_Timer * halfRate);
            } else {
                m_State = eFireWallState::Inactive;
            }
            break;
        case eFireWallState::Running:
            break;
    }
    // Running has no fade step but still gets here, so the wall keeps following the player;
    // Inactive has already returned.
    if (const VrokController* player = VrokController::Instance().Get()) {
        GetTransform().SetPosition(player->GetVrokCollisionFront() + glm::vec3(0, 0, m_BoostStartFireRange));
    }
}

}  // namespace game
