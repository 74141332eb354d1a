/*
 * Maps points given by tf onto a guide spline and either moves a subject spline's control points
 * there or bakes a new spline from them. The baked-guide forms go through SampleEvenly, which
 * fills parallel arrays of positions and rotations; PlaceControlPoints then writes them to a live
 * spline, or BakedSplineFactory turns them into a new one. The form with a live guide instead
 * keeps the subject's own tf spacing. The component part holds a guide, listens for its refreshes
 * and turns them into a rebuild flag.
 */
#include "spline/deform/DeformToSpline.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/baked/SplineGizmos.h"
#include "spline/deform/DeformToSplineReference.h"

namespace game {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr engine::Color kGuideColour{1, 1, 1};

/// The tf of point i of n spread evenly over [start, start + length]; a single point sits at the start.
float EvenTf(size_t i, size_t n, float start, float length) {
    // The divisor below is n - 1, so a single point would otherwise compute 0 / 0.
    if (n < 2) return start;
    // With five points, start 0.2 and length 0.4, point 3 gets 3 / 4 * 0.4 + 0.2 = 0.5. For the
    // last point the quotient is exactly 1, which gives the end of the range.
    return static_cast<float>(i) / static_cast<float>(n - 1) * length + start;
}

// The z part is 0, so the offset stays in the plane of the rotation's x and y axes and does not
// slide the point along its z axis.
Vector3 Offset(const Vector3& position, const Quaternion& rotation, const Vector2& offset) {
    return position + rotation * Vector3(offset.x, offset.y, 0);
}

/// Positions and rotations of n points spread evenly in tf along the guide at the offset.
void SampleEvenly(const IBakedSpline& guide, size_t n, const Vector2& offset, float start, float length,
                  std::vector<Vector3>& positions, std::vector<Quaternion>& rotations) {
    positions.resize(n);
    rotations.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float tf = EvenTf(i, n, start, length);
        // The rotation comes first because the offset on the next line is turned by it.
        rotations[i] = DeformToSpline::GetOrientationFast(guide, tf);
        positions[i] = Offset(DeformToSpline::Interpolate(guide, tf), rotations[i], offset);
    }
}

void PlaceControlPoints(engine::KitSpline& subject, const std::vector<Vector3>& positions,
                        const std::vector<Quaternion>& rotations) {
    // The loop is bounded by the poses, not by the subject, so the subject needs at least as many
    // control points as there are positions, and both arrays must have the same length.
    for (size_t i = 0; i < positions.size(); ++i) {
        subject.GetControlPoint(i)->GetTransform().SetPositionAndRotation(positions[i], rotations[i]);
    }
}

}  // namespace

DESCRIBE_ENUM(DeformToSpline::Mode, RepeatAndScale, OnceNoScale, ScaleToFill, RepeatNoScale);

DESCRIBE_NAMED(DeformToSpline::TemplateRef, void, "DeformToSpline.TemplateRef") {
    FIELD(obj);
    FIELD(refSplineDistance);
    FIELD(positionOffset);
    FIELD(rotationOffset);
}

// The m_Subscribed field is not described here, as it only records a live subscription; OnCreated
// sets it again from the described _spline.
DESCRIBE(DeformToSpline, engine::Component) {
    FIELD(autoRebuild);
    FIELD(rebuild);
    FIELD(_spline);
    FIELD(referenceMesh);
    FIELD(blendIntoNextCurveSize);
    FIELD(drawSpline);
    FIELD(addMeshCollider);
    FIELD(hideMesh);
    FIELD(mode);
}

// Take a target of 10 and a reference of 3, a ratio of 3.33. RepeatAndScale gives 3 repeats at
// 1.11, ScaleToFill gives 1 at 3.33, RepeatNoScale gives 3 at 1 and leaves 1 unit uncovered, and
// OnceNoScale gives 1 at 1.
void DeformToSpline::CalculateScaleAndIterations(Mode mode, float targetLength, float refLength, float& lengthScale,
                                                 int& iterations) {
    const float ratio = targetLength / refLength;
    // Both outputs start at zero, so the early return for an unusable ratio leaves callers with
    // loops that run no times.
    iterations = 0;
    lengthScale = 0;
    // Handled before the ratio is checked because it does not use it: even a reference of zero
    // length gets its one copy.
    if (mode == Mode::OnceNoScale) {
        iterations = 1;
        lengthScale = 1;
        return;
    }
    // A reference of no length (or a ratio beyond any count) fits nothing, rather than an undefined count.
    if (!std::isfinite(ratio)) return;
    switch (mode) {
        case Mode::RepeatAndScale:
            // Ties go to the even count: a ratio of 2.5 gives 2 repeats stretched to 1.25, and 3.5
            // gives 4 squeezed to 0.875.
            iterations = engine::Mathf::ToIntSaturated(engine::Mathf::RoundToEven(ratio));
            // A ratio such as 0.4 rounds to 0; one copy is kept, which also keeps the division
            // below from dividing by zero.
            if (iterations == 0) iterations = 1;
            // The length left over is shared among the repeats as a fraction of the reference: (10
            // - 3 * 3) / 3 / 3 + 1 = 1.11, and three repeats of 3 at that scale cover 10 again.
            lengthScale = (targetLength - static_cast<float>(iterations) * refLength) / refLength /
                              static_cast<float>(iterations) +
                          1;
            break;
        case Mode::ScaleToFill:
            iterations = 1;
            lengthScale = ratio;
            break;
        case Mode::RepeatNoScale:
            iterations = engine::Mathf::ToIntSaturated(std::trunc(ratio));
            // A target shorter than the reference still gets one full-size copy, which then runs
            // past the target's end.
            if (iterations == 0) iterations = 1;
            lengthScale = 1;
            break;
        default:
            break;
    }
}

