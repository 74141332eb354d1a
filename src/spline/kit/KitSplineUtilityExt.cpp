/*
 * Measures how sharply a spline turns at a control point and rolls the points to match. GetBank
 * builds an incoming and an outgoing direction, flattens both onto the plane across the up vector
 * and takes the signed angle between them. SetBank runs it for each point and writes the point's
 * rotation from its tangent plus that roll.
 */
#include "spline/kit/KitSplineUtilityExt.h"

#include <vector>

#include "core/geometry/Vector3Utilities.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game::KitSplineUtilityExt {

using engine::Vector3;

namespace {
constexpr float kHalfway = 0.5f;

// Needs an up of length 1: (3, 4, 0) with up (0, 1, 0) becomes (3, 0, 0), while a longer up would
// subtract too much.
Vector3 RemoveAlong(const Vector3& v, const Vector3& up) {
    return v - up * glm::dot(up, v);
}
}  // namespace

float GetBank(const engine::KitSplineControlPoint& cp, BankSource source, const Vector3& up) {
    const engine::KitSplineControlPoint* next = cp.GetNext();
    const engine::KitSplineControlPoint* prev = cp.GetPrevious();
    const Vector3 t0 = cp.GetTangent(0);
    const engine::KitSplineConnection* connection = cp.FindConnection();
    const engine::KitSplineControlPoint* counterpart = connection ? connection->GetCounterpart(cp) : nullptr;
    // An end point borrows its missing neighbour from the point it is connected to. A side that
    // still has none uses the point's own tangent.
    if (!next && counterpart) {
        next = counterpart->GetNext();
    } else if (!prev && counterpart) {
        prev = counterpart->GetPrevious();
    }

    const Vector3 here = cp.GetTransform().GetPosition();
    Vector3 outgoing = t0;
    if (next) {
        outgoing =
            source == BankSource::HalfwayTangents ? cp.GetTangent(kHalfway) : next->GetTransform().GetPosition() - here;
    }
    Vector3 incoming = t0;
    if (prev) {
        incoming = source == BankSource::HalfwayTangents ? prev->GetTangent(kHalfway)
                                                         : here - prev->GetTransform().GetPosition();
    }
    return Vector3Utilities::SignedAngle(RemoveAlong(outgoing, up), RemoveAlong(incoming, up), up);
}

void SetBank(engine::KitSpline& spline, BankSource source, const Vector3& up, float weight) {
    if (spline.GetOrientation() != engine::KitSplineOrientation::ControlPoints) {
        engine::Log::Warning("Setting a bank has no effect unless the spline's orientation is control points");
    }
    const Vector3 splineUp = spline.GetTransform().Up();
    const std::vector<engine::KitSplineControlPoint*> points(spline.GetControlPoints().begin(),
                                                             spline.GetControlPoints().end());
    for (engine::KitSplineControlPoint* cp : points) {
        const float bank = GetBank(*cp, source, up);
        // The slerp from identity scales the angle: a bank of 30 with weight 0.5 rolls by 15.
        const engine::Quaternion roll = engine::Quaternions::Slerp(
            engine::Quaternions::kIdentity, engine::Quaternions::AngleAxis(bank, engine::Vectors::kForward), weight);
        // Multiplied on the right, the roll turns about the look rotation's own forward axis, the
        // tangent, and not the world's.
        cp->GetTransform().SetRotation(engine::Quaternions::LookRotation(cp->GetTangent(0), splineUp) * roll);
    }
}

}  // namespace game::KitSplineUtilityExt
