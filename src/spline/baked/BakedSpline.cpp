/*
 * Copies a spline's control points into plain arrays and samples them at even parameter steps, so
 * that later queries need no kit spline. The initialisers fill the point arrays and counts first
 * and then call `CreateApproximations`, which builds parallel tables of position, distance,
 * tangent, up and rotation. `Interpolate` evaluates the curve itself, while the fast getters,
 * distance conversion, nearest point search and bounds read the tables. A curve parameter `tf`
 * runs from 0 to 1 with an equal share for each segment, whatever its length.
 */
#include "spline/baked/BakedSpline.h"

#include <algorithm>
#include <limits>

#include "core/geometry/Matrix44_GetRotation.h"
#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "engine/text/TextCase.h"
#include "spline/baked/SplineGizmos.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kTangentStep = 0.01f;      // of a segment: how far ahead a sample's tangent looks
constexpr float kZeroTangentSqr = 1e-10f;  // below this a tangent has no direction
constexpr Vector3 kWorldUp{0, 1, 0};
const engine::Color kDefaultColour{0, 1, 0};

/// The kit's own normalisation, so that baked tangents match the kit's to the bit.
Vector3 Normalised(const Vector3& v) {
    // A zero vector stays zero instead of being divided by zero; `CreateApproximations` later
    // tests for such tangents.
    const float lengthSquared = glm::dot(v, v);
    return lengthSquared > 0 ? v / std::sqrt(lengthSquared) : Vector3(0);
}

