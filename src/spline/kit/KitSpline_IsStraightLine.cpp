/*
 * Decides whether a chain of points is straight by comparing the angle of each bend and each
 * rotation step with a tolerance. One overload reads a spline, including its neighbours across
 * connected ends, and the other reads plain lists. Both rely on the AngleBetween pair and stop at
 * the first angle that is too large. The tolerance applies per step, so ten bends of 1 degree pass
 * a tolerance of 1.
 */
#include "spline/kit/KitSpline_IsStraightLine.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game::KitSpline_IsStraightLine {

using engine::Quaternion;
using engine::Vector3;

float AngleBetween(const Vector3& a, const Vector3& b) {
    // atan2 in double: a float acos of a dot product near 1 reads parallel vectors as 0.02 degree apart.
    const glm::dvec3 x(a);
    const glm::dvec3 y(b);
    // Neither input needs unit length, as both terms scale alike. (1, 0, 0) and (1, 1, 0) give 1
    // and 1, hence 45 degrees; the result runs from 0 to 180.
    const double crossLength = glm::length(glm::cross(x, y));
    const double dot = glm::dot(x, y);
    // A zero direction has no angle, so two coinciding points count as no bend.
    if (glm::dot(x, x) == 0 || glm::dot(y, y) == 0) return 0;
    return static_cast<float>(std::atan2(crossLength, dot) * (180.0 / glm::pi<double>()));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    if (engine::Quaternions::ApproximatelyEqual(a, b)) return 0;
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap keeps
    // a dot rounded above 1 inside the domain of acos.
    const double dot = std::min(std::abs(glm::dot(glm::dquat(a), glm::dquat(b))), 1.0);
    // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
    return static_cast<float>(2.0 * std::acos(dot) * (180.0 / glm::pi<double>()));
}

bool IsStraightLine(const engine::KitSpline& spline, float angleTolerance) {
    const size_t count = spline.GetControlPointCount();
    if (count < 2) return false;
    const auto world = [&](size_t i) { return spline.GetControlPoint(i)->GetTransform().GetPosition(); };
    const auto local = [&](size_t i) { return spline.GetControlPoint(i)->GetTransform().GetLocalPosition(); };

    // The kit reports the neighbours across an end only for a connection whose heading is not sharp.
    if (const std::optional<Vector3> before = spline.GetPointBeforeStart()) {
        // Compares the step into the first point with the step out of it, so the join is measured
        // like an inner bend.
        if (AngleBetween(world(0) - *before, world(1) - world(0)) > angleTolerance) return false;
    }
    if (const auto after = spline.GetPointsAfterEnd()) {
        const Vector3 end = world(count - 1);
        if (AngleBetween(end - world(count - 2), after->first - end) > angleTolerance) return false;
    }
    for (size_t i = 2; i < count; ++i) {
        if (AngleBetween(local(i - 1) - local(i - 2), local(i) - local(i - 1)) > angleTolerance) return false;
    }
    for (size_t i = 1; i < count; ++i) {
        const Quaternion& previous = spline.GetControlPoint(i - 1)->GetTransform().GetLocalRotation();
        const Quaternion& current = spline.GetControlPoint(i)->GetTransform().GetLocalRotation();
        if (AngleBetween(previous, current) > angleTolerance) return false;
    }
    return true;
}

bool IsStraightLine(const std::vector<Vector3>& positions, const std::vector<Quaternion>* rotations,
                    float angleTolerance) {
    if (positions.size() < 2) return false;
    if (positions.size() == 2) return true;
    for (size_t i = 1; i + 1 < positions.size(); ++i) {
        if (AngleBetween(positions[i] - positions[i - 1], positions[i + 1] - positions[i]) > angleTolerance) {
            return false;
        }
    }
    // The rotations are walked by their own count, which need not match the number of positions.
    if (rotations && rotations->size() >= 2) {
        for (size_t i = 1; i < rotations->size(); ++i) {
            if (AngleBetween((*rotations)[i - 1], (*rotations)[i]) > angleTolerance) return false;
        }
    }
    return true;
}

}  // namespace game::KitSpline_IsStraightLine
