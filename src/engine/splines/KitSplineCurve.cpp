// The curve of a kit spline: sampling, and the queries on the samples and on the exact curve.
#include <limits>

#include "engine/math/Vectors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSpline.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace engine {

namespace {

constexpr float kTangentStep = 0.01f;  // of a segment: how far ahead the tangent of a sample looks
constexpr float kZeroLength = 1e-10f;  // squared
constexpr glm::vec3 kWorldUp{0, 1, 0};

glm::vec3 Normalised(const glm::vec3& v) {
    const float lengthSquared = glm::dot(v, v);
    // A zero vector stays zero instead of turning into NaN, and callers test for that.
    return lengthSquared > 0 ? v / std::sqrt(lengthSquared) : glm::vec3(0);
}

/// Forward along `forward`, up as near `up` as it can be; the identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < kZeroLength) return {1, 0, 0, 0};
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // With up along forward the cross product vanishes, so world Z stands in for up, and X becomes
    // the right axis if forward lies along Z too. Forward and up both +Y give right -X and a final
    // up of +Z.
    if (glm::dot(r, r) < kZeroLength) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < kZeroLength) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    // The columns are right, up and forward. The cross product of f and r is already unit length,
    // as the two are perpendicular unit vectors.
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

/// The neighbour `steps` points along the counterpart's spline in the heading's direction, clamped to its ends.
glm::vec3 Across(const KitSplineControlPoint& counterpart, bool forwards, int steps) {
    const KitSplineControlPoint* point = &counterpart;
    for (int i = 0; i < steps; ++i) {
        const KitSplineControlPoint* next = forwards ? point->GetNext() : point->GetPrevious();
        // Stops at an open end, or on coming round to the counterpart on a closed spline. The last
        // point reached then serves for the remaining steps, so one and two steps may give the
        // same position.
        if (!next || next == &counterpart) break;
        point = next;
    }
    return point->GetTransform().GetPosition();
}

/// The connection at an end that carries the curve on, with the direction it goes on the other spline.
const KitSplineConnection* CarryingConnection(const KitSplineControlPoint* end, bool atStart,
                                              const KitSplineControlPoint*& counterpart, bool& forwards) {
    // The two output parameters are meaningful only when the result is not null; a sharp heading
    // returns before either is written.
    const KitSplineConnection* connection = end ? end->FindConnection() : nullptr;
    if (!connection || connection->GetHeading() == KitSplineHeading::Sharp) return nullptr;
    counterpart = connection->GetCounterpart(*end);
    if (!counterpart) return nullptr;
    switch (connection->GetHeading()) {
        case KitSplineHeading::Left:
            forwards = false;
            break;
        case KitSplineHeading::Right:
            forwards = true;
            break;
        // An end joined to another spline's first point goes forwards, since that point has a next
        // one. A start joined to another spline's last point goes backwards, since that point has
        // a previous one.
        default:
            // Keep going the way the curve runs: out of an end onwards, into a start from before it.
            forwards = atStart ? !counterpart->GetPrevious() : counterpart->GetNext() != nullptr;
            break;
    }
    return connection;
}

}  // namespace

std::optional<glm::vec3> KitSpline::GetPointBeforeStart() const {
    Update();
    return m_Before;
}

std::optional<std::pair<glm::vec3, glm::vec3>> KitSpline::GetPointsAfterEnd() const {
    Update();
    return m_After;
}