// The comparisons also catch tf outside 0 to 1, so -0.2 gives the first control point and 1.3 the
// last, with no extrapolation.
Vector3 DeformToSpline::Interpolate(const IBakedSpline& guide, float tf) {
    if (tf <= clampDistance) return guide.GetFirstControlPointPos();
    if (tf >= 1 - clampDistance) return guide.GetLastControlPointPos();
    return guide.Interpolate(tf);
}

// Uses the same limits as Interpolate, so a position and a rotation read at one tf come from the
// same end control point.
Quaternion DeformToSpline::GetOrientationFast(const IBakedSpline& guide, float tf) {
    if (tf <= clampDistance) return guide.GetFirstControlPointRot();
    if (tf >= 1 - clampDistance) return guide.GetLastControlPointRot();
    return guide.GetOrientationFast(tf);
}

Vector3 DeformToSpline::Interpolate(const engine::KitSpline& guide, float tf) {
    // Without control points there is no end to snap to, so the spline answers for itself; this
    // check must precede the two that dereference an end point.
    if (guide.GetControlPointCount() == 0) return guide.Interpolate(tf);
    if (tf <= clampDistance) return guide.GetFirstControlPoint()->GetTransform().GetPosition();
    if (tf >= 1 - clampDistance) return guide.GetLastControlPoint()->GetTransform().GetPosition();
    return guide.Interpolate(tf);
}

Quaternion DeformToSpline::GetOrientationFast(const engine::KitSpline& guide, float tf) {
    if (guide.GetControlPointCount() == 0) return guide.GetOrientationFast(tf);
    if (tf <= clampDistance) return guide.GetFirstControlPoint()->GetTransform().GetRotation();
    if (tf >= 1 - clampDistance) return guide.GetLastControlPoint()->GetTransform().GetRotation();
    return guide.GetOrientationFast(tf);
}

void DeformToSpline::DeformSplineEqualPoints(const IBakedSpline& guide, engine::KitSpline& subject,
                                             const Vector2& offset, float guideStartTf, float guideTfLength,
                                             bool refreshSubject) {
    // A negative count is treated as 0, which removes the subject's points and samples nothing.
    const auto n = static_cast<size_t>(std::max(guide.ControlPointCount(), 0));
    // The spline object moves before its points are posed, so this move cannot disturb poses
    // already written.
    if (n > 0)
        subject.GetTransform().SetPositionAndRotation(guide.GetFirstControlPointPos(), guide.GetFirstControlPointRot());
    while (subject.GetControlPointCount() > n) subject.DeleteControlPoint(*subject.GetLastControlPoint(), false);
    while (subject.GetControlPointCount() < n) subject.AddControlPoint(nullptr, false);
    // The subject now has n control points, which PlaceControlPoints relies on when it indexes
    // them.
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    SampleEvenly(guide, n, offset, guideStartTf, guideTfLength, positions, rotations);
    PlaceControlPoints(subject, positions, rotations);
    if (refreshSubject) subject.RefreshImmediately();
}

// The subject's current count decides how many samples are taken. With refreshSubject false the
// points are moved but no refresh is requested here, which leaves that step to the caller.
void DeformToSpline::MoveOntoGuide(const IBakedSpline& guide, engine::KitSpline& subject, const Vector2& offset,
                                   float guideStartTf, float guideTfLength, bool refreshSubject) {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    SampleEvenly(guide, subject.GetControlPointCount(), offset, guideStartTf, guideTfLength, positions, rotations);
    PlaceControlPoints(subject, positions, rotations);
    if (refreshSubject) subject.RefreshImmediately();
}

