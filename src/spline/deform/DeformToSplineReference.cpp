/*
 * Keeps a stretch of a mesh's local z as a start and a length, and draws it as a wire box. While
 * the automatic flag is set, creation and every frame copy the stretch from the mesh bounds, so
 * values set by hand last only with the flag off. Without a mesh the fields keep their values and
 * no box is drawn.
 */
#include "spline/deform/DeformToSplineReference.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/SplineGizmos.h"

namespace game {

namespace {
constexpr engine::Color kRepeatColour{1, 0.5f, 0};
}

DESCRIBE(DeformToSplineReference, engine::Component) {
    FIELD(repeatMinZ);
    FIELD(repeatLengthZ);
    FIELD(autoCalculateRepeatBounds);
}

std::shared_ptr<engine::Mesh> DeformToSplineReference::GetSharedMesh() const {
    const engine::MeshFilter* filter = GetSceneObject().FindComponent<engine::MeshFilter>();
    return filter ? filter->GetSharedMesh() : nullptr;
}

void DeformToSplineReference::CalcRepeatBounds() {
    const std::shared_ptr<engine::Mesh> mesh = GetSharedMesh();
    if (!mesh) return;
    repeatMinZ = mesh->GetBoundsMin().z;
    repeatLengthZ = mesh->GetBoundsMax().z - mesh->GetBoundsMin().z;
}

void DeformToSplineReference::RecalculateIfAutomatic() {
    if (autoCalculateRepeatBounds && GetSharedMesh()) CalcRepeatBounds();
}

void DeformToSplineReference::OnCreated() {
    RecalculateIfAutomatic();
}

void DeformToSplineReference::OnFrame() {
    RecalculateIfAutomatic();
}

void DeformToSplineReference::DrawGizmos() const {
    const std::shared_ptr<engine::Mesh> mesh = GetSharedMesh();
    if (!mesh) return;
    const engine::Vector3 min(mesh->GetBoundsMin().x, mesh->GetBoundsMin().y, repeatMinZ);
    const engine::Vector3 max(mesh->GetBoundsMax().x, mesh->GetBoundsMax().y, repeatMinZ + repeatLengthZ);
    const engine::Transform& transform = GetTransform();
    // The box's twelve edges in the object's space.
    for (int edge = 0; edge < 12; ++edge) {
        // Edges 0 to 3 run along x, 4 to 7 along y and 8 to 11 along z, and the two low bits of
        // the index pick the corner on the other two axes. Edge 6 gives axis 1, a = 2 and b = 0
        // with only the second bit set, so it runs along y at max x and min z.
        const int axis = edge / 4;
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        engine::Vector3 from = min;
        if (edge & 1) from[a] = max[a];
        if (edge & 2) from[b] = max[b];
        engine::Vector3 to = from;
        to[axis] = max[axis];
        SplineGizmos::Line(kRepeatColour, transform.TransformPoint(from), transform.TransformPoint(to));
    }
}

}  // namespace game
