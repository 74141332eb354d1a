#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// The point of a widget that its position names.
enum class Pivot : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The pivot as a fraction of the size: (0, 0) bottom-left, (1, 1) top-right.
glm::vec2 PivotOffset(Pivot pivot);
/// The pivot nearest to a fraction of the size.
Pivot PivotFromOffset(glm::vec2 offset);

/// When anchors are applied.
enum class AnchorUpdate : uint8_t { OnEnable, OnUpdate, OnStart };

/// How a panel treats its clip region.
enum class Clipping : uint8_t { None, SoftClip, ConstrainButDontClip };

}  // namespace engine
