/*
 * Walks a position along connected splines and places a model and a collision body there.
 * Initialise sets the start, then each frame advances the distance and moves the model, while
 * physics steps move the body to the distance reached so far. PoseAt turns a distance into a pose
 * from a baked spline, the offset curves and the fixed offsets; the path preview uses it too. Two
 * distances are kept apart: the place on the current spline, and the total walked, which drives
 * the curves and the end.
 */
#include "spline/walk/SplineWalkerController.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/MathFieldTraits.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/baked/SplineGizmos.h"
#include "spline/walk/TrackSplineWalker.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kPreviewStep = 1.0f;  // metres between the points of the path preview
constexpr float kPreviewTick = 0.5f;  // length of the facing drawn at each point
constexpr engine::Color kPreviewColour{0, 1, 1};
}  // namespace

DESCRIBE(SplineWalkerController, engine::Component) {
    FIELD(spline);
    FIELD(model);
    FIELD(collision);
    FIELD(speed);
    FIELD(maxDistance);
    FIELD(offsetPos);
    FIELD(offsetRot);
    FIELD(xOffsetCurve);
    FIELD(yOffsetCurve);
    FIELD(useOffsetCurveRot);
}

TrackRefSpline* SplineWalkerController::GetSpline() const {
    return spline.Get();
}

void SplineWalkerController::Initialise(TrackRefSpline* startSpline, float startDistance, float walkDistance,
                                        std::function<void(SplineWalkerController&)> onMaxDistanceReached) {
    splineDistance = startDistance;
    spline = startSpline;
    maxDistance = walkDistance;
    OnMaxDistanceReached = std::move(onMaxDistanceReached);
    // Must be reset before the update below, which returns at once when the total has already
    // reached the maximum.
    totalDistanceTravelled = 0;
    // A zero step covers no distance but passes the start through the spline walk before the first
    // placement.
    UpdateSplineDistance(0);
    // Teleported, so the body does not sweep from its old place to the new start.
    UpdatePositions(UpdateFlags::CollisionTeleport);
}

void SplineWalkerController::OnFrame() {
    if (!spline) return;
    // The field is public and authored, so a negative distance is taken as no walk.
    if (maxDistance < 0) maxDistance = 0;
    UpdateSplineDistance(engine::Time::Delta());
    // The body is left to OnPhysicsStep, which moves it in step with the simulation.
    UpdatePositions(UpdateFlags::Model);
}

void SplineWalkerController::OnPhysicsStep() {
    if (spline) UpdatePositions(UpdateFlags::CollisionMove);
}

void SplineWalkerController::UpdateSplineDistance(float timeDelta) {
    engine::KitSpline* on = spline.Get();
    // Once the total reaches the maximum each later call stops here, which keeps the end callback
    // from running again.
    if (!on || totalDistanceTravelled >= maxDistance) return;
    float step = speed * timeDelta;
    const bool last = totalDistanceTravelled + std::abs(step) >= maxDistance;
    // With 9.8 of 10 metres walked and a step of -0.6, the total would pass the end, so the step
    // becomes 0.2 * -1 = -0.2.
    if (last) step = (maxDistance - totalDistanceTravelled) * engine::Mathf::Sign(speed);

    engine::KitSpline* reached = on;
    TrackSplineWalker::WalkSpline(on, splineDistance, step, reached, splineDistance);
    // Anything but a track spline leaves the reference null, and the frame and physics updates
    // then do nothing.
    spline = dynamic_cast<TrackRefSpline*>(reached);
    totalDistanceTravelled += std::abs(step);
    // Runs after the spline and distances are updated, so the callback sees the final state; in
    // OnFrame the model is placed only afterwards.
    if (last && OnMaxDistanceReached) OnMaxDistanceReached(*this);
}

// Prefers the copy held by the track and falls back to the walker's own. That own copy is a single
// slot keyed by the spline object, so moving to another uncached spline replaces it.
std::shared_ptr<const IBakedSpline> SplineWalkerController::GetCachedSpline(engine::KitSpline& from) {
    if (auto* trackSpline = dynamic_cast<TrackRefSpline*>(&from)) {
        if (std::shared_ptr<const IBakedSpline> cached = trackSpline->GetCachedFromTrack()) return cached;
    }
    // A spline outside any built piece is baked here once and kept while it stays the same.
    if (m_BakedSource.Get() != &from || !m_Baked) {
        m_Baked = BakedSplineFactory::Create(from, -1);
        m_BakedSource = &from;
    }
    return m_Baked;
}

