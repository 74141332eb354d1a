/*
 * Previews a row of pickups spaced along a stretch of the layer's spline. RefreshData works out
 * each pickup's pose in the layer's space and keeps the results in two parallel lists, which both
 * draw methods then place in the world with the layer's transform. The guide lines are not kept:
 * SampleLine computes them again at every gizmo draw.
 */
#include "trackobjects/authoring/PickupPathLayerView.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "track/layer/TrackLayer.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/pickuppath/PickupPathData.h"

namespace game {

DESCRIBE(PickupPathLayerView, TrackObjectLayerView) {}

namespace {

constexpr int32_t kPickupLineSamplesPerMetre = 5;
constexpr int32_t kSplineLineSamplesPerMetre = 2;
constexpr glm::vec4 kPickupLineColour{1, 0.8f, 0, 1};
constexpr glm::vec4 kSplineLineColour{1, 1, 1, 0.5f};

engine::Vector3 Apply(const engine::Matrix4& m, const engine::Vector3& point) {
    return engine::Vector3(m * engine::Vector4(point, 1.0f));
}

}  // namespace

PickupPathData* PickupPathLayerView::pathData() {
    return dynamic_cast<PickupPathData*>(data());
}

std::string PickupPathLayerView::GetTrackObjectTypeName() const {
    const auto* path = dynamic_cast<const PickupPathData*>(const_cast<PickupPathLayerView*>(this)->data());
    return path != nullptr && path->skyPickup ? "PathSky" : "Path";
}

void PickupPathLayerView::RefreshData() {
    TrackObjectLayerView::RefreshData();
    // Emptied before the early return, so that a view that has lost its data or spline shows no
    // stale pickups. Both lists are filled together and must stay equal in length, because drawing
    // indexes them as pairs.
    targetLayerPos.clear();
    targetLayerRot.clear();
    PickupPathData* path = pathData();
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (path == nullptr || spline == nullptr) return;
    // Pickups past the spline's end are dropped. A zone starting at 10 with length 20 and spacing
    // 5 puts them at 10, 15, 20, 25 and 30; on a spline 27 long the last is at 25.
    const float end = std::min(spline->Length(), path->layerSplineDist() + path->zoneLength);
    for (float d = path->layerSplineDist(); d <= end; d += path->spacing) {
        engine::Vector3 offset;
        engine::Quaternion turn;
        // The offset depends on the distance from the zone's start, not from the spline's.
        path->GetPickupSplineOffset(d - path->layerSplineDist(), offset, turn);
        const float tf = spline->DistanceToTF(d);
        const engine::Quaternion frame = spline->GetOrientationFast(tf);
        // The offset is given in the spline's local frame, so it is turned by the frame before
        // being added to the point.
        targetLayerPos.push_back(spline->InterpolateFast(tf) + frame * offset);
        targetLayerRot.push_back(frame * turn);
        // Tested after the first pickup is stored, so a tiny spacing still shows one. With a
        // spacing of zero the loop would otherwise never advance.
        if (path->spacing < PickupPathData::MinSpacing) break;  // one pickup rather than a pile
    }
}

void PickupPathLayerView::GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale) {
    // Gives the pose of the zone's first pickup; without path data these defaults leave the view's
    // own position and rotation.
    engine::Vector3 offset(0);
    engine::Quaternion turn = engine::Quaternions::kIdentity;
    if (PickupPathData* path = pathData()) path->GetPickupSplineOffset(0, offset, turn);
    pos = Apply(GetTransform().GetLocalToWorld(), offset);
    rot = GetTransform().GetRotation() * turn;
    scale = engine::Vector3(1);
}

std::vector<engine::Vector3> PickupPathLayerView::SampleLine(bool withOffsets, int32_t samplesPerMetre) {
    std::vector<engine::Vector3> line;
    PickupPathData* path = pathData();
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (path == nullptr || spline == nullptr || parent() == nullptr) return line;
    const engine::Matrix4 toWorld = parent()->GetTransform().GetLocalToWorld();
    // A length of 4.2 rounds up to 5, which at 5 samples per metre gives 25. The minimum of two
    // keeps the divisor below from being zero for an empty zone.
    const int32_t samples = std::max(2, static_cast<int32_t>(std::ceil(path->zoneLength)) * samplesPerMetre);
    const float startTf = spline->DistanceToTF(path->layerSplineDist());
    const float endTf = spline->DistanceToTF(path->layerSplineDist() + path->zoneLength);
    for (int32_t i = 0; i < samples; ++i) {
        // Dividing by one less than the count puts the first and last samples exactly on the two
        // ends.
        const float tf = startTf + (endTf - startTf) * static_cast<float>(i) / static_cast<float>(samples - 1);
        engine::Vector3 point = spline->InterpolateFast(tf);
        if (withOffsets) {
            engine::Vector3 offset;
            engine::Quaternion turn;
            // Samples are evenly spaced in the spline's parameter, not in metres, so the distance
            // has to be converted back for each one.
            path->GetPickupSplineOffset(spline->TFToDistance(tf) - path->layerSplineDist(), offset, turn);
            point += spline->GetOrientationFast(tf) * offset;
        }
        line.push_back(Apply(toWorld, point));
    }
    return line;
}

void PickupPathLayerView::DrawVisualisation() {
    TrackLayer* layer = parent();
    if (layer == nullptr || layer->refTrack() == nullptr) return;
    const engine::Matrix4 toWorld = layer->GetTransform().GetLocalToWorld();
    for (size_t i = 0; i < targetLayerPos.size(); ++i) {
        visualiser.DrawMeshes(toWorld *
                              engine::Matrices::TRS(targetLayerPos[i], targetLayerRot[i], engine::Vector3(1)));
    }
}

void PickupPathLayerView::DrawGizmos(bool selected) {
    if (*TrackSystemHelper::hideTrackGizmos || parent() == nullptr) return;
    // Draws two lines: one through the pickups' offsets, sampled more densely, and a fainter one
    // along the bare spline.
    for (const auto& [withOffsets, perMetre, colour] :
         {std::tuple{true, kPickupLineSamplesPerMetre, kPickupLineColour},
          std::tuple{false, kSplineLineSamplesPerMetre, kSplineLineColour}}) {
        const std::vector<engine::Vector3> line = SampleLine(withOffsets, perMetre);
        engine::Gizmos::SetColor(colour);
        // SampleLine has already moved the points to the world, so they are drawn as they are.
        for (size_t i = 1; i < line.size(); ++i) engine::Gizmos::DrawLine(line[i - 1], line[i]);
    }
    const engine::Matrix4 toWorld = parent()->GetTransform().GetLocalToWorld();
    for (size_t i = 0; i < targetLayerPos.size(); ++i) {
        visualiser.DrawGizmos(
            glm::vec4(0, 0, 1, selected ? 0.1f : 0.0f),
            toWorld * engine::Matrices::TRS(targetLayerPos[i], targetLayerRot[i], engine::Vector3(1)));
    }
}

}  // namespace game
