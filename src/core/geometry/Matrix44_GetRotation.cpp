/*
 * Converts the rotation part of a matrix to a quaternion and measures how far two quaternions
 * differ. GetRotation has four equivalent formulas and picks one whose divisor is large.
 */
#include "core/geometry/Matrix44_GetRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternions.h"

namespace game::Matrix44_GetRotation {

engine::Quaternion GetRotation(const engine::Matrix4& m) {
    // glm is column-major: element (row r, column c) is m[c][r].
    const auto at = [&m](int r, int c) { return m[c][r]; };
    // For a rotation the trace is 4w² - 1, so a positive trace puts s, which equals 4|w|, above 2.
    // The identity has trace 3, giving s = 4 and w = 1.
    const float trace = at(0, 0) + at(1, 1) + at(2, 2);
    if (trace > 0) {
        const float s = 2 * std::sqrt(trace + 1);
        return engine::Quaternions::FromXyzw((at(2, 1) - at(1, 2)) / s, (at(0, 2) - at(2, 0)) / s,
                                             (at(1, 0) - at(0, 1)) / s, s / 4);
    }
    // Here w is at most a half in size, so the largest of x, y and z is at least a half, and the
    // largest diagonal element shows which. A half turn about x has diagonal 1, -1, -1: s is 4, x
    // is 1 and w is 0.
    if (at(0, 0) > at(1, 1) && at(0, 0) > at(2, 2)) {
        const float s = 2 * std::sqrt(1 + at(0, 0) - at(1, 1) - at(2, 2));
        return engine::Quaternions::FromXyzw(s / 4, (at(0, 1) + at(1, 0)) / s, (at(0, 2) + at(2, 0)) / s,
                                             (at(2, 1) - at(1, 2)) / s);
    }
    if (at(1, 1) > at(2, 2)) {
        const float s = 2 * std::sqrt(1 + at(1, 1) - at(0, 0) - at(2, 2));
        return engine::Quaternions::FromXyzw((at(0, 1) + at(1, 0)) / s, s / 4, (at(1, 2) + at(2, 1)) / s,
                                             (at(0, 2) - at(2, 0)) / s);
    }
    const float s = 2 * std::sqrt(1 + at(2, 2) - at(0, 0) - at(1, 1));
    return engine::Quaternions::FromXyzw((at(0, 2) + at(2, 0)) / s, (at(1, 2) + at(2, 1)) / s, s / 4,
                                         (at(1, 0) - at(0, 1)) / s);
}

float MaxDiff(const engine::Quaternion& a, const engine::Quaternion& b) {
    const engine::Quaternion d = engine::Quaternions::Inverse(a) * b;
    // The sign counts: a unit quaternion against its own negation gives d.w = -1 and a result of
    // 2, though both turn alike.
    return std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z), std::abs(d.w - 1)});
}

}  // namespace game::Matrix44_GetRotation
