/*
 * Finds the tf on a spline nearest to a point, by searches that trade reach for cost. Three of
 * them cut the curve into straight chords, pass these to one running-best record and turn the
 * fraction along the winning chord into a tf; with no chord to try they return 0. The fast walk
 * instead narrows a window around a first guess, so it can settle on a near stretch that is not
 * the nearest of all. Distances are compared squared, which keeps their order without a square
 * root.
 */
#include "spline/kit/KitSplineBase_GetNearestPointTFExt.h"

#include <algorithm>
#include <limits>

#include "engine/math/Vectors.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game::KitSplineBase_GetNearestPointTFExt {

using engine::Vector3;

namespace {

/// The nearest chord so far: strictly nearer chords replace it.
struct Nearest {
    float distanceSqr = std::numeric_limits<float>::max();
    float tf = 0;

    /// Projects p onto the chord a-b; on a strictly nearer point returns true with the fraction along it.
    bool Try(const Vector3& a, const Vector3& b, const Vector3& p, float& t) {
        const Vector3 chord = b - a;
        const float lengthSqr = glm::dot(chord, chord);
        // The projection of p as a fraction of the chord, held between its ends. For a = (0,0,0),
        // b = (4,0,0) and p = (1,2,0) it is 4 / 16 = 0.25, at a squared distance of 4. A chord of
        // no length takes 0 instead of dividing by zero.
        t = lengthSqr > 0 ? std::clamp(glm::dot(p - a, chord) / lengthSqr, 0.0f, 1.0f) : 0;
        const float sqr = engine::Vectors::SqrMagnitude(p - (a + chord * t));
        // The negated test also turns away a distance that is not a number. By now t has been
        // overwritten, so callers may use it only when the result is true.
        if (!(sqr < distanceSqr)) return false;
        distanceSqr = sqr;
        return true;
    }
};

}  // namespace

float GetNearestPointTFFastWalk(const engine::KitSpline& spline, const Vector3& p, float pos, float range,
                                int iterations) {
    for (;;) {
        const float half = range / 2;
        pos = std::clamp(pos, 0.0f, 1.0f);
        const float a = std::max(pos - half, 0.0f);
        const float b = std::min(pos + half, 1.0f);
        const float toA = engine::Vectors::SqrMagnitude(spline.InterpolateFast(a) - p);
        const float toB = engine::Vectors::SqrMagnitude(spline.InterpolateFast(b) - p);
        // The walk moves to one of the ends each time and never stays in the middle. From 0.5 with
        // a range of 0.4 it compares 0.3 and 0.7; if 0.7 wins, the next pass compares 0.6 and 0.8.
        pos = toA < toB ? a : b;
        // Tested after the step, so even zero iterations make one comparison.
        if (iterations <= 0) return pos;
        range = half;
        --iterations;
    }
}

float GetNearestPointTFCatmulRom(const engine::KitSpline& spline, const Vector3& p) {
    const auto count = static_cast<int>(spline.GetControlPointCount());
    int nearest = -1;
    float nearestSqr = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const float sqr = engine::Vectors::SqrMagnitude(
            spline.GetControlPoint(static_cast<size_t>(i))->GetTransform().GetPosition() - p);
        if (nearest < 0 || sqr < nearestSqr) {
            nearest = i;
            nearestSqr = sqr;
        }
    }
    const int segments = static_cast<int>(spline.GetSegmentCount());
    const float granularity = static_cast<float>(spline.GetGranularity());
    Nearest best;
    // Point i starts segment i and ends segment i - 1, and the limits drop whichever of the two
    // does not exist. With no control points `nearest` stays -1 and the loop does not run.
    for (int i = std::max(0, nearest - 1); i <= std::min(nearest, segments - 1); ++i) {
        engine::KitSplineControlPoint& segment = *spline.GetSegment(static_cast<size_t>(i));
        const std::span<Vector3> samples = segment.GetApproximation();
        for (size_t j = 0; j + 1 < samples.size(); ++j) {
            float t;
            if (best.Try(samples[j], samples[j + 1], p, t)) {
                // Chord j covers one step of the segment, so j = 3 and t = 0.5 at a granularity of
                // 20 give a local fraction of 0.175.
                best.tf = segment.LocalFToTF((t + static_cast<float>(j)) / granularity);
            }
        }
    }
    return best.tf;
}

float GetNearestPointTFWithGranularity(const engine::KitSpline& spline, const Vector3& p, int granularity) {
    if (granularity <= 0) return 0;
    const auto steps = static_cast<float>(granularity);
    Nearest best;
    Vector3 previous = spline.Interpolate(0);
    for (size_t s = 0; s < spline.GetSegmentCount(); ++s) {
        const engine::KitSplineControlPoint& segment = *spline.GetSegment(s);
        for (int i = 1; i <= granularity; ++i) {
            const Vector3 point = segment.Interpolate(static_cast<float>(i) / steps);
            float t;
            if (best.Try(previous, point, p, t)) {
                best.tf = segment.LocalFToTF(static_cast<float>(i - 1) / steps + t / steps);
            }
            // The end of a chord starts the next, also across segments, so each point of the curve
            // is evaluated once.
            previous = point;
        }
    }
    return best.tf;
}

float GetNearestPointTFWithGlobalSamples(const engine::KitSpline& spline, const Vector3& p, int samples) {
    if (samples < 1) return 0;
    const auto steps = static_cast<float>(samples);
    Nearest best;
    for (int i = 1; i <= samples; ++i) {
        const float from = static_cast<float>(i - 1) / steps;
        float t;
        if (best.Try(spline.InterpolateFast(from), spline.InterpolateFast(static_cast<float>(i) / steps), p, t)) {
            // With 4 samples, halfway along the third chord is 0.5 + 0.125 = 0.625.
            best.tf = from + t / steps;
        }
    }
    return best.tf;
}

Vector3 GetClosetPoint(const Vector3& a, const Vector3& b, const Vector3& p, bool segmentClamp) {
    const Vector3 d = b - a;
    const float lengthSqr = glm::dot(d, d);
    if (!(lengthSqr > 0)) return a;
    float t = glm::dot(p - a, d) / lengthSqr;
    // For a = (0,0,0), b = (4,0,0) and p = (6,1,0), t is 1.5: the answer is (6,0,0) on the open
    // line and (4,0,0) when clamped.
    if (segmentClamp) t = std::clamp(t, 0.0f, 1.0f);
    return a + d * t;
}

}  // namespace game::KitSplineBase_GetNearestPointTFExt
