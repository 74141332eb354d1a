/*
 * Builds a track piece whose instance is a clone of a reference bent along the piece's own path
 * spline. Initialize creates the path and one connection point at each end; BuildPassInstance lays
 * each alignment and lane spline of the clone along the baked path and rebinds the output's end
 * points. The path's own ends give the connection poses, so these follow the path and not the
 * reference. SetInstance hides the path's editing handles while an instance is in place.
 */
#include "track/piece/DynamicTrack.h"

#include <vector>

#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/deform/DeformToSpline.h"
#include "track/piece/DynamicTrackRef.h"
#include "track/piece/DynamicTrackSpline.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE(DynamicTrack, TrackBase) {
    FIELD(dynamicPath);
    FIELD(staticAlignDistanceIn);
    FIELD(staticAlignDistanceOut);
    FIELD(alwaysShowMaxWidthSplines);
}

namespace {

constexpr int kGuideCurveSamples = 100;

// Null for a missing spline, so an output lane without one ends up with an empty reference.
engine::KitSplineControlPoint* EndOf(TrackRefSpline* spline) {
    return spline != nullptr ? spline->GetLastControlPoint() : nullptr;
}

}  // namespace

DynamicTrack& DynamicTrack::Create() {
    DynamicTrack& piece = *engine::SceneObject::Create("Dynamic Track")->AddComponent<DynamicTrack>();
    piece.Initialize();
    return piece;
}

// Null when there is no reference or it is another kind of TrackRefBase.
DynamicTrackRef* DynamicTrack::dynReference() const {
    return dynamic_cast<DynamicTrackRef*>(reference());
}

DynamicTrackRef* DynamicTrack::dynInstance() const {
    return dynamic_cast<DynamicTrackRef*>(instance());
}

float DynamicTrack::GetPathLength() const {
    const auto* path = dynamicPath.Get();
    return path != nullptr ? path->GetLength() : 0.0f;
}

