/*
 * Evaluates a cardinal spline directly from its points, without any cached samples. `OnFrame`
 * keeps the links up to date: points to their owner's transform, a child to its parent. Position
 * and roll queries split a position into an index and a fraction, fetch four neighbours through
 * `GetPoint`, which applies the mode, and blend them in `Cardinal`. World positions depend on the
 * transform link, so `OnFrame` has to run after points are added.
 */
#include "spline/authoring/Spline.h"

#include <cmath>

#include "engine/reflect/Enum.h"
#include "engine/scene/Transform.h"

namespace game {

using engine::Vector3;

DESCRIBE_ENUM(Spline::Mode, Single, Looping, Connected);

DESCRIBE_NAMED(Spline::Point, void, "Spline.Point") {
    FIELD(positionLocal);
    FIELD(roll);
}

DESCRIBE(Spline, engine::Component) {
    FIELD(drawInEditor);
    FIELD(mode);
    FIELD(childSpline);
    FIELD(parentSpline);
    FIELD(points);
    FIELD(tension);
}

Vector3 Spline::Point::positionWorld() const {
    const engine::Transform* parent = parentTransform.Get();
    // A point that is not linked yet reads as the origin.
    return parent ? parent->TransformPoint(positionLocal) : Vector3(0);
}

void Spline::Point::positionWorld(const Vector3& position) {
    const engine::Transform* parent = parentTransform.Get();
    positionLocal = parent ? parent->InverseTransformPoint(position) : position;
}

void Spline::OnFrame() {
    // Repeated for the whole list, so points added since the last frame get their link too.
    for (Point& point : points) point.parentTransform = &GetTransform();
    if (Spline* child = childSpline.Get()) child->parentSpline = this;
    // Drops a stale back link once the parent has taken another child or none.
    if (const Spline* parent = parentSpline.Get(); parent && parent->childSpline.Get() != this) parentSpline.Reset();
}

int Spline::GetPointCount() const {
    const auto own = static_cast<int>(points.size());
    const Spline* child = childSpline.Get();
    return mode == Mode::Connected && child ? own + child->GetPointCount() : own;
}

const Spline::Point* Spline::GetPoint(int index) const {
    if (points.empty()) return nullptr;
    const auto count = static_cast<int>(points.size());
    switch (mode) {
        case Mode::Looping:
            // The second wrap handles negative indices: with 4 points, -1 gives 3 and 5 gives 1.
            return &points[static_cast<size_t>((index % count + count) % count)];
        case Mode::Connected:
            if (index >= count) {
                // The child maps the remainder by its own mode: with 4 points here, index 5 asks
                // it for point 1.
                if (const Spline* child = childSpline.Get()) return child->GetPoint(index - count);
                return &points.back();
            }
            return &points[static_cast<size_t>(std::max(index, 0))];
        default:
            return &points[static_cast<size_t>(std::clamp(index, 0, count - 1))];
    }
}

float Spline::GetPointRoll(int index) const {
    const Point* point = GetPoint(index);
    return point ? point->roll : 0;
}

template <class V>
V Spline::Cardinal(const V& p0, const V& p1, const V& p2, const V& p3, float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h01 = 1 - h00;
    const float h10 = t3 - 2 * t2 + t;
    const float h11 = t3 - t2;
    // At tension 1 the slope at a point is half the step between its two neighbours; at 0 the
    // slopes vanish and the curve runs straight from p1 to p2.
    const float c = tension * 0.5f;
    return h00 * p1 + h01 * p2 + h10 * c * (p2 - p0) + h11 * c * (p3 - p1);
}

Vector3 Spline::GetPositionWorld(float position) const {
    const int count = GetPointCount();
    if (count == 0) return Vector3(0);
    // Takes off one round: with 4 points, 4.5 becomes 0.5. The cast below truncates toward zero,
    // so positions are expected to be zero or more.
    if (position >= static_cast<float>(count)) position -= static_cast<float>(count);
    const int i = static_cast<int>(position);
    const float t = position - static_cast<float>(i);
    const auto at = [this](int index) {
        const Point* point = GetPoint(index);
        return point ? point->positionWorld() : Vector3(0);
    };
    return Cardinal(at(i - 1), at(i), at(i + 1), at(i + 2), t);
}

float Spline::GetRoll(float position) const {
    const int count = GetPointCount();
    if (count == 0) return 0;
    if (position >= static_cast<float>(count)) position -= static_cast<float>(count);
    const int i = static_cast<int>(position);
    const float t = position - static_cast<float>(i);
    return Cardinal(GetPointRoll(i - 1), GetPointRoll(i), GetPointRoll(i + 1), GetPointRoll(i + 2), t);
}

Vector3 Spline::GetDirection(float /*position*/) const {
    return Vector3(0);
}

float Spline::CalcLength(int subPointSamples) const {
    const int count = GetPointCount();
    if (count < 2 || subPointSamples < 1) return 0;
    float length = 0;
    Vector3 previous = GetPositionWorld(0);
    for (int i = 0; i < count; ++i) {
        // Sampling stops one step short of the count, at 3.9 for 4 points and 10 samples, because
        // position 4 would wrap back to the start. The very first sample equals `previous` and
        // adds nothing.
        for (int s = 0; s < subPointSamples; ++s) {
            const Vector3 sample =
                GetPositionWorld(static_cast<float>(i) + static_cast<float>(s) / static_cast<float>(subPointSamples));
            length += glm::length(sample - previous);
            previous = sample;
        }
    }
    return length;
}

}  // namespace game
