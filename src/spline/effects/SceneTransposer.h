#pragma once
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

/// The floating origin: once the focus object has drifted `relocationDistance` from the origin of the game
/// scene's root, every direct child of the root moves back by the focus object's offset, so positions stay small
/// and nothing jitters far down the track.
class SceneTransposer final : public engine::Component {
    DESCRIBED(SceneTransposer);

public:
    /// Most particles of one world-space system that a move carries along.
    static constexpr int kMaxRelocatedParticles = 16384;

    void OnStarted() override;
    void OnFrame() override;

    engine::Ref<engine::Transform> focusObject;
    engine::Ref<engine::Transform> gameSceneRoot;
    float relocationDistance = 50;  // metres

private:
    void Relocate(const glm::vec3& delta);
    void MoveParticles(engine::SceneObject& object, const glm::vec3& delta);

    std::vector<engine::Particle> m_WorldSpaceParticles;
};

}  // namespace game