void KitSpline::Sample() const {
    PushSyncedPoses();
    const size_t count = m_ControlPoints.size();
    // The curve functions work from these copies and not from the transforms, so a whole pass uses
    // one consistent set of poses.
    m_Positions.resize(count);
    m_Rotations.resize(count);
    m_Versions.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Transform& transform = m_ControlPoints[i]->GetTransform();
        m_Positions[i] = transform.GetPosition();
        m_Rotations[i] = transform.GetRotation();
        m_Versions[i] = transform.GetWorldVersion();
    }

    // Settled before any sample is taken, because PointsOf and TangentAt read both. A closed
    // spline wraps round to its own points and leaves them empty.
    m_Before.reset();
    m_After.reset();
    if (!m_Closed && count >= 2) {
        const KitSplineControlPoint* counterpart = nullptr;
        bool forwards = true;
        if (CarryingConnection(m_ControlPoints.front(), true, counterpart, forwards)) {
            m_Before = Across(*counterpart, forwards, 1);
        }
        if (CarryingConnection(m_ControlPoints.back(), false, counterpart, forwards)) {
            // The first point shapes the last segment; the second is needed for the tangent that
            // looks past the end.
            m_After = std::make_pair(Across(*counterpart, forwards, 1), Across(*counterpart, forwards, 2));
        }
    }

    // Four points make four segments when closed and three when open. The checks on count keep an
    // empty spline from wrapping the unsigned subtraction.
    const size_t segments = m_Closed ? (count >= 2 ? count : 0) : (count > 0 ? count - 1 : 0);
    m_SegmentCount = segments;
    const auto granularity = static_cast<size_t>(m_Granularity);
    const size_t samples = segments * granularity;
    // One more entry than intervals, as segments share their boundary samples: 3 segments at
    // granularity 20 need 61. Without segments one zero entry remains, so taking size() - 1
    // elsewhere stays valid.
    m_Samples.positions.assign(samples + 1, glm::vec3(0));
    m_Samples.ups.assign(samples + 1, glm::vec3(0));
    m_Samples.tangents.assign(samples + 1, glm::vec3(0));
    m_Samples.distances.assign(samples + 1, 0.0f);
    // Both flags are settled before OnRefreshed is raised, so a setting that a listener changes
    // stays flagged and is not cleared here.
    m_Initialized = true;
    m_SettingsChanged = false;

    if (samples > 0) {
        float distance = 0;
        for (size_t k = 0; k <= samples; ++k) {
            const float tf = static_cast<float>(k) / static_cast<float>(samples);
            const glm::vec3 position = CurveAt(tf);
            // Accumulates straight chords between samples, so distances never decrease, which the
            // binary search in DistanceToTF depends on.
            if (k > 0) distance += glm::length(position - m_Samples.positions[k - 1]);
            m_Samples.positions[k] = position;
            m_Samples.distances[k] = distance;
            m_Samples.tangents[k] = TangentAt(tf, position);
            // Must follow the tangent, which UpAt reads back from the array as its swirl axis.
            m_Samples.ups[k] = UpAt(k);
        }
    }
    const_cast<KitSpline*>(this)->OnRefreshed.Raise(const_cast<KitSpline*>(this));
}

KitSpline::SegmentPoints KitSpline::PointsOf(int segment) const {
    const auto count = static_cast<int>(m_Positions.size());
    // The double modulo also brings negative indices into range: with four points, -1 becomes 3
    // and 5 becomes 1. For an open spline the index must already be in range.
    auto at = [&](int i) { return m_Positions[static_cast<size_t>(m_Closed ? (i % count + count) % count : i)]; };
    SegmentPoints points;
    points.start = at(segment);
    points.end = at(m_Closed ? segment + 1 : std::min(segment + 1, count - 1));
    if (segment > 0 || m_Closed) {
        points.before = at(segment - 1);
    } else {
        // With nothing carried over, the end point doubles as its own outer neighbour. The last
        // segment does the same below.
        points.before = m_Before.value_or(points.start);
    }
    if (segment + 2 < count || m_Closed) {
        points.after = at(segment + 2);
    } else {
        points.after = m_After ? m_After->first : points.end;
    }
    return points;
}

glm::vec3 KitSpline::Evaluate(int segment, float localF) const {
    // Without a segment to evaluate, the result is the spline object's position or the first
    // control point, and the segment argument is ignored.
    if (m_Positions.empty()) return GetTransform().GetPosition();
    if (m_SegmentCount == 0) return m_Positions.front();
    const SegmentPoints p = PointsOf(segment);
    if (m_Interpolation == KitSplineInterpolation::Linear) return p.start + (p.end - p.start) * localF;
    return Vectors::CatmullRom(p.before, p.start, p.end, p.after, localF);
}

glm::vec3 KitSpline::TangentAt(float tf, const glm::vec3& position) const {
    const auto segments = static_cast<float>(m_SegmentCount);
    // Converts a fraction of a segment into tf: with four segments the step is 0.0025.
    const float step = kTangentStep / segments;
    if (tf + step <= 1) return Normalised(CurveAt(tf + step) - position);
    if (m_Closed) return Normalised(CurveAt(tf + step - 1) - position);
    // Nothing lies ahead, so the difference is taken backwards, with its operands swapped to keep
    // the tangent pointing along the curve.
    if (!m_After) return Normalised(position - CurveAt(tf - step));
    // Past the end, on into the connected spline: a little way along the segment that starts at the next point.
    const glm::vec3 ahead =
        Vectors::CatmullRom(m_Positions.back(), m_After->first, m_After->second, m_After->second, kTangentStep);
    return Normalised(ahead - position);
}

