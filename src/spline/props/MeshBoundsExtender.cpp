#include "spline/props/MeshBoundsExtender.h"

#include "engine/render/Gizmos.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(MeshBoundsExtender, engine::Component) {
    FIELD(sizeOverride);
}

void MeshBoundsExtender::OnCreated() {
    // The shared mesh itself takes the box, so every object that draws it is culled by the wider bounds.
    const auto* filter = GetSceneObject().FindComponent<engine::MeshFilter>();
    if (!filter || !filter->GetSharedMesh()) return;
    engine::Mesh& mesh = *filter->GetSharedMesh();
    mesh.SetBounds((mesh.GetBoundsMin() + mesh.GetBoundsMax()) * 0.5f, sizeOverride);
}

void MeshBoundsExtender::DrawBounds(bool selected) const {
    const auto* filter = GetSceneObject().FindComponent<engine::MeshFilter>();
    if (!filter || !filter->GetSharedMesh()) return;
    const engine::Mesh& mesh = *filter->GetSharedMesh();
    const glm::vec3 centre = (mesh.GetBoundsMin() + mesh.GetBoundsMax()) * 0.5f;
    const glm::vec4 blue{0, 0, 1, 1};
    const glm::vec4 cyan{0, 1, 1, 1};
    engine::Gizmos::SetColor(selected ? cyan : blue);
    // The box's twelve edges, each between two corners that differ in one axis, drawn in the object's space.
    const engine::Transform& transform = GetTransform();
    const auto corner = [&](int bits) {
        const glm::vec3 sign{bits & 1 ? 1.0f : -1.0f, bits & 2 ? 1.0f : -1.0f, bits & 4 ? 1.0f : -1.0f};
        return transform.TransformPoint(centre + sign * sizeOverride * 0.5f);
    };
    for (int from = 0; from < 8; ++from) {
        for (int axis = 1; axis < 8; axis <<= 1) {
            if (!(from & axis)) engine::Gizmos::DrawLine(corner(from), corner(from | axis));
        }
    }
}

}  // namespace game
