/*
 * At the end of the frame, stops a playing particle system whose renderer is not visible.
 */
#include "run/effects/EndParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(EndParticles, engine::Component) {}

void EndParticles::OnFrameEnd() {
    const engine::Renderer* renderer = GetSceneObject().FindComponent<engine::Renderer>();
    engine::ParticleSystem* system = GetSceneObject().FindComponent<engine::ParticleSystem>();
    // The IsPlaying test avoids repeated Stop calls while out of view; coming back into view
    // restarts nothing here.
    if (renderer && system && !renderer->IsVisible() && system->IsPlaying()) system->Stop();
}

}  // namespace game
