/*
 * Answers two spline questions whose edge cases need a check first.
 */
#include "spline/kit/KitSplineExt.h"

#include "engine/math/Mathf.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game::KitSplineExt {

float DistanceToTFSafe(const engine::KitSpline& spline, float distance) {
    if (engine::Mathf::Approximately(distance, spline.GetLength())) return 1;
    return spline.DistanceToTF(distance);
}

bool IsControlPointOrphaned(const engine::KitSplineControlPoint& cp) {
    const engine::KitSpline* spline = cp.GetSpline();
    // Before the spline is initialised, an index of -1 does not yet count as being orphaned.
    return spline && spline->IsInitialized() && cp.GetIndex() == -1;
}

}  // namespace game::KitSplineExt
