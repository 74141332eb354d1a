/*
 * Shows a lane walker in its layer: the object at the meeting point, its path, and markers for
 * start and activator. The distances come from the walker data and are turned into points on the
 * layer's local spline, then moved to world space by the layer's matrix. Data of another type
 * falls back to the base position and draws no walker gizmos.
 */
#include "trackobjects/lanewalker/LaneWalkerLayerViewV2.h"
#include "track/piece/TrackBase.h"

#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "track/layer/TrackLayer.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/lanewalker/LaneWalkerDataV2.h"

namespace game {

DESCRIBE(LaneWalkerLayerViewV2, TrackObjectLayerView) {}

LaneWalkerDataV2* LaneWalkerLayerViewV2::walkerData() {
    return dynamic_cast<LaneWalkerDataV2*>(data());
}

// Passing `startDistance` as the distance travelled evaluates the curves at 0, the meeting point.
// The z scale is 1 / 1.8, about 0.56, for a factor of -0.8 and 2 for 0.5; a factor of 1 would
// divide by zero.
void LaneWalkerLayerViewV2::GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale) {
    LaneWalkerDataV2* walker = walkerData();
    if (walker == nullptr) {
        TrackObjectLayerView::GetObjectPosition(pos, rot, scale);
        return;
    }
    engine::Vector3 offset;
    engine::Quaternion turn;
    walker->GetLaneWalkerTotalSplineOffset(walker->startDistance, offset, turn);
    pos = GetTransform().TransformPoint(offset);
    rot = GetTransform().GetRotation() * turn;
    scale = engine::Vector3(1, 1, 1 / (1 - walker->speedFactor));
}

float LaneWalkerLayerViewV2::StartSplineDistance() {
    LaneWalkerDataV2* walker = walkerData();
    return walker == nullptr ? 0 : walker->layerSplineDist() - walker->startDistance * walker->speedDirection();
}

// With the object at 100, factor -0.8 and start distance 50, the start is at 150 and the activator
// at 150 - 112.5 = 37.5.
float LaneWalkerLayerViewV2::ActivatorSplineDistance() {
    LaneWalkerDataV2* walker = walkerData();
    return walker == nullptr ? 0 : StartSplineDistance() + walker->CalculateActivatorOffsetFromStart();
}

// Start and activator can lie off the spline, so it is extended straight along local z at both
// ends: on a length of 100, distance 130 is the end point plus 30.
engine::Vector3 LaneWalkerLayerViewV2::PointAlong(const IBakedSpline& spline, float distance) {
    const float length = spline.Length();
    const engine::Vector3 forward(0, 0, 1);
    if (distance < 0) return spline.InterpolateFast(0) + forward * distance;
    if (distance > length) return spline.InterpolateFast(1) + forward * (distance - length);
    return spline.InterpolateFast(spline.DistanceToTF(distance));
}

void LaneWalkerLayerViewV2::DrawGizmos(bool selected) {
    TrackObjectLayerView::DrawGizmos(selected);
    TrackLayer* layer = parent();
    LaneWalkerDataV2* walker = walkerData();
    if (layer == nullptr || walker == nullptr || !ShouldDrawGizmos()) return;
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (spline == nullptr) return;
    const engine::Matrix4 layerSpace = layer->GetTransform().GetLocalToWorld();
    engine::Gizmos::SetColor(selected ? glm::vec4(0, 0, 1, 1) : glm::vec4(1, 1, 1, 0.25f));
    walker->DrawGizmoSplineOffsetCurve(*spline, layerSpace);
    if (!selected) return;
    const auto at = [&](float distance) {
        return engine::Vector3(layerSpace * glm::vec4(PointAlong(*spline, distance), 1));
    };
    // Start and activator are first drawn faintly; the activator is then drawn again at a higher
    // alpha and stands out.
    engine::Gizmos::SetColor(glm::vec4(0, 1, 0, 0.1f));
    engine::Gizmos::DrawWireCube(at(ActivatorSplineDistance()), kActivatorPlateSize);
    engine::Gizmos::DrawWireCube(at(StartSplineDistance()), kStartBlockSize);
    engine::Gizmos::SetColor(glm::vec4(0, 1, 0, 0.5f));
    engine::Gizmos::DrawWireCube(at(ActivatorSplineDistance()), kActivatorPlateSize);
}

}  // namespace game