template <class V>
V Blend(const std::vector<V>& values, int k, float fraction) {
    // The table must hold at least one entry. With two or more, `k + 1` must be a valid index,
    // which `GetApproximationIndex` ensures.
    if (values.size() < 2) return values.front();
    const auto at = static_cast<size_t>(k);
    return values[at] + (values[at + 1] - values[at]) * std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace

int BakedSpline::CSSSorter::Compare(const engine::KitSplineControlPoint* x,
                                    const engine::KitSplineControlPoint* y) const {
    const std::string& a = x->GetName();
    const std::string& b = y->GetName();
    const int folded = engine::TextCase::CompareIgnoreCase(a, b);
    // Names that differ in case alone, such as "a1" and "A1", still get a fixed order; zero is
    // left for identical names.
    return folded != 0 ? folded : a.compare(b);
}

BakedSpline::BakedSpline(const std::vector<Vector3>& controlPointPositions,
                         const std::vector<Quaternion>* controlPointRotations, int granularity) {
    InitialiseWithControlPoints(controlPointPositions, controlPointRotations, granularity);
}

BakedSpline::BakedSpline(const engine::KitSpline& spline, int granularity) {
    InitialiseWithKitSpline(spline, engine::Matrix4(1), granularity);
}

BakedSpline::BakedSpline(const engine::KitSpline& spline, const engine::Matrix4& matrix, int /*granularity*/) {
    // The -1 selects the source spline's own granularity.
    InitialiseWithKitSpline(spline, matrix, -1);
}

void BakedSpline::InitialiseWithControlPoints(const std::vector<Vector3>& positions,
                                              const std::vector<Quaternion>* rotations, int granularity) {
    m_IsStraightLine = false;
    prevGhostCPCount = 0;
    nextGhostCPCount = 0;
    realControlPointCount = static_cast<int>(positions.size());
    totalControlPointCount = realControlPointCount;
    realSegmentCount = std::max(realControlPointCount - 1, 0);
    ControlPointPos = positions;
    // Points without a given rotation keep the identity, and surplus rotations are ignored.
    ControlPointRot.assign(positions.size(), engine::Quaternions::kIdentity);
    if (rotations) {
        std::copy_n(rotations->begin(), std::min(rotations->size(), positions.size()), ControlPointRot.begin());
    }
    // With no ghost points the interpolation array and the real points are the same list.
    pos = ControlPointPos;
    CreateApproximations(granularity);
}

void BakedSpline::InitialiseWithKitSpline(const engine::KitSpline& source, const engine::Matrix4& m, int granularity) {
    m_Name = source.GetName();
    m_ShowControlPoints = source.GetShowControlPoints();
    m_ShowApproximation = source.GetShowApproximation();
    m_ShowOrientation = source.GetShowOrientation();
    m_ShowTangents = source.GetShowTangents();
    prevGhostCPCount = 0;
    nextGhostCPCount = 0;
    const Quaternion r = Matrix44_GetRotation::GetRotation(m);

    // The kit reports the neighbours across a connection only when its heading carries the curve on (not sharp).
    const int n = static_cast<int>(source.GetControlPointCount());
    std::optional<Vector3> before;
    std::optional<std::pair<Vector3, Vector3>> after;
    // Fewer than two points make no segment that a neighbour could continue, so no ghost points
    // are requested.
    if (n >= 2) {
        before = source.GetPointBeforeStart();
        after = source.GetPointsAfterEnd();
        if (before) prevGhostCPCount = 1;
        if (after) nextGhostCPCount = 2;
    }

    realControlPointCount = n;
    totalControlPointCount = n + prevGhostCPCount + nextGhostCPCount;
    realSegmentCount = std::max(n - 1, 0);
    // `pos` holds an optional point before the start, the real points, then an optional pair after
    // the end. Four real points with both connections give 7 entries, the real ones at 1 to 4.
    // `ControlPointPos` and `ControlPointRot` leave the ghosts out and start at 0.
    pos.assign(static_cast<size_t>(totalControlPointCount), Vector3(0));
    ControlPointPos.assign(static_cast<size_t>(n), Vector3(0));
    ControlPointRot.assign(static_cast<size_t>(n), engine::Quaternions::kIdentity);
    if (before) pos.front() = engine::Matrices::MultiplyPoint3x4(m, *before);
    if (after) {
        pos[pos.size() - 2] = engine::Matrices::MultiplyPoint3x4(m, after->first);
        pos.back() = engine::Matrices::MultiplyPoint3x4(m, after->second);
    }
    for (int i = 0; i < n; ++i) {
        const engine::Transform& transform = source.GetControlPoint(static_cast<size_t>(i))->GetTransform();
        const Vector3 p = engine::Matrices::MultiplyPoint3x4(m, transform.GetPosition());
        // The shift by `prevGhostCPCount` must match the one in `InterpolateLocal`.
        pos[static_cast<size_t>(i) + prevGhostCPCount] = p;
        ControlPointPos[static_cast<size_t>(i)] = p;
        ControlPointRot[static_cast<size_t>(i)] = r * transform.GetRotation();
    }

    // Comes after the counts, positions and rotations are complete, because the sampling reads
    // them all.
    CreateApproximations(granularity == -1 ? source.GetGranularity() : granularity);
    m_IsStraightLine = false;
}

void BakedSpline::InitialiseStraightLine(const Vector3& posA, const Quaternion& rotA, const Vector3& posB,
                                         const Quaternion& rotB, const engine::Matrix4& transform,
                                         const Quaternion& transformRot) {
    // Ghost points would index past the two points kept here, so a straight line has none.
    prevGhostCPCount = 0;
    nextGhostCPCount = 0;
    realControlPointCount = 2;
    realSegmentCount = 1;
    totalControlPointCount = 2;
    ControlPointPos = {engine::Matrices::MultiplyPoint3x4(transform, posA),
                       engine::Matrices::MultiplyPoint3x4(transform, posB)};
    pos = ControlPointPos;
    // Rotations go through `transformRot`, not the matrix, so the caller has to pass a pair that
    // belongs together.
    ControlPointRot = {transformRot * rotA, transformRot * rotB};
    // One step is enough: without ghosts the two ends stand in for their own outer neighbours, so
    // the curve does not leave the line between them.
    CreateApproximations(1);
}

void BakedSpline::CreateApproximations(int granularity) {
    // The kit never samples less than once per segment; neither do we, or points would have no samples.
    const int g = std::max(granularity, 1);
    _granularity = g;
    const int product = realSegmentCount * g;
    StepSize = product > 0 ? 1.0f / static_cast<float>(product) : 0;
    // Entry `s * g` is control point `s`. Four points at granularity 5 give 3 segments, 15 steps
    // of 1/15 and 16 entries. Without segments one entry remains, so the fast getters can still
    // read the front.
    const auto samples = static_cast<size_t>(std::max(0, realControlPointCount - 1) * g);
    ApproximationDistances.assign(samples + 1, 0.0f);
    Approximation.assign(samples + 1, Vector3(0));
    ApproximationT.assign(samples + 1, Vector3(0));
    ApproximationUp.assign(samples + 1, Vector3(0));
    ApproximationRot.assign(samples + 1, engine::Quaternions::kIdentity);
    _Length = 0;
    if (samples == 0) return;

    const auto last = static_cast<size_t>(realControlPointCount - 1);
    const auto perSegment = static_cast<size_t>(g);
    float distance = 0;
    for (size_t k = 0; k <= samples; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        Approximation[k] = Interpolate(t);
        // Adds up straight chords, so the table starts at 0 and never falls, which the binary
        // search in `DistanceToTF` relies on.
        if (k > 0) distance += glm::length(Approximation[k] - Approximation[k - 1]);
        ApproximationDistances[k] = distance;
        ApproximationT[k] = GetTangent(t, Approximation[k]);

        // For g = 5, sample 7 lies in segment 1 at f = 0.4. The final sample gives `s` equal to
        // `last`, hence the clamp on `s + 1` below.
        const size_t s = k / perSegment;
        const Vector3 a = ControlPointRot[s] * kWorldUp;
        const Vector3 b = ControlPointRot[std::min(s + 1, last)] * kWorldUp;
        const float f = std::clamp(static_cast<float>(k - perSegment * s) / static_cast<float>(g), 0.0f, 1.0f);
        // A plain linear blend that is not normalised, so between differing ups the vector is
        // shorter than one.
        ApproximationUp[k] = a + (b - a) * f;

        const Vector3& tangent = ApproximationT[k];
        // A tangent this short gives no direction to look along, so the sample keeps the identity.
        ApproximationRot[k] = glm::dot(tangent, tangent) < kZeroTangentSqr
                                  ? engine::Quaternions::kIdentity
                                  : engine::Quaternions::LookRotation(tangent, ApproximationUp[k]);
    }
    _Length = ApproximationDistances[samples];
}

Vector3 BakedSpline::GetTangent(float tf, const Vector3& position) const {
    // A hundredth of a segment expressed in `tf`: about 0.0033 for 3 segments. There must be at
    // least one segment, which the early return in `CreateApproximations` guarantees for its
    // calls.
    const float d = kTangentStep / static_cast<float>(realSegmentCount);
    if (tf + d <= 1) return Normalised(Interpolate(tf + d) - position);
    // There is nothing ahead of the end, so it looks back; the swapped difference still points
    // forward along the curve.
    if (nextGhostCPCount == 0) return Normalised(position - Interpolate(tf - d));
    // On into the connected spline: a little way along the segment that starts at the first ghost point.
    return Normalised(InterpolateLocal(realControlPointCount, kTangentStep) - position);
}

Vector3 BakedSpline::GetControlPointPos(int cp) const {
    // Counts real control points, without ghosts; an index outside them throws.
    return ControlPointPos.at(static_cast<size_t>(cp));
}

Quaternion BakedSpline::GetControlPointRot(int cp) const {
    return ControlPointRot.at(static_cast<size_t>(cp));
}

// Despite their names, `t0` and `t1` take the neighbouring points before `p0` and after `p1`, not
// tangents.
Vector3 BakedSpline::CatmulRom(const Vector3& t0, const Vector3& p0, const Vector3& p1, const Vector3& t1, float f) {
    return engine::Vectors::CatmullRom(t0, p0, p1, t1, f);
}

Vector3 BakedSpline::InterpolateLocal(int cpId, float localF) const {
    if (pos.empty()) return Vector3(0);
    const int last = totalControlPointCount - 1;
    // Without segments the caller's index is -1; the one point there is stands for the whole curve.
    const int i = std::clamp(cpId + prevGhostCPCount, 0, last);
    const auto at = [this](int index) { return pos[static_cast<size_t>(index)]; };
    // At an open end the end point stands in for its missing neighbour: with 4 points and no
    // ghosts, segment 2 reads points 1, 2, 3 and 3.
    return CatmulRom(at(std::max(i - 1, 0)), at(i), at(std::min(i + 1, last)), at(std::min(i + 2, last)), localF);
}

int BakedSpline::TFToSegment(float tf, float& localF) const {
    localF = 0;
    if (realSegmentCount == 0) return -1;
    // With 4 segments, 0.6 becomes 2.4: segment 2 at 0.4.
    const float x = std::clamp(tf, 0.0f, 1.0f) * static_cast<float>(realSegmentCount);
    const int segment = static_cast<int>(x);
    localF = x - static_cast<float>(segment);
    // Happens at `tf` 1, which belongs to the end of the last segment, not to the start of one
    // that does not exist.
    if (segment >= realSegmentCount) {
        localF = 1;
        return realSegmentCount - 1;
    }
    return segment;
}

Vector3 BakedSpline::Interpolate(float tf) const {
    float localF;
    const int segment = TFToSegment(tf, localF);
    return InterpolateLocal(segment, localF);
}

int BakedSpline::GetApproximationIndex(float tf, float& frag) const {
    const auto intervals = static_cast<int>(Approximation.size()) - 1;
    frag = 0;
    // The negated comparison also sends NaN to the start, along with zero and negative values.
    if (intervals < 1 || !(tf >= std::numeric_limits<float>::min())) return 0;
    if (tf >= 1) {
        frag = 1;
        return intervals - 1;
    }
    const float x = tf * static_cast<float>(intervals);
    // Stays below the last entry, so callers can read `k + 1`. For 15 intervals, 0.5 becomes 7.5:
    // entry 7 with `frag` 0.5.
    const int k = std::min(static_cast<int>(x), intervals - 1);
    frag = x - static_cast<float>(k);
    return k;
}

Vector3 BakedSpline::InterpolateFast(float tf) const {
    float frag;
    const int k = GetApproximationIndex(tf, frag);
    return Blend(Approximation, k, frag);
}

Vector3 BakedSpline::GetTangentFast(float tf) const {
    float frag;
    const int k = GetApproximationIndex(tf, frag);
    // Blended unit vectors are not normalised again, so the result can be shorter than one where
    // the curve bends.
    return Blend(ApproximationT, k, frag);
}

Vector3 BakedSpline::GetOrientationUpFast(float tf) const {
    float frag;
    const int k = GetApproximationIndex(tf, frag);
    return Blend(ApproximationUp, k, frag);
}

Quaternion BakedSpline::GetOrientationFast(float tf) const {
    float frag;
    const int k = GetApproximationIndex(tf, frag);
    // With a single sample there is no second rotation to turn toward.
    if (ApproximationRot.size() < 2) return ApproximationRot.front();
    const auto at = static_cast<size_t>(k);
    return engine::Quaternions::Slerp(ApproximationRot[at], ApproximationRot[at + 1], frag);
}

float BakedSpline::TFToDistance(float tf) const {
    float frag;
    const int k = GetApproximationIndex(tf, frag);
    // Linear between samples, as in `DistanceToTF`, which goes the other way.
    return Blend(ApproximationDistances, k, frag);
}

float BakedSpline::DistanceToTF(float distance) const {
    // The negated test also returns 0 for NaN. The next one returns 1 for any positive distance on
    // a curve of zero length, so no division by zero is reached.
    if (!(distance > 0)) return 0;
    if (distance >= _Length) return 1;
    // The last entry not beyond the distance; the one after it is then strictly beyond, so never equal to it.
    const std::vector<float>& d = ApproximationDistances;
    const int lastEntry = static_cast<int>(d.size()) - 1;
    int lo = 0;
    int hi = lastEntry;
    while (lo < hi) {
        // Rounds up, since `lo = mid` would otherwise never advance with two entries left. For
        // distances 0, 2, 4, 6 and a distance of 5 it tries entry 2, then 3, and settles on 2.
        const int mid = lo + (hi - lo + 1) / 2;
        if (d[static_cast<size_t>(mid)] <= distance) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    const auto k = static_cast<size_t>(std::min(lo, lastEntry));
    // Entry start plus the share of one step: in that example 2/3 + 1/3 * (5 - 4) / (6 - 4), about
    // 0.83.
    return static_cast<float>(k) / static_cast<float>(lastEntry) + StepSize * (distance - d[k]) / (d[k + 1] - d[k]);
}

float BakedSpline::GetNearestPointTFCatmulRom(const Vector3& p) const {
    Vector3 unused;
    return GetNearestPointTFCatmulRom(p, unused);
}

Vector3 BakedSpline::GetNearestPointOnApproximation(const Vector3& p, float& approxTf) const {
    Vector3 point;
    approxTf = GetNearestPointTFCatmulRom(p, point);
    return point;
}

float BakedSpline::GetNearestPointTFCatmulRom(const Vector3& p, Vector3& approximationPosition) const {
    int nearest = -1;
    float nearestSqr = std::numeric_limits<float>::max();
    for (int i = 0; i < realControlPointCount; ++i) {
        const float sqr = engine::Vectors::SqrMagnitude(ControlPointPos[static_cast<size_t>(i)] - p);
        if (nearest < 0 || sqr < nearestSqr) {
            nearest = i;
            nearestSqr = sqr;
        }
    }
    // Only the segments on both sides of the nearest control point are searched.
    const int first = std::max(0, nearest - 1);
    const int last = std::min(nearest, realSegmentCount - 1);
    approximationPosition = Vector3(0);
    if (last < first) return 0;

    float best = std::numeric_limits<float>::max();
    float bestTf = 0;
    for (int segment = first; segment <= last; ++segment) {
        for (int j = 0; j < _granularity; ++j) {
            // Same layout as in `CreateApproximations`: `_granularity` entries per segment, with
            // the shared end sample at `index + 1`.
            const size_t index = static_cast<size_t>(segment) * _granularity + j;
            const Vector3& a = Approximation[index];
            const Vector3 chord = Approximation[index + 1] - a;
            const float lengthSqr = glm::dot(chord, chord);
            // Coinciding samples have no direction to project on and would divide by zero.
            if (lengthSqr <= 0) continue;
            // The projection is clamped to the chord, so a point beyond its end maps to that end.
            const float t = std::clamp(glm::dot(p - a, chord) / lengthSqr, 0.0f, 1.0f);
            const Vector3 q = a + chord * t;
            const float sqr = engine::Vectors::SqrMagnitude(p - q);
            // Strictly less, so on a tie the earlier chord wins.
            if (sqr < best) {
                best = sqr;
                // From chord to segment to whole curve: t = 0.5 on chord 2 of segment 1, with
                // granularity 5 and 3 segments, gives (2.5 / 5 + 1) / 3 = 0.5.
                bestTf =
                    ((t + static_cast<float>(j)) / static_cast<float>(_granularity) + static_cast<float>(segment)) /
                    static_cast<float>(realSegmentCount);
                approximationPosition = q;
            }
        }
    }
    return bestTf;
}

engine::Bounds BakedSpline::GetBounds(const engine::Matrix4& transform) const {
    Vector3 min(std::numeric_limits<float>::max());
    Vector3 max(std::numeric_limits<float>::lowest());
    for (const Vector3& sample : Approximation) {
        // Samples are transformed before they are measured, so the box fits the turned curve and
        // is not a box around a turned box.
        const Vector3 p = engine::Matrices::MultiplyPoint3x4(transform, sample);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return {min + (max - min) / 2.0f, max - min};
}

void BakedSpline::DrawGizmos(bool /*selected*/, const engine::Color& colSpline, int samples) const {
    if (realControlPointCount == 0) return;
    // Two lines per control point and granularity step: 4 points at granularity 5 give 40.
    if (samples == -1) samples = 2 * realControlPointCount * _granularity;
    if (m_ShowControlPoints) {
        for (const Vector3& point : ControlPointPos)
            SplineGizmos::Sphere(colSpline, point, SplineGizmos::kControlPointRadius);
    }
    for (int i = 0; i < samples; ++i) {
        // Drawn from the curve itself, so it can be compared with the baked chords drawn below.
        SplineGizmos::Line(colSpline, Interpolate(static_cast<float>(i) / static_cast<float>(samples)),
                           Interpolate(static_cast<float>(i + 1) / static_cast<float>(samples)));
    }
    for (size_t k = 0; k < Approximation.size(); ++k) {
        // The last sample has no chord after it, but its up and tangent lines are still drawn.
        if (m_ShowApproximation && k + 1 < Approximation.size()) {
            SplineGizmos::Line(SplineGizmos::kApproximationColour, Approximation[k], Approximation[k + 1]);
        }
        if (m_ShowOrientation) {
            SplineGizmos::Line(SplineGizmos::kOrientationColour, Approximation[k],
                               Approximation[k] + ApproximationUp[k] * SplineGizmos::kOrientationLength);
        }
        if (m_ShowTangents) {
            SplineGizmos::Line(SplineGizmos::kTangentColour, Approximation[k], Approximation[k] + ApproximationT[k]);
        }
    }
}

void BakedSpline::DrawGizmos(bool selected) const {
    DrawGizmos(selected, kDefaultColour, -1);
}

void BakedSpline::DrawSegmentGizmos(const engine::Color& colour, float tfStart, float tfEnd,
                                    const engine::Vector2& offset, int samples) const {
    if (samples < 0) return;
    const bool shifted = offset != engine::Vector2(0);
    const auto pointAt = [&](int i) {
        const float tf = tfStart + (tfEnd - tfStart) * static_cast<float>(i) / static_cast<float>(samples);
        Vector3 point = Interpolate(tf);
        // The offset lies in the curve's own frame at `tf`, so the line keeps to the same side as
        // the curve turns.
        if (shifted) point += GetOrientationFast(tf) * Vector3(offset.x, offset.y, 0);
        return point;
    };
    // With zero samples the loop does not run, so `pointAt` never divides by zero.
    for (int i = 0; i < samples; ++i) SplineGizmos::Line(colour, pointAt(i), pointAt(i + 1));
}

}  // namespace game
