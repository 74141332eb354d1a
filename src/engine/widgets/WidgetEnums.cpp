/*
 * Describes the widget enums to reflection and converts a pivot to and from a fraction of the
 * widget's size.
 */
#include "engine/widgets/WidgetEnums.h"

#include "engine/reflect/Enum.h"

namespace engine {

DESCRIBE_ENUM(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
DESCRIBE_ENUM(AnchorUpdate, OnEnable, OnUpdate, OnStart);
DESCRIBE_ENUM(Clipping, None, SoftClip, ConstrainButDontClip);

glm::vec2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0, 1};
        case Pivot::Top:
            return {0.5f, 1};
        case Pivot::TopRight:
            return {1, 1};
        case Pivot::Left:
            return {0, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1, 0.5f};
        case Pivot::BottomLeft:
            return {0, 0};
        case Pivot::Bottom:
            return {0.5f, 0};
        case Pivot::BottomRight:
            return {1, 0};
    }
    // Reached only by a value outside the enum, which counts as Center.
    return {0.5f, 0.5f};
}

// Cuts each axis into thirds and relies on Pivot being declared in rows of three from the top:
// (0.9, 0.5) gives column 2 and row 1, so 5, which is Right.
Pivot PivotFromOffset(glm::vec2 offset) {
    const int column = offset.x < 1.0f / 3 ? 0 : (offset.x > 2.0f / 3 ? 2 : 1);
    const int row = offset.y > 2.0f / 3 ? 0 : (offset.y < 1.0f / 3 ? 2 : 1);
    return static_cast<Pivot>(row * 3 + column);
}

}  // namespace engine