glm::vec3 KitSpline::UpAt(size_t sample) const {
    const auto granularity = static_cast<size_t>(m_Granularity);
    const size_t count = m_Positions.size();
    const size_t samples = m_Samples.positions.size() - 1;
    // The final sample falls one past the last segment with a fraction of 0: sample 60 at
    // granularity 20 gives segment 3. The modulo or min below then picks the first point of a
    // closed spline or the last of an open one.
    const size_t segment = sample / granularity;
    const float within =
        std::clamp(static_cast<float>(sample - granularity * segment) / static_cast<float>(granularity), 0.0f, 1.0f);
    glm::vec3 up;
    if (m_Orientation == KitSplineOrientation::ControlPoints) {
        // Blended straight between the control points' up axes, and not normalised.
        const size_t from = m_Closed ? segment % count : std::min(segment, count - 1);
        const size_t to = m_Closed ? (segment + 1) % count : std::min(segment + 1, count - 1);
        const glm::vec3 a = m_Rotations[from] * kWorldUp;
        const glm::vec3 b = m_Rotations[to] * kWorldUp;
        up = a + (b - a) * within;
    } else {
        up = m_InitialUp == KitSplineInitialUp::WorldUp ? kWorldUp : GetTransform().Up();
    }
    if (m_Swirl != KitSplineSwirl::None && m_SwirlTurns != 0) {
        // Per segment the share restarts at 0 on each boundary sample, so whole turns meet there.
        // Otherwise it runs over the whole spline: 2 turns at sample 30 of 60 make one full
        // rotation.
        const float share =
            m_Swirl == KitSplineSwirl::Segment ? within : static_cast<float>(sample) / static_cast<float>(samples);
        const glm::vec3 axis = m_Samples.tangents[sample];
        // angleAxis needs a unit axis, so where the tangent is zero the up vector stays unturned.
        if (glm::dot(axis, axis) > kZeroLength)
            up = glm::angleAxis(share * m_SwirlTurns * 2 * glm::pi<float>(), axis) * up;
    }
    return up;
}

float KitSpline::GetLength() const {
    Update();
    return m_Samples.distances.empty() ? 0 : m_Samples.distances.back();
}

int KitSpline::TFToSegment(float tf, float& localF) const {
    Update();
    return SegmentAt(tf, localF);
}

// Does not call Update, because sampling itself comes through here by way of CurveAt.
int KitSpline::SegmentAt(float tf, float& localF) const {
    localF = 0;
    const auto segments = static_cast<int>(m_SegmentCount);
    if (segments == 0) return -1;
    const float x = std::clamp(tf, 0.0f, 1.0f) * static_cast<float>(segments);
    const int segment = static_cast<int>(x);
    localF = x - static_cast<float>(segment);
    // With three segments, tf 0.5 gives x = 1.5, so segment 1 at 0.5. A tf of 1 gives x = 3, which
    // becomes the end of segment 2.
    if (segment >= segments) {
        localF = 1;
        return segments - 1;
    }
    return segment;
}

float KitSpline::SegmentToTF(int segment, float localF) const {
    const auto segments = static_cast<float>(GetSegmentCount());
    return segments > 0 ? (static_cast<float>(segment) + localF) / segments : 0;
}

size_t KitSpline::SampleIndex(float tf, float& fraction) const {
    const size_t last = m_Samples.positions.size() - 1;
    fraction = 0;
    // The negated comparison also catches NaN, which would otherwise reach the conversion to an
    // integer.
    if (last == 0 || !(tf >= std::numeric_limits<float>::min())) return 0;
    // Callers read entry k + 1 as well, so the end is given as the last interval at full fraction:
    // with 61 samples, 59 and 1.
    if (tf >= 1) {
        fraction = 1;
        return last - 1;
    }
    const float x = tf * static_cast<float>(last);
    const auto index = static_cast<size_t>(x);
    fraction = x - static_cast<float>(index);
    return index;
}

float KitSpline::TFToDistance(float tf) const {
    Update();
    float fraction;
    const size_t k = SampleIndex(tf, fraction);
    // SampleIndex copes with a single entry, but reading k + 1 below needs two.
    if (m_Samples.distances.size() < 2) return 0;
    const float a = m_Samples.distances[k];
    return a + (m_Samples.distances[k + 1] - a) * std::clamp(fraction, 0.0f, 1.0f);
}

