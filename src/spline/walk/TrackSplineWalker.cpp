/*
 * Moves a place, held as a spline and a distance along it, across the connections between splines,
 * and turns such distances into positions and tilts. WalkSpline does the stepping and works on its
 * arguments alone, so it needs no component. OnFrame feeds it the stored place, keeps the answer
 * for the next frame and poses the object there. GetCurvePosRot stands apart and evaluates a pair
 * of offset curves.
 */
#include "spline/walk/TrackSplineWalker.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/MathFieldTraits.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "engine/time/Time.h"
#include "spline/baked/IBakedSpline.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

namespace {

constexpr float kCurveLookAhead = 0.1f;  // of distance travelled: the step that gives an offset's slope

float LengthOf(engine::KitSpline& spline) {
    if (!spline.IsInitialized()) spline.RefreshImmediately();
    return spline.GetLength();
}

/// The spline that carries on across the connection at `end`, or null where the chain ends.
engine::KitSplineControlPoint* AcrossConnection(const engine::KitSplineControlPoint* end) {
    // A gap at any step (end point, connection, counterpart or its spline) gives null, so callers
    // use GetSpline() of a non-null result unchecked.
    const engine::KitSplineConnection* connection = end ? end->FindConnection() : nullptr;
    engine::KitSplineControlPoint* counterpart = connection ? connection->GetCounterpart(*end) : nullptr;
    return counterpart && counterpart->GetSpline() ? counterpart : nullptr;
}

/// The distance at tf as the spline's track piece has it baked; a spline outside any built piece answers with the
/// kit's own distance, which the baked copy matches to the bit.
float BakedDistanceAt(engine::KitSpline& spline, float tf) {
    if (auto* trackSpline = dynamic_cast<TrackRefSpline*>(&spline)) {
        if (const std::shared_ptr<IBakedSpline> baked = trackSpline->GetCachedFromTrack())
            return baked->TFToDistance(tf);
    }
    if (!spline.IsInitialized()) spline.RefreshImmediately();
    return spline.TFToDistance(tf);
}

}  // namespace

DESCRIBE(TrackSplineWalker, engine::Component) {
    FIELD(speed);
    FIELD(startSpline);
    FIELD(startDist);
    FIELD(reset);
    FIELD(currentSpline);
    FIELD(currentDist);
}

// The start distance is taken by value, so a caller may pass the same variable as
// newCurveDistance, as OnFrame does. A null spline leaves the plain sum there and returns 0.
float TrackSplineWalker::WalkSpline(engine::KitSpline* spline, float currentCurveDistance, float deltaDistance,
                                    engine::KitSpline*& currentSpline, float& newCurveDistance) {
    currentSpline = spline;
    newCurveDistance = currentCurveDistance + deltaDistance;
    float rest = deltaDistance;
    if (!spline) return 0;
    int hops = 0;

    if (deltaDistance > 0) {
        // With lengths of 10, a start at 8 and a step of 5 give 13, so 10 comes off and the walk
        // stands at 3 on the next spline. With no next spline it stops at 10 and returns 3.
        // Landing exactly on the length stays on this spline.
        for (float length = LengthOf(*currentSpline); newCurveDistance > length; length = LengthOf(*currentSpline)) {
            if (hops > kMaxHops) {
                engine::Log::Error("[TrackBuilder] While loop breakout walking spline");
                return 0;
            }
            engine::KitSplineControlPoint* next = AcrossConnection(currentSpline->GetLastControlPoint());
            if (!next) {
                const float beyond = newCurveDistance - length;
                newCurveDistance = length;
                return beyond;
            }
            newCurveDistance -= length;
            rest -= length;
            currentSpline = next->GetSpline();
            ++hops;
        }
        return 0;
    }

    // Apart from rounding, rest + currentCurveDistance equals newCurveDistance throughout, as both
    // gain the same per hop. From 2 with a step of -5 the sum is -3: a previous spline joined at
    // 10 gives 7, while the start of the chain gives distance 0 and returns -5 + 2 = -3.
    while (newCurveDistance < 0) {
        if (hops > kMaxHops) {
            engine::Log::Error("[TrackBuilder] While look breakout walking spline");
            return 0;
        }
        engine::KitSplineControlPoint* previous = AcrossConnection(currentSpline->GetFirstControlPoint());
        if (!previous) {
            newCurveDistance = 0;
            return rest + currentCurveDistance;
        }
        // A connection into the middle of a spline lands at that control point's distance.
        currentSpline = previous->GetSpline();
        const float distance = BakedDistanceAt(*currentSpline, previous->GetTF());
        newCurveDistance += distance;
        rest += distance;
        ++hops;
    }
    return 0;
}

void TrackSplineWalker::GetCurvePosRot(const engine::AnimationCurve& xCurve, const engine::AnimationCurve& yCurve,
                                       float curveTime, float maxCurveTime, bool forwards, engine::Vector2& pos,
                                       engine::Quaternion& rot) {
    const bool keyed = xCurve.Length() > 0 || yCurve.Length() > 0;
    const auto at = [&](float time) {
        return keyed ? engine::Vector2(xCurve.Evaluate(time), yCurve.Evaluate(time)) : engine::Vector2(0);
    };
    pos = at(curveTime);
    engine::Vector2 ahead;
    engine::Vector2 behind;
    // Near the end the second sample lies behind, so none is taken past maxCurveTime: at 9.95 of
    // 10 the test 10 > 10.05 fails and the sample is at 9.85. In both branches "ahead" follows
    // growing curveTime and "behind" is its negative.
    if (maxCurveTime > curveTime + kCurveLookAhead) {
        const engine::Vector2 q = at(curveTime + kCurveLookAhead);
        ahead = q - pos;
        behind = pos - q;
    } else {
        const engine::Vector2 q = at(curveTime - kCurveLookAhead);
        ahead = pos - q;
        behind = q - pos;
    }
    const engine::Vector2 slope = forwards ? ahead : behind;
    // The z part is the sampling step itself, so an offset that changes by 0.1 over the step tilts
    // by 45 degrees.
    rot = engine::Quaternions::LookRotation(
        engine::Vectors::Normalized(engine::Vector3(slope.x, slope.y, kCurveLookAhead)), engine::Vectors::kUp);
}

void TrackSplineWalker::OnFrame() {
    if (reset) {
        currentSpline = startSpline;
        currentDist = startDist;
        reset = false;
    }
    engine::KitSpline* spline = currentSpline.Get();
    if (!spline) return;
    engine::KitSpline* reached = nullptr;
    WalkSpline(spline, currentDist, engine::Time::Delta() * speed, reached, currentDist);
    // A reached spline of another type still poses the object this frame, but the cast stores null
    // and the next frame then returns early.
    currentSpline = dynamic_cast<TrackRefSpline*>(reached);
    const float tf = reached->DistanceToTF(currentDist);
    GetTransform().SetPositionAndRotation(reached->InterpolateFast(tf), reached->GetOrientationFast(tf));
}

}  // namespace game
