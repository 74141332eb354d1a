#pragma once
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

    void OnFrame() override;

    engine::Ref<engine::Transform> focusObject;
    engine::Ref<engine::Transform> gameSceneRoot;
    float relocationDistance = 50;  // metres

private:
    void Relocate(const glm::vec3& delta);
};

}  // namespace game
