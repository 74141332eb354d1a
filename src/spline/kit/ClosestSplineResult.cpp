/*
 * Takes an empty spline reference as the sign of no result.
 */
#include "spline/kit/ClosestSplineResult.h"

#include "track/piece/TrackRefSpline.h"

namespace game {

bool ClosestSplineResult::HasResult() const {
    return !spline.IsEmpty();
}

}  // namespace game
