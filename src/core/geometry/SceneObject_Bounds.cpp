/*
 * Computes axis-aligned boxes around the parts of a model. MeshBounds and ColliderBounds move the
 * corners of each local box into the caller's space and keep the extremes, while Bounds collects
 * world boxes below an object and grows one box around them. Box corners are moved, not mesh
 * vertices, so after a rotation the result can be larger than the tightest box.
 */
#include "core/geometry/SceneObject_Bounds.h"

#include <limits>
#include <vector>

#include "core/geometry/Bounds_Rotate.h"
#include "core/geometry/Bounds_ToPoints.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::SceneObject_Bounds {

namespace {
/// Minimum and maximum corners, grown by boxes moved into the bounds' space; they start inside out.
struct Extremes {
    // The first corner added replaces both values. Starting from zero instead would pull the
    // origin into the result.
    engine::Vector3 min{std::numeric_limits<float>::max()};
    engine::Vector3 max{-std::numeric_limits<float>::max()};

    // All eight corners are needed, since a rotation can make a different one the extreme. Turn a
    // box from (0, 0, 0) to (2, 1, 1) by 90 degrees about z: the corner (0, 1, 0) lands on (-1, 0,
    // 0) and sets min.x.
    void Add(const engine::Bounds& local, const engine::Matrix4& toBounds) {
        for (const engine::Vector3& corner : Bounds_ToPoints::ToPoints(local)) {
            // The fourth component of 1 lets the matrix's translation apply. The result's w is
            // dropped without a division, so the matrix must be affine.
            const engine::Vector3 moved(toBounds * engine::Vector4(corner, 1));
            min = glm::min(min, moved);
            max = glm::max(max, moved);
        }
    }
    engine::Bounds Box() const { return engine::Bounds((min + max) * 0.5f, max - min); }
};

/// The collider's solid as a box in its object's space.
engine::Bounds LocalBox(const engine::Collider& collider) {
    const engine::ColliderShape shape = collider.GetShape();
    // Used as it stands for a box shape; spheres and capsules replace it below.
    engine::Vector3 half = shape.halfExtents;
    if (shape.kind == engine::ColliderShape::Kind::Sphere) half = engine::Vector3(shape.radius);
    if (shape.kind == engine::ColliderShape::Kind::Capsule) {
        half = engine::Vector3(shape.radius);
        // The height includes the round ends, and the maximum keeps a short capsule at least as
        // long as a sphere: radius 1 with height 1 gives 1 here, not 0.5.
        half[shape.axis] = std::max(shape.radius, shape.height * 0.5f);
    }
    return engine::Bounds(collider.GetCenter(), half * 2.0f);
}
}  // namespace

engine::Bounds MeshBounds(std::span<engine::MeshFilter* const> filters, const engine::Matrix4& worldToBounds) {
    Extremes extremes;
    for (const engine::MeshFilter* filter : filters) {
        const engine::Mesh* mesh = filter->GetSharedMesh().get();
        if (!mesh) {
            const std::string& name = filter->GetSceneObject().GetName();
            engine::Log::Error("Mesh Filter:{} has missing mesh on sceneobject:{}", name, name);
            continue;
        }
        engine::Bounds local;
        local.SetMinMax(mesh->GetBoundsMin(), mesh->GetBoundsMax());
        // The product applies right to left: from the mesh's space to the world, then into the
        // bounds' space.
        extremes.Add(local, worldToBounds * filter->GetTransform().GetLocalToWorld());
    }
    return extremes.Box();
}

engine::Bounds ColliderBounds(std::span<engine::BoxCollider* const> colliders, const engine::Matrix4& worldToBounds) {
    Extremes extremes;
    for (const engine::BoxCollider* collider : colliders) {
        extremes.Add(engine::Bounds(collider->GetCenter(), collider->GetSize()),
                     worldToBounds * collider->GetTransform().GetLocalToWorld());
    }
    return extremes.Box();
}

engine::Bounds Bounds(const engine::SceneObject& obj, EncapsulateFlags flags, bool includeInactive) {
    // The boxes are collected before any merging, because the starting point below depends on all
    // of them.
    std::vector<engine::Bounds> boxes;
    if (HasFlag(flags, EncapsulateFlags::MeshFilters)) {
        std::vector<engine::MeshFilter*> filters;
        obj.GetComponentsInChildren(filters, includeInactive);
        for (const engine::MeshFilter* filter : filters) {
            const auto* renderer = filter->GetSceneObject().FindComponent<engine::Renderer>();
            glm::vec3 center;
            glm::vec3 extents;
            // A filter without a renderer, or whose renderer reports no bounds, adds nothing.
            // Extents are half sizes, hence the doubling.
            if (renderer && renderer->GetWorldBounds(center, extents)) boxes.emplace_back(center, extents * 2.0f);
        }
    }
    if (HasFlag(flags, EncapsulateFlags::Colliders)) {
        std::vector<engine::Collider*> colliders;
        obj.GetComponentsInChildren(colliders, includeInactive);
        for (const engine::Collider* collider : colliders) {
            boxes.push_back(Bounds_Rotate::Tranform(LocalBox(*collider), collider->GetTransform().GetLocalToWorld()));
        }
    }
    // The merge starts from a box of size zero at the mean of the centres, which lies among the
    // boxes and so does not stretch the result. With centres at x = 10 and x = 20 it starts at 15;
    // starting at the origin would draw the origin in.
    engine::Vector3 average(0);
    for (const engine::Bounds& box : boxes) average += box.Center();
    if (!boxes.empty()) average /= static_cast<float>(boxes.size());
    engine::Bounds around(average, engine::Vector3(0));
    for (const engine::Bounds& box : boxes) around.Encapsulate(box);
    return around;
}

}  // namespace game::SceneObject_Bounds
