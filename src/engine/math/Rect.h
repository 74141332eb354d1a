#pragma once
#include "engine/math/MathTypes.h"

namespace engine {

/// An axis-aligned rectangle from its lower left corner (`x`, `y`) and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Inside when on or right of the left edge and left of the right edge (likewise for y); a rectangle with a
    /// negative size is taken as its mirror.
    bool Contains(const Vector2& point) const;
    /// True when the two share an area (touching edges do not count).
    bool Overlaps(const Rect& other) const;
    /// The point at normalised coordinates (0..1 across each axis, clamped).
    Vector2 NormalizedToPoint(const Vector2& normalized) const;
    /// The normalised coordinates of `point`, clamped to [0, 1]; 0 along an axis of zero size.
    Vector2 PointToNormalized(const Vector2& point) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
