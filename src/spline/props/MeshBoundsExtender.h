#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

/// Widens the bounds of a shared mesh, for meshes that the world bend moves out of their own box.
class MeshBoundsExtender final : public engine::Component {
    DESCRIBED(MeshBoundsExtender);

public:
    void OnCreated() override;
    /// The bounds as a wire box in the object's space: blue, cyan while selected.
    void DrawBounds(bool selected) const;

    glm::vec3 sizeOverride{0};
};

}  // namespace game
