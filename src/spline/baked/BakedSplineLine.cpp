/*
 * Answers every spline query from two end points, one rotation and a few values derived from them,
 * with no sample tables. The constructor and Place both compute the unit tangent, the up vector
 * and the length, and the reads rely on those staying in step with the ends. Nearest-point queries
 * all go through one projection onto the segment.
 */
#include "spline/baked/BakedSplineLine.h"

#include <algorithm>
#include <limits>

#include "engine/math/Matrices.h"
#include "engine/math/Vectors.h"
#include "spline/baked/SplineGizmos.h"

namespace game {

using engine::Vector3;

// The derived members are computed from the parameters, not from the fields, so they do not depend
// on the order in which the fields are declared.
BakedSplineLine::BakedSplineLine(std::string name, const Vector3& pos0, const Vector3& pos1,
                                 const engine::Quaternion& rot)
    : pos{pos0, pos1},
      rot(rot),
      tangent(engine::Vectors::Normalized(pos1 - pos0)),
      up(rot * engine::Vectors::kUp),
      m_Name(std::move(name)),
      m_Length(engine::Vectors::Distance(pos0, pos1)) {}

// Each value derived from the ends or the rotation has to be set again here, or the constant reads
// would still describe the old line.
void BakedSplineLine::Place(std::string_view name, const Vector3& pos0, const Vector3& pos1,
                            const engine::Quaternion& rotation) {
    pos = {pos0, pos1};
    rot = rotation;
    tangent = engine::Vectors::Normalized(pos1 - pos0);
    up = rotation * engine::Vectors::kUp;
    m_Name.assign(name);
    m_Length = engine::Vectors::Distance(pos0, pos1);
}

Vector3 BakedSplineLine::InterpolateLocal(int cpId, float localF) const {
    // Index 1, the last control point, gives the end whatever the fraction, and so does any other
    // index but 0.
    if (cpId != 0) return pos[1];
    return pos[0] + (pos[1] - pos[0]) * std::clamp(localF, 0.0f, 1.0f);
}

int BakedSplineLine::TFToSegment(float tf, float& localF) const {
    // A tf of 1 stays in segment 0 with a fraction of 1; there is no segment 1 to move on to.
    localF = std::clamp(tf, 0.0f, 1.0f);
    return 0;
}

Vector3 BakedSplineLine::Interpolate(float tf) const {
    return pos[0] + (pos[1] - pos[0]) * std::clamp(tf, 0.0f, 1.0f);
}

// With a length of 8, distance 2 gives 0.25, distance 10 gives 1 and a negative distance gives 0.
// Both conversions use the stored length, so they follow SetLength while positions keep following
// the ends.
float BakedSplineLine::DistanceToTF(float distance) const {
    if (distance < 0) return 0;
    if (distance > m_Length) return 1;
    // A line of no length is all start.
    return m_Length > 0 ? distance / m_Length : 0;
}

float BakedSplineLine::TFToDistance(float tf) const {
    return m_Length * std::clamp(tf, 0.0f, 1.0f);
}

float BakedSplineLine::GetNearestPointTFCatmulRom(const Vector3& p) const {
    float tf;
    GetNearestPointOnApproximation(p, tf);
    return tf;
}

// Projects p onto the line and clamps to the segment. From (0,0,0) to (4,0,0), the point (1,3,0)
// gives 4 / 16 = 0.25 and the result (1,0,0).
Vector3 BakedSplineLine::GetNearestPointOnApproximation(const Vector3& p, float& approxTf) const {
    const Vector3 d = pos[1] - pos[0];
    const float lengthSqr = glm::dot(d, d);
    // A line of no length is one point, nearest at its start.
    approxTf = lengthSqr > 0 ? std::clamp(glm::dot(p - pos[0], d) / lengthSqr, 0.0f, 1.0f) : 0;
    return pos[0] + d * approxTf;
}

float BakedSplineLine::GetNearestPointTFCatmulRom(const Vector3& p, Vector3& approximationPosition) const {
    float tf;
    approximationPosition = GetNearestPointOnApproximation(p, tf);
    return tf;
}

engine::Bounds BakedSplineLine::GetBounds(const engine::Matrix4& transform) const {
    const Vector3 a = engine::Matrices::MultiplyPoint3x4(transform, pos[0]);
    const Vector3 b = engine::Matrices::MultiplyPoint3x4(transform, pos[1]);
    // The matrix may swap which end is lower on an axis, so each axis is sorted. Ends at 6 and 2
    // give centre 4 and size 4.
    const Vector3 min = glm::min(a, b);
    const Vector3 max = glm::max(a, b);
    return {min + (max - min) / 2.0f, max - min};
}

void BakedSplineLine::DrawGizmos(bool /*selected*/, const engine::Color& colSpline, int /*samples*/) const {
    if (m_ShowControlPoints) {
        for (const Vector3& point : pos) SplineGizmos::Sphere(colSpline, point, SplineGizmos::kControlPointRadius);
    }
    SplineGizmos::Line(colSpline, pos[0], pos[1]);
    // Both ends carry the same up and tangent marks, since neither changes along the line.
    for (const Vector3& point : pos) {
        if (m_ShowOrientation) {
            SplineGizmos::Line(SplineGizmos::kOrientationColour, point, point + up * SplineGizmos::kOrientationLength);
        }
        if (m_ShowTangents) SplineGizmos::Line(SplineGizmos::kTangentColour, point, point + tangent);
    }
}

}  // namespace game