void DynamicTrack::Initialize() {
    DynamicTrackSpline& path = DynamicTrackSpline::CreateDefault();
    path.GetTransform().SetParent(&GetTransform(), false);
    // An identity pose keeps the path's local space the same as the piece's.
    path.GetTransform().SetLocalPose(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
    path.owner = engine::Ref<DynamicTrack>(this);
    dynamicPath = engine::Ref<DynamicTrackSpline>(&path);
    AddConnectionPoint(TrackConnectionDirection::Input, -1);
    AddConnectionPoint(TrackConnectionDirection::Output, -1);
    TrackBase::Initialize();
}

void DynamicTrack::CaptureSplineLocalCache() {
    TrackBase::CaptureSplineLocalCache();
    if (DynamicTrackSpline* path = dynamicPath.Get()) AddToSplineLocalCache(*path);
}

void DynamicTrack::SetSplineAutoRefresh(bool autoRefresh) {
    TrackBase::SetSplineAutoRefresh(autoRefresh);
    if (DynamicTrackSpline* path = dynamicPath.Get()) path->SetAutoRefresh(autoRefresh);
}

engine::KitSpline* DynamicTrack::FindSpline(std::string_view name) const {
    DynamicTrackSpline* path = dynamicPath.Get();
    // The path is tried first, so it hides an instance spline of the same name.
    if (path != nullptr && path->GetSceneObject().GetName() == name) return path;
    return TrackBase::FindSpline(name);
}

// Follows output 0 to the point it is joined to and on to that point's piece; a missing link at
// any step gives null.
TrackBase* DynamicTrack::GetNextTrack() const {
    if (outputConnections.empty() || outputConnections[0].Get() == nullptr) return nullptr;
    const TrackConnectionPoint* other = outputConnections[0]->other.Get();
    return other != nullptr ? other->parentTrack.Get() : nullptr;
}

TrackBase* DynamicTrack::GetPrevTrack() const {
    if (inputConnections.empty() || inputConnections[0].Get() == nullptr) return nullptr;
    const TrackConnectionPoint* other = inputConnections[0]->other.Get();
    return other != nullptr ? other->parentTrack.Get() : nullptr;
}

void DynamicTrack::GetConnectionPosRot(TrackConnectionDirection direction, int32_t, engine::Vector3& position,
                                       engine::Quaternion& rotation) const {
    // Requires dynamicPath to be set and to hold at least one control point, whichever direction
    // is asked for.
    const DynamicTrackSpline& path = *dynamicPath;
    const engine::KitSplineControlPoint* cp =
        direction == TrackConnectionDirection::Input ? path.GetFirstControlPoint() : path.GetLastControlPoint();
    position = cp->GetTransform().GetPosition();
    rotation = cp->GetTransform().GetRotation();
}

TrackRefBase* DynamicTrack::BuildPassInstance() {
    DynamicTrackSpline& path = *dynamicPath;
    // The path must be computed before Interpolate and the baking below read it.
    if (!path.IsInitialized()) path.RefreshImmediately();

    TrackRefBase& source = *reference();
    engine::Ref<engine::SceneObject> clone = source.GetSceneObject().Clone();
    clone->GetTransform().SetParent(&GetTransform(), true);
    clone->GetTransform().SetPosition(path.Interpolate(0));
    clone->SetName(source.GetSceneObject().GetName());
    TrackRefBase& copy = *clone->FindComponent<TrackRefBase>();

    std::vector<TrackRefSpline*> splines;
    copy.FindConnectedAlignmentSplines(splines, true);
    copy.FindConnectedLaneSplines(splines, true);

    const engine::Matrix4 worldToPiece = GetTransform().GetWorldToLocal();
    const auto toPiece = [&worldToPiece](const engine::Vector3& world) {
        return engine::Vector3(worldToPiece * engine::Vector4(world, 1.0f));
    };
    // Taken before the loop, which lays the splines anew and so moves their control points. It is
    // the zero point for every offset: with the origin at x 5, a lane that starts at x 8 is laid 3
    // to the side of the path.
    const engine::Vector3 origin = toPiece(copy.inputs.at(0)->alignmentSplineCP->GetTransform().GetPosition());
    const std::shared_ptr<IBakedSpline> guide =
        BakedSplineFactory::Create(path, engine::KitSpline::kDefaultGranularity);

    // Laying a spline along the guide drops or adds control points at its end, so the output's end points are
    // found again from their splines afterwards.
    TrackRefConnectionPoint& output = *copy.outputs.at(0);
    TrackRefSpline* outputAlignment = output.GetAlignment();
    std::vector<TrackRefSpline*> outputLanes;
    outputLanes.reserve(static_cast<size_t>(output.laneCount()));
    for (int32_t lane = 0; lane < output.laneCount(); ++lane) outputLanes.push_back(output.GetLane(lane));

    for (TrackRefSpline* spline : splines) {
        spline->RefreshImmediately();
        const engine::Vector3 start = toPiece(spline->GetFirstControlPoint()->GetTransform().GetPosition()) - origin;
        // Only x and y serve as the offset; z is left out because the path itself supplies the way
        // forward.
        DeformToSpline::DeformSplineEqualPoints(*guide, *spline, engine::Vector2(start.x, start.y), 0, 1, false);
        // Set before the refresh, so the laid spline is recomputed at the guide's granularity.
        spline->SetGranularity(guide->Granularity());
        spline->RefreshImmediately();
    }

    output.alignmentSplineCP = engine::Ref<engine::KitSplineControlPoint>(EndOf(outputAlignment));
    for (size_t lane = 0; lane < outputLanes.size(); ++lane) {
        output.laneCPs[lane] = engine::Ref<engine::KitSplineControlPoint>(EndOf(outputLanes[lane]));
    }
    // The copy is parented to the piece but not made its instance here; that is the job of
    // SetInstance.
    return &copy;
}

void DynamicTrack::SetInstance(TrackRefBase* newInstance) {
    if (DynamicTrackSpline* path = dynamicPath.Get()) {
        // Passing null clears the instance, and the path's handles then come back for editing.
        const bool editing = newInstance == nullptr;
        path->SetShowControlPoints(editing);
        path->SetShowOrientation(editing);
        path->SetShowConnections(editing);
    }
    if (newInstance != nullptr) {
        std::vector<TrackRefSpline*> alignments;
        newInstance->FindConnectedAlignmentSplines(alignments, true);
        for (TrackRefSpline* spline : alignments) spline->SetShowCurveOnlyWhenSelected(true);
    }
    TrackBase::SetInstance(newInstance);
}

void DynamicTrack::DrawGizmos(bool selected) {
    DynamicTrackSpline* path = dynamicPath.Get();
    // Leaves before the base call, so without a computed path not even the base's gizmos are
    // drawn.
    if (path == nullptr || !path->IsInitialized()) return;
    TrackBase::DrawGizmos(selected);
    if (!selected && !alwaysShowMaxWidthSplines) return;
    // Baked anew on each draw, so the guide curves follow the path while it is being edited.
    const std::shared_ptr<IBakedSpline> guide = BakedSplineFactory::Create(*path, path->GetGranularity());
    engine::Gizmos::SetColor(glm::vec4(0, 1, 0, 1));
    // Half of 36 puts the two edges at -18 and 18 to the sides of the path.
    for (float side : {-maxTrackWidth * 0.5f, maxTrackWidth * 0.5f}) {
        const std::shared_ptr<IBakedSpline> edge = DeformToSpline::DeformSplineToSpline(
            *guide, kGuideCurveSamples, path->GetGranularity(), engine::Vector2(side, 0), 0, 1);
        edge->ShowControlPoints(false);
        edge->ShowOrientation(false);
        edge->DrawGizmos(true, engine::Color(0, 1, 0, 1), kGuideCurveSamples);
    }
}

}  // namespace game
