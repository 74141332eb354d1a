/*
 * Makes one spline's control points match another's in number and local pose, then refreshes the
 * target once at the end if that changed it. The counts are evened out first, so the pose loop can
 * pair points by index.
 */
#include "spline/kit/KitSpline_CopyControlPoints.h"

#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game::KitSpline_CopyControlPoints {

void CopyControlPointsFrom(engine::KitSpline& target, const engine::KitSpline& from) {
    bool changed = false;
    while (target.GetControlPointCount() < from.GetControlPointCount()) {
        target.AddControlPoint(nullptr, false);
        changed = true;
    }
    while (target.GetControlPointCount() > from.GetControlPointCount()) {
        // Removing from the end keeps the indices of the points that stay.
        target.DeleteControlPoint(*target.GetLastControlPoint(), false);
        changed = true;
    }
    for (size_t i = 0; i < from.GetControlPointCount(); ++i) {
        engine::KitSplineControlPoint& point = *target.GetControlPoint(i);
        point.ClearConnections();
        const engine::Transform& source = from.GetControlPoint(i)->GetTransform();
        engine::Transform& transform = point.GetTransform();
        // The comparison only decides about the refresh. A difference within the tolerance is
        // still written below, but does not ask for one.
        if (!engine::Vectors::ApproximatelyEqual(transform.GetLocalPosition(), source.GetLocalPosition()) ||
            !engine::Quaternions::ApproximatelyEqual(transform.GetLocalRotation(), source.GetLocalRotation()) ||
            !engine::Vectors::ApproximatelyEqual(transform.GetLocalScale(), source.GetLocalScale())) {
            changed = true;
        }
        transform.SetLocalPose(source.GetLocalPosition(), source.GetLocalRotation(), source.GetLocalScale());
    }
    if (changed) target.Refresh();
}

}  // namespace game::KitSpline_CopyControlPoints