float KitSpline::DistanceToTF(float distance) const {
    Update();
    const std::vector<float>& d = m_Samples.distances;
    if (d.size() < 2 || !(distance > 0)) return 0;
    if (distance >= d.back()) return 1;
    // The last entry not beyond the distance; the one after it is then strictly beyond.
    const size_t k = static_cast<size_t>(std::upper_bound(d.begin(), d.end(), distance) - d.begin()) - 1;
    const auto last = static_cast<float>(d.size() - 1);
    // With distances 0, 2 and 5, a distance of 3 gives k = 1 and tf = 1/2 + 1/2 * 1/3 = 2/3. The
    // divisor is positive even where samples coincide, as the next entry is strictly beyond.
    return static_cast<float>(k) / last + (1.0f / last) * (distance - d[k]) / (d[k + 1] - d[k]);
}

glm::vec3 KitSpline::Interpolate(float tf) const {
    Update();
    return CurveAt(tf);
}

glm::vec3 KitSpline::CurveAt(float tf) const {
    float localF;
    const int segment = SegmentAt(tf, localF);
    // SegmentAt returns -1 without segments; Evaluate handles that case itself once the index is
    // raised to 0.
    return Evaluate(std::max(segment, 0), localF);
}

glm::vec3 KitSpline::GetTangent(float tf) const {
    Update();
    // TangentAt divides by the segment count, so a spline without segments has to leave here.
    if (m_SegmentCount == 0) return glm::vec3(0);
    const float clamped = std::clamp(tf, 0.0f, 1.0f);
    return TangentAt(clamped, CurveAt(clamped));
}

namespace {
template <class V>
V Blend(const std::vector<V>& values, size_t k, float fraction) {
    if (values.size() < 2) return values.empty() ? V(0) : values.front();
    return values[k] + (values[k + 1] - values[k]) * std::clamp(fraction, 0.0f, 1.0f);
}
}  // namespace

glm::vec3 KitSpline::InterpolateFast(float tf) const {
    Update();
    float fraction;
    const size_t k = SampleIndex(tf, fraction);
    return Blend(m_Samples.positions, k, fraction);
}

glm::vec3 KitSpline::GetTangentFast(float tf) const {
    Update();
    float fraction;
    const size_t k = SampleIndex(tf, fraction);
    // A blend of two unit tangents is shorter than unit length where they differ; LookRotation
    // normalises it for GetOrientationFast.
    return Blend(m_Samples.tangents, k, fraction);
}

glm::vec3 KitSpline::GetOrientationUpFast(float tf) const {
    Update();
    float fraction;
    const size_t k = SampleIndex(tf, fraction);
    return Blend(m_Samples.ups, k, fraction);
}

glm::quat KitSpline::GetOrientationFast(float tf) const {
    return LookRotation(GetTangentFast(tf), GetOrientationUpFast(tf));
}

float KitSpline::GetNearestPointTF(const glm::vec3& point) const {
    glm::vec3 nearest;
    return GetNearestPointTF(point, nearest);
}

float KitSpline::GetNearestPointTF(const glm::vec3& point, glm::vec3& nearest) const {
    Update();
    const std::vector<glm::vec3>& samples = m_Samples.positions;
    nearest = samples.empty() ? GetTransform().GetPosition() : samples.front();
    float best = std::numeric_limits<float>::max();
    float bestTF = 0;
    const auto intervals = static_cast<float>(samples.size() - 1);
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
        const glm::vec3 chord = samples[k + 1] - samples[k];
        const float lengthSquared = glm::dot(chord, chord);
        // Coinciding samples have no direction to project on, and dividing by their length would
        // fail.
        if (lengthSquared <= 0) continue;
        // Clamping keeps the foot of the perpendicular on this chord, so a point beyond either end
        // is measured to that end.
        const float t = std::clamp(glm::dot(point - samples[k], chord) / lengthSquared, 0.0f, 1.0f);
        const glm::vec3 on = samples[k] + chord * t;
        const glm::vec3 offset = point - on;
        const float distanceSquared = glm::dot(offset, offset);
        // The strict comparison keeps the earliest of several equally near places, so ties go to
        // the lowest tf.
        if (distanceSquared < best) {
            best = distanceSquared;
            // With 60 intervals, a hit halfway along chord 30 gives 30.5 / 60, about 0.508. The
            // result lies on the sampled chords, not on the exact curve.
            bestTF = (static_cast<float>(k) + t) / intervals;
            nearest = on;
        }
    }
    return bestTF;
}

}  // namespace engine
