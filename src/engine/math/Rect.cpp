/*
 * Tests points and rectangles against a rectangle after sorting its edges, and maps between points
 * and 0..1 coordinates with the edges as stored.
 */
#include "engine/math/Rect.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

Rect Ordered(const Rect& r) {
    return Rect::MinMaxRect(std::min(r.XMin(), r.XMax()), std::min(r.YMin(), r.YMax()), std::max(r.XMin(), r.XMax()),
                            std::max(r.YMin(), r.YMax()));
}

}  // namespace

bool Rect::Contains(const Vector2& point) const {
    // x = 10 with width -4 becomes 6 to 10, so 6 is inside and 10 is not.
    Rect r = Ordered(*this);
    return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    Rect a = Ordered(*this);
    Rect b = Ordered(other);
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
}

Vector2 Rect::NormalizedToPoint(const Vector2& normalized) const {
    // With that same rectangle, 0 maps to x = 10 and 1 to x = 6.
    return {Mathf::Lerp(XMin(), XMax(), normalized.x), Mathf::Lerp(YMin(), YMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Vector2& point) const {
    return {Mathf::InverseLerp(XMin(), XMax(), point.x), Mathf::InverseLerp(YMin(), YMax(), point.y)};
}

}  // namespace engine
