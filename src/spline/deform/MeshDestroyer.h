#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

namespace game {

/// Lets go of a generated mesh when its object is destroyed, so the mesh does not outlive it.
class MeshDestroyer final : public engine::Component {
    DESCRIBED(MeshDestroyer);

public:
    void OnDestroyed() override;

    std::shared_ptr<engine::Mesh> meshToDestroy;
};

}  // namespace game
