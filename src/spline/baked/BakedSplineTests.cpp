/*
 * Compares a kit spline with its baked copy inside the editor. OnFrame refreshes the inspector
 * values from the kit spline alone, while DrawGizmos bakes a temporary copy, draws it and, given a
 * target, marks the nearest points found by both. Both look up the kit spline on the same scene
 * object and do nothing without at least two control points.
 */
#include "spline/baked/BakedSplineTests.h"

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSpline.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/BakedSpline.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/baked/BakedSplineLine.h"
#include "spline/baked/SplineGizmos.h"
#include "spline/kit/KitSpline_IsStraightLine.h"

namespace game {

namespace {
constexpr engine::Color kLineColour{1, 0.5f, 0};
constexpr engine::Color kCurveColour{0, 1, 0};
// Red marks the baked answer and green the kit's. The edges differ, 1.1 against 1.0, so both cubes
// remain visible when the two answers agree.
constexpr engine::Color kBakedNearestColour{1, 0, 0};
constexpr engine::Color kKitNearestColour{0, 1, 0};
constexpr float kBakedNearestEdge = 1.1f;
constexpr float kBakedPointRadius = 0.125f;
constexpr float kKitNearestEdge = 1.0f;
}  // namespace

DESCRIBE(BakedSplineTests, engine::Component) {
    FIELD(ShowGizmos);
    FIELD(UseStraightLineOptimisations);
    FIELD(nearestTest);
    FIELD(t);
    FIELD(distanceToT);
    FIELD(distanceFromT);
    FIELD(isStraight);
}

void BakedSplineTests::OnFrame() {
    const engine::KitSpline* spline = GetSceneObject().FindComponent<engine::KitSpline>();
    // On this return the inspector keeps the values of the last successful frame.
    if (!spline || !spline->IsInitialized() || spline->GetControlPointCount() <= 1) return;
    isStraight = KitSpline_IsStraightLine::IsStraightLine(*spline, BakedSplineFactory::kStraightTolerance);
    // distanceToT holds a distance and distanceFromT a tf. For t = 0.25 the second should come
    // back close to 0.25.
    distanceToT = spline->TFToDistance(t);
    distanceFromT = spline->DistanceToTF(distanceToT);
}

void BakedSplineTests::DrawGizmos() const {
    const engine::KitSpline* spline = GetSceneObject().FindComponent<engine::KitSpline>();
    if (!ShowGizmos || !spline || spline->GetControlPointCount() < 2) return;

    // Baked anew on each call and freed on return, so the drawing follows edits to the kit spline.
    std::unique_ptr<IBakedSpline> baked;
    engine::Color colour = kCurveColour;
    // The choice is made here and not through the factory, so this component's own flag decides,
    // whatever the factory's switch says.
    if (UseStraightLineOptimisations &&
        KitSpline_IsStraightLine::IsStraightLine(*spline, BakedSplineFactory::kStraightTolerance)) {
        const engine::Transform& first = spline->GetFirstControlPoint()->GetTransform();
        baked = std::make_unique<BakedSplineLine>(spline->GetName(), first.GetPosition(),
                                                  spline->GetLastControlPoint()->GetTransform().GetPosition(),
                                                  first.GetRotation());
        colour = kLineColour;
    } else {
        baked = std::make_unique<BakedSpline>(*spline, -1);
    }
    // These switches start off and are read while drawing, so they must be set before the call
    // below.
    baked->ShowApproximation(true);
    baked->ShowOrientation(true);
    baked->ShowTangents(true);
    baked->DrawGizmos(true, colour, -1);

    if (const engine::Transform* target = nearestTest.Get()) {
        const engine::Vector3 point = target->GetPosition();
        engine::Vector3 onBaked;
        const float tf = baked->GetNearestPointTFCatmulRom(point, onBaked);
        SplineGizmos::WireCube(kBakedNearestColour, onBaked, kBakedNearestEdge);
        // The cube sits on the sampled point and the sphere on the exact curve at the same tf, so
        // a gap between them shows the sampling error. On a line the two coincide.
        SplineGizmos::Sphere(kBakedNearestColour, baked->Interpolate(tf), kBakedPointRadius);
        engine::Vector3 onKit;
        // Only the point is used here; the returned value is dropped.
        spline->GetNearestPointTF(point, onKit);
        SplineGizmos::WireCube(kKitNearestColour, onKit, kKitNearestEdge);
    }
}

}  // namespace game