std::shared_ptr<IBakedSpline> DeformToSpline::DeformSplineToSpline(const IBakedSpline& guide,
                                                                   const engine::KitSpline& reference,
                                                                   const Vector2& offset, float guideStartTf,
                                                                   float guideTfLength, int granularityOveride) {
    // Only -1 means "use the reference's own"; other values, 0 included, pass through unchanged.
    // The reference supplies just its point count and granularity, so its shape has no effect on
    // the result.
    const int granularity = granularityOveride == -1 ? reference.GetGranularity() : granularityOveride;
    return DeformSplineToSpline(guide, static_cast<int>(reference.GetControlPointCount()), granularity, offset,
                                guideStartTf, guideTfLength);
}

std::shared_ptr<IBakedSpline> DeformToSpline::DeformSplineToSpline(const IBakedSpline& guide, int controlPoints,
                                                                   int granularity, const Vector2& offset,
                                                                   float guideStartTf, float guideTfLength) {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    // A negative point count becomes 0, as the cast to size_t would otherwise turn it into a huge
    // one.
    SampleEvenly(guide, static_cast<size_t>(std::max(controlPoints, 0)), offset, guideStartTf, guideTfLength, positions,
                 rotations);
    return BakedSplineFactory::Create(positions, &rotations, granularity);
}

std::shared_ptr<IBakedSpline> DeformToSpline::DeformSplineToSpline(const IBakedSpline& guide, const Vector2& offset,
                                                                   int granularity) {
    // Start 0 and length 1 cover the whole guide. The points are spread evenly in tf, so with five
    // of them the second lies at 0.25, even where the guide's own second control point has another
    // tf.
    return DeformSplineToSpline(guide, guide.ControlPointCount(), granularity == -1 ? guide.Granularity() : granularity,
                                offset, 0, 1);
}

void DeformToSpline::DeformSplineToSpline(const engine::KitSpline& guide, engine::KitSpline& subject,
                                          const Vector2& offset, float guideStartTf, float guideTfLength,
                                          bool refreshSubject) {
    // Every pose first: moving a control point would change the tf of the ones after it.
    const size_t n = subject.GetControlPointCount();
    std::vector<Vector3> positions(n);
    std::vector<Quaternion> rotations(n);
    for (size_t i = 0; i < n; ++i) {
        // The last point counts as 1 whatever tf it reports, so the subject reaches the end of the
        // range. A lone point is also the last one and goes to the end, whereas SampleEvenly puts
        // a lone point at the start.
        const float own = i + 1 == n ? 1.0f : subject.GetControlPoint(i)->GetTF();
        // With start 0.5 and length 0.4, a point at 0.25 on the subject lands at 0.6 on the guide.
        const float tf = own * guideTfLength + guideStartTf;
        rotations[i] = GetOrientationFast(guide, tf);
        positions[i] = Offset(Interpolate(guide, tf), rotations[i], offset);
    }
    PlaceControlPoints(subject, positions, rotations);
    if (refreshSubject) subject.RefreshImmediately();
}

// The old subscription is found through m_Subscribed, not _spline, because _spline can hold an
// authored guide that was never subscribed to. Assigning the same guide again removes the handler
// before adding it, so it is not registered twice. Null only unsubscribes.
void DeformToSpline::spline(engine::KitSpline* guide) {
    if (engine::KitSpline* previous = m_Subscribed.Get())
        previous->OnRefreshed.Remove(this, &DeformToSpline::OnSplineRefreshed);
    _spline = guide;
    m_Subscribed = guide;
    if (guide) guide->OnRefreshed.Add(this, &DeformToSpline::OnSplineRefreshed);
}

// Sets a flag and rebuilds nothing itself, so several refreshes before the flag is read amount to
// one request.
void DeformToSpline::OnSplineRefreshed(engine::KitSpline* /*sender*/) {
    if (autoRebuild) rebuild = true;
}

void DeformToSpline::OnCreated() {
    // An authored guide subscribes as an assigned one does.
    spline(_spline.Get());
}

// Clearing the guide removes the handler bound to this component, which the guide could otherwise
// call after the component is gone.
void DeformToSpline::OnDestroyed() {
    spline(nullptr);
}

void DeformToSpline::DrawGizmos() {
    engine::KitSpline* guide = _spline.Get();
    if (!drawSpline || !guide) return;
    guide->RefreshImmediately();
    const int steps = guide->GetGranularity();
    // The granularity serves here as the number of chords over the whole guide: 4 draws 0 to 0.25,
    // 0.25 to 0.5 and so on, each starting where the last ended. At 0 nothing is drawn, and the
    // division by steps is never reached.
    for (int i = 0; i < steps; ++i) {
        SplineGizmos::Line(kGuideColour, guide->Interpolate(static_cast<float>(i) / static_cast<float>(steps)),
                           guide->Interpolate(static_cast<float>(i + 1) / static_cast<float>(steps)));
    }
}

}  // namespace game
