#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"

namespace game {

class TrackRefSpline;

/// Walking a distance along the track's connected splines, where a place is a spline and a distance along it.
/// As a component it is a debug walker that moves its object along the track at a speed.
class TrackSplineWalker final : public engine::Component {
    DESCRIBED(TrackSplineWalker);

public:
    /// Hops allowed in one walk before it gives up, against connection loops of tiny splines.
    static constexpr int kMaxHops = 100;

    /// Walks `deltaDistance` (signed) from `currentCurveDistance` on `spline`, crossing connections at the ends.
    /// Gives the spline and distance reached; returns what could not be walked: positive beyond the end of the
    /// chain, negative before its start, else 0.
    static float WalkSpline(engine::KitSpline* spline, float currentCurveDistance, float deltaDistance,
                            engine::KitSpline*& currentSpline, float& newCurveDistance);

    /// The offset of a pair of offset curves at `curveTime` (a distance travelled), with the rotation that
    /// tilts an object along the slope of that offset.
    static void GetCurvePosRot(const engine::AnimationCurve& xCurve, const engine::AnimationCurve& yCurve,
                               float curveTime, float maxCurveTime, bool forwards, engine::Vector2& pos,
                               engine::Quaternion& rot);

    void OnFrame() override;

    float speed = 0;  // metres per second
    engine::Ref<TrackRefSpline> startSpline;
    float startDist = 0;
    bool reset = false;  // start again from startSpline at startDist
    engine::Ref<TrackRefSpline> currentSpline;
    float currentDist = 0;
};

}  // namespace game
