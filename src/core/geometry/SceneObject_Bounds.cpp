#include "core/geometry/SceneObject_Bounds.h"

#include <limits>
#include <vector>

#include "core/geometry/Bounds_ToPoints.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::SceneObject_Bounds {

engine::Bounds MeshBounds(std::span<engine::MeshFilter* const> filters, const engine::Matrix4& worldToBounds) {
    constexpr float kMax = std::numeric_limits<float>::max();
    engine::Vector3 min(kMax);
    engine::Vector3 max(-kMax);
    for (const engine::MeshFilter* filter : filters) {
        const engine::Mesh* mesh = filter->GetSharedMesh().get();
        if (!mesh) {
            const std::string& name = filter->GetSceneObject().GetName();
            engine::Log::Error("Mesh Filter:{} has missing mesh on sceneobject:{}", name, name);
            continue;
        }
        const engine::Matrix4 toBounds = worldToBounds * filter->GetTransform().GetLocalToWorld();
        engine::Bounds local;
        local.SetMinMax(mesh->GetBoundsMin(), mesh->GetBoundsMax());
        for (const engine::Vector3& corner : Bounds_ToPoints::ToPoints(local)) {
            const engine::Vector3 moved(toBounds * engine::Vector4(corner, 1));
            min = glm::min(min, moved);
            max = glm::max(max, moved);
        }
    }
    return engine::Bounds((min + max) * 0.5f, max - min);
}

engine::Bounds Bounds(const engine::SceneObject& obj, EncapsulateFlags flags, bool includeInactive) {
    std::vector<engine::Bounds> boxes;
    if (HasFlag(flags, EncapsulateFlags::MeshFilters)) {
        std::vector<engine::MeshFilter*> filters;
        obj.GetComponentsInChildren(filters, includeInactive);
        for (const engine::MeshFilter* filter : filters) {
            const auto* renderer = filter->GetSceneObject().FindComponent<engine::Renderer>();
            glm::vec3 center;
            glm::vec3 extents;
            if (renderer && renderer->GetWorldBounds(center, extents)) boxes.emplace_back(center, extents * 2.0f);
        }
    }
    // TODO(physics): with EncapsulateFlags::Colliders, the bounds of every collider of the tree as well.
    engine::Vector3 average(0);
    for (const engine::Bounds& box : boxes) average += box.Center();
    if (!boxes.empty()) average /= static_cast<float>(boxes.size());
    engine::Bounds around(average, engine::Vector3(0));
    for (const engine::Bounds& box : boxes) around.Encapsulate(box);
    return around;
}

}  // namespace game::SceneObject_Bounds
