#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

namespace game {

/// Marks the stretch of a mesh's local z that repeats when the mesh is bent along a guide.
class DeformToSplineReference final : public engine::Component {
    DESCRIBED(DeformToSplineReference);

public:
    /// The shared mesh of the mesh filter on this object, or null.
    std::shared_ptr<engine::Mesh> GetSharedMesh() const;
    /// The repeat region becomes the mesh's whole extent along z.
    void CalcRepeatBounds();
    /// The repeat region as a wire box over the mesh's extent in x and y.
    void DrawGizmos() const;

    void OnCreated() override;
    void OnFrame() override;

    float repeatMinZ = 0;
    float repeatLengthZ = 10;
    bool autoCalculateRepeatBounds = true;

private:
    void RecalculateIfAutomatic();
};

}  // namespace game
