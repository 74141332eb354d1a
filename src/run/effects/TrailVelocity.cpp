/*
 * At the end of each frame, sets the object's place and the start speed of the particle system
 * beside it, by rules that depend on the game's state. ReadPlayer fetches the skateboard and its
 * speed together. States without a rule here leave the last values standing.
 */
#include "run/effects/TrailVelocity.h"

#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(TrailVelocity, engine::Component) {
    FIELD(m_Parient);
    FIELD(m_UpdateVelocity);
    FIELD(m_Offset);
}

namespace {

struct Board {
    engine::Transform* skateboard = nullptr;
    float drivingVelocity = 0;  // metres per second
};

// Without a player the transform is null and the speed 0, so the object stays where it is.
Board ReadPlayer() {
    const VrokController* player = VrokController::Instance().Get();
    if (!player) return {};
    return {player->SkateboardTransform(), player->DrivingVelocity()};
}

}  // namespace

void TrailVelocity::OnCreated() {
    GetTransform().SetRotation(engine::Quaternions::kIdentity);
    m_Particles = GetSceneObject().GetComponent<engine::ParticleSystem>();
}

void TrailVelocity::OnFrameEnd() {
    const GameController* game = GameController::Instance().Get();
    if (!game) return;
    const Board player = ReadPlayer();
    engine::ParticleSystem* particles = m_Particles.Get();
    switch (game->state()) {
        case GameController::State::MainMenu:
            if (m_Parient && player.skateboard) {
                // The menu copies the board's rotation as well as its position.
                GetTransform().SetPositionAndRotation(player.skateboard->GetPosition(),
                                                      player.skateboard->GetRotation());
            }
            if (m_UpdateVelocity && particles) particles->SetStartSpeed(engine::ParticleRange(m_Offset));
            break;
        case GameController::State::Intro:
            // Undoes the rotation taken over in the menu; Endless then sets only the position.
            GetTransform().SetRotation(engine::Quaternions::kIdentity);
            break;
        case GameController::State::Endless:
            if (m_Parient && player.skateboard) GetTransform().SetPosition(player.skateboard->GetPosition());
            if (m_UpdateVelocity && particles) {
                // An offset of 2 at 10 m/s gives a start speed of 12.
                particles->SetStartSpeed(engine::ParticleRange(m_Offset + player.drivingVelocity));
            }
            break;
        default:
            break;
    }
}

}  // namespace game
