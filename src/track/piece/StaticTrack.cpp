/*
 * Implements the kind of piece that keeps its authored shape: building an instance clones the
 * reference object under the piece and zeroes its pose. End poses are worked out from the
 * reference and the piece's current transform, so they can be asked for before anything is built.
 * Until then, DrawGizmos stands in for the missing geometry with boxes at the control points.
 */
#include "track/piece/StaticTrack.h"

#include <glm/glm.hpp>

#include "core/geometry/Matrix44_GetRotation.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/SplineGizmos.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE(StaticTrack, TrackBase) {}

namespace {

constexpr engine::Color kGizmoColour{0.75f, 0.75f, 0.75f};
constexpr engine::Color kGizmoSelectedColour{1, 1, 1};

}  // namespace

// Initialises the piece at once, so the later OnStarted finds it initialised and does not do it
// again.
StaticTrack& StaticTrack::Create() {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Static Track");
    StaticTrack& piece = *object->AddComponent<StaticTrack>();
    piece.Initialize();
    return piece;
}

void StaticTrack::GetConnectionPosRot(TrackConnectionDirection direction, int32_t connId, engine::Vector3& position,
                                      engine::Quaternion& rotation) const {
    const TrackRefConnectionPoint& end = reference()->GetConnection(direction, connId);
    const engine::Transform& cp = end.alignmentSplineCP->GetTransform();
    // Maps the reference's world space to the piece's. With no rotation, a reference at (100, 0,
    // 0) and a piece at (0, 0, 50), an end at (100, 0, 10) comes out at (0, 0, 60).
    const engine::Matrix4 referenceToInstance = GetReferenceToInstanceMatrix();
    position = engine::Vector3(referenceToInstance * engine::Vector4(cp.GetPosition(), 1.0f));
    rotation = Matrix44_GetRotation::GetRotation(referenceToInstance) * cp.GetRotation();
}

TrackRefBase* StaticTrack::BuildPassInstance() {
    TrackRefBase& source = *reference();
    engine::Ref<engine::SceneObject> clone =
        source.GetSceneObject().Clone(engine::Ref<engine::SceneObject>(&GetSceneObject()));
    // The clone sits at the piece's origin wherever the reference stood, but keeps its local
    // scale. The quaternion is the identity, with w first.
    clone->GetTransform().SetLocalPose(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0),
                                       clone->GetTransform().GetLocalScale());
    clone->SetName(source.GetSceneObject().GetName());
    TrackRefBase& copy = *clone->FindComponent<TrackRefBase>();
    std::vector<TrackRefSpline*> splines;
    copy.FindConnectedAlignmentSplines(splines, true);
    copy.FindConnectedLaneSplines(splines, true);
    // Refreshed only after the pose is reset, so that the splines are computed where the instance
    // will stay.
    for (TrackRefSpline* spline : splines) spline->RefreshImmediately();
    return &copy;
}

void StaticTrack::DrawGizmos(bool selected) {
    // A reference is needed to read the control points from, and once an instance exists its own
    // splines take over.
    if (!HasReference() || HasInstance()) return;
    const engine::Vector3 shift = GetTransform().GetPosition() - reference()->GetTransform().GetPosition();
    std::vector<TrackRefSpline*> splines;
    reference()->FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) {
        for (engine::KitSplineControlPoint* cp : spline->GetControlPoints()) {
            SplineGizmos::WireCube(selected ? kGizmoSelectedColour : kGizmoColour,
                                   cp->GetTransform().GetPosition() + shift, kGizmoBoxSize);
        }
    }
}

void StaticTrack::PositionARelativeToB(engine::Transform& a, const engine::Transform& aReference,
                                       const engine::Transform& b, const engine::Transform& bReference) {
    a.SetPosition(b.GetPosition() - bReference.GetPosition() + aReference.GetPosition());
    a.SetRotation((glm::inverse(bReference.GetRotation()) * b.GetRotation()) * aReference.GetRotation());
}

}  // namespace game