// Returns false, with position and rotation untouched, when there is no baked spline to read.
bool SplineWalkerController::PoseAt(engine::KitSpline& on, float distance, float travelled, bool withCurveRotation,
                                    Vector3& position, Quaternion& rotation) {
    engine::Vector2 curveOffset;
    Quaternion curveRotation;
    TrackSplineWalker::GetCurvePosRot(xOffsetCurve, yOffsetCurve, travelled, maxDistance, speed > 0, curveOffset,
                                      curveRotation);
    // Drops only the tilt; the sideways and upward shift of the curves stays.
    if (!withCurveRotation) curveRotation = engine::Quaternions::kIdentity;
    const Quaternion facing =
        speed > 0 ? engine::Quaternions::kIdentity : engine::Quaternions::AngleAxis(180, engine::Vectors::kUp);
    const engine::Vector2 off = curveOffset + offsetPos;
    // Applied from right to left: facing first, then the authored rotation, then the tilt of the
    // curves.
    const Quaternion local = curveRotation * engine::Quaternions::Euler(offsetRot) * facing;

    const std::shared_ptr<const IBakedSpline> baked = GetCachedSpline(on);
    if (!baked) return false;
    const float tf = baked->DistanceToTF(distance);
    const Quaternion along = baked->GetOrientationFast(tf);
    // The offset is turned by the spline's orientation alone, so a backward walk keeps to the same
    // side of the track as a forward one.
    position = baked->Interpolate(tf) + along * Vector3(off.x, off.y, 0);
    rotation = along * local;
    return true;
}

void SplineWalkerController::UpdatePositions(UpdateFlags flags) {
    engine::KitSpline* on = spline.Get();
    Vector3 position;
    Quaternion rotation;
    if (!on || !PoseAt(*on, splineDistance, totalDistanceTravelled, true, position, rotation)) return;
    // The model is moved for every flag, physics steps included; the flags decide only about the
    // body.
    if (engine::Transform* moved = model.Get()) moved->SetPositionAndRotation(position, rotation);
    engine::Rigidbody* body = collision.Get();
    if (!body) return;
    if (flags == UpdateFlags::CollisionTeleport) {
        body->GetTransform().SetPositionAndRotation(position, rotation);
    } else if (flags == UpdateFlags::CollisionMove) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    }
}

void SplineWalkerController::DrawGizmos() {
    // Written so that a NaN is refused as well: the loop below ends only when its distance reaches
    // the maximum.
    if (!(maxDistance > 0)) return;
    const float direction = engine::Mathf::Sign(speed);
    engine::KitSpline* start = spline.Get();
    float startDistance = splineDistance;
    // Goes back by the distance already walked to find where the walk began, so the preview keeps
    // its place while the walker advances.
    if (start)
        TrackSplineWalker::WalkSpline(start, splineDistance, -direction * totalDistanceTravelled, start, startDistance);

    const engine::Transform& own = GetTransform();
    const auto pointAt = [&](float travelled, Vector3& position, Quaternion& rotation) {
        if (start) {
            engine::KitSpline* on = nullptr;
            float distance = 0;
            // Each point is walked afresh from the start, so it does not depend on the point
            // before.
            TrackSplineWalker::WalkSpline(start, startDistance, direction * travelled, on, distance);
            return PoseAt(*on, distance, travelled, useOffsetCurveRot, position, rotation);
        }
        engine::Vector2 curveOffset;
        TrackSplineWalker::GetCurvePosRot(xOffsetCurve, yOffsetCurve, travelled, maxDistance, speed > 0, curveOffset,
                                          rotation);
        const engine::Vector2 off = curveOffset + offsetPos;
        // Without a spline the preview is a straight line from the component's own transform,
        // shifted along its right and up axes.
        position = own.GetPosition() + own.Forward() * (direction * travelled) + own.Right() * off.x + own.Up() * off.y;
        rotation = own.GetRotation() * (useOffsetCurveRot ? rotation : engine::Quaternions::kIdentity);
        return true;
    };

    Vector3 previous;
    Quaternion rotation;
    if (!pointAt(0, previous, rotation)) return;
    // The last point is clamped to the end: a maximum of 2.5 draws points at 1, 2 and 2.5 metres
    // after the one at 0.
    for (float travelled = kPreviewStep;; travelled += kPreviewStep) {
        const float clamped = std::min(travelled, maxDistance);
        Vector3 position;
        if (!pointAt(clamped, position, rotation)) return;
        SplineGizmos::Line(kPreviewColour, previous, position);
        SplineGizmos::Line(kPreviewColour, position, position + rotation * engine::Vectors::kForward * kPreviewTick);
        previous = position;
        if (clamped >= maxDistance) return;
    }
}

}  // namespace game
