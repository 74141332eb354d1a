#pragma once
#include <cstdint>
#include <span>

#include "engine/math/Bounds.h"

namespace engine {
class BoxCollider;
class MeshFilter;
class SceneObject;
}  // namespace engine

namespace game {

/// What `SceneObject_Bounds::Bounds` gathers.
enum class EncapsulateFlags : uint32_t { MeshFilters = 1, Colliders = 2 };

constexpr EncapsulateFlags operator|(EncapsulateFlags a, EncapsulateFlags b) {
    return static_cast<EncapsulateFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(EncapsulateFlags flags, EncapsulateFlags flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

/// Boxes around a model's meshes or colliders.
namespace SceneObject_Bounds {

/// The box, in the space of `worldToBounds`, around the meshes of the filters; a filter without a mesh is
/// logged and skipped. With nothing to hold, the box runs from +max to -max float.
engine::Bounds MeshBounds(std::span<engine::MeshFilter* const> filters, const engine::Matrix4& worldToBounds);
/// The same around the box colliders' own boxes (centre and size in their object's space).
engine::Bounds ColliderBounds(std::span<engine::BoxCollider* const> colliders, const engine::Matrix4& worldToBounds);

/// The world box around the renderers of the object's mesh filters and/or around its colliders, inactive ones
/// with `includeInactive`; a box of size zero at the origin when there are none.
engine::Bounds Bounds(const engine::SceneObject& obj, EncapsulateFlags flags, bool includeInactive);

}  // namespace SceneObject_Bounds

}  // namespace game
