/*
 * Chooses how a spline is baked: as a two-point line when the straightness test passes, otherwise
 * as a sampled curve, both returned behind the shared interface. The spline forms of Create and
 * Rebake go through IsLine for the choice and EndsOf for the line's data, while the array form
 * runs the same test on its vectors. One per-world switch is read on every path and can force
 * curves throughout.
 */
#include "spline/baked/BakedSplineFactory.h"

#include "core/geometry/Matrix44_GetRotation.h"
#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/BakedSpline.h"
#include "spline/baked/BakedSplineLine.h"
#include "spline/kit/KitSpline_IsStraightLine.h"

namespace game {

engine::WorldStatic<bool> BakedSplineFactory::disableStraightLines{false};

// The switch is read first, so while it is set the straightness test does not run at all.
bool BakedSplineFactory::IsLine(const engine::KitSpline& spline) {
    return !*disableStraightLines && KitSpline_IsStraightLine::IsStraightLine(spline, kStraightTolerance);
}

// The ends go through the whole matrix, but the rotation takes only the matrix's rotation part,
// applied after the first point's own. The last point adds only its position.
BakedSplineFactory::LineEnds BakedSplineFactory::EndsOf(const engine::KitSpline& spline,
                                                        const engine::Matrix4& transform) {
    const engine::Transform& first = spline.GetFirstControlPoint()->GetTransform();
    const engine::Transform& last = spline.GetLastControlPoint()->GetTransform();
    return {engine::Matrices::MultiplyPoint3x4(transform, first.GetPosition()),
            engine::Matrices::MultiplyPoint3x4(transform, last.GetPosition()),
            Matrix44_GetRotation::GetRotation(transform) * first.GetRotation()};
}

std::shared_ptr<IBakedSpline> BakedSplineFactory::Create(const engine::KitSpline& spline, int granularity) {
    return Create(spline, engine::Matrix4(1), granularity);
}

std::shared_ptr<IBakedSpline> BakedSplineFactory::Create(const engine::KitSpline& spline,
                                                         const engine::Matrix4& transform, int granularity) {
    if (IsLine(spline)) {
        const LineEnds ends = EndsOf(spline, transform);
        return std::make_shared<BakedSplineLine>(spline.GetName(), ends.first, ends.last, ends.rotation);
    }
    return std::make_shared<BakedSpline>(spline, transform, granularity);
}

std::shared_ptr<IBakedSpline> BakedSplineFactory::Rebake(const std::shared_ptr<IBakedSpline>& previous,
                                                         const engine::KitSpline& spline, int granularity) {
    // A count of 1 means the caller's pointer is the sole owner, so changing the object in place
    // is seen by nobody else. Taking `previous` by reference matters: a copy would raise the count
    // to 2 and the line would never be reused. A null pointer counts 0 and a curve fails the cast,
    // so both end in a fresh bake.
    auto* line = previous.use_count() == 1 ? dynamic_cast<BakedSplineLine*>(previous.get()) : nullptr;
    if (!line || !IsLine(spline)) return Create(spline, granularity);
    const LineEnds ends = EndsOf(spline, engine::Matrix4(1));
    line->Place(spline.GetName(), ends.first, ends.last, ends.rotation);
    // The caller's pointer and the result now share one object. Unless one of them is dropped or
    // overwritten, the next Rebake finds a count of 2 and allocates.
    return previous;
}

std::shared_ptr<IBakedSpline> BakedSplineFactory::Create(const std::vector<engine::Vector3>& controlPointPositions,
                                                         const std::vector<engine::Quaternion>* controlPointRotations,
                                                         int granularity) {
    if (!*disableStraightLines &&
        KitSpline_IsStraightLine::IsStraightLine(controlPointPositions, controlPointRotations, kStraightTolerance)) {
        // A missing array and an empty one both give the identity.
        const engine::Quaternion rotation = controlPointRotations && !controlPointRotations->empty()
                                                ? controlPointRotations->front()
                                                : engine::Quaternions::kIdentity;
        return std::make_shared<BakedSplineLine>(std::string(), controlPointPositions.front(),
                                                 controlPointPositions.back(), rotation);
    }
    return std::make_shared<BakedSpline>(controlPointPositions, controlPointRotations, granularity);
}

}  // namespace game
