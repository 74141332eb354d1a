/*
 * Shows a side popper on its layer: its carriages at a chosen player distance, its line of travel,
 * and the point where the player sets it moving. Building fills two parallel lists, meshes and
 * collision templates, and the layout walks both by index to space the carriages. Mesh and gizmo
 * drawing share that layout, whose entry i belongs to mesh i. Destroying empties both lists
 * together, which keeps the indices matched for the next build.
 */
#include "trackobjects/sidepopper/SidePopperLayerView.h"
#include "track/piece/TrackBase.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "track/layer/TrackLayer.h"
#include "trackobjects/lanewalker/LaneWalkerLayerViewV2.h"
#include "trackobjects/sidepopper/SidePopperCollision.h"
#include "trackobjects/sidepopper/SidePopperData.h"
#include "trackobjects/trigger/TriggerObjectData.h"

namespace game {

DESCRIBE(SidePopperLayerView, TrackObjectLayerView) {
    FIELD(visualiseDistanceFromVrok);
}

// Null when the data is missing or of another type; callers then draw nothing, leave things
// unchanged or use a fallback.
SidePopperData* SidePopperLayerView::popperData() {
    return dynamic_cast<SidePopperData*>(data());
}

void SidePopperLayerView::RefreshName() {
    SidePopperData* popper = popperData();
    if (popper == nullptr) return;
    const std::string count =
        popper->carriages.empty() ? std::string() : std::to_string(popper->carriages.size()) + "x Carriage";
    GetSceneObject().SetName(GetLayerPrefixName() + " " + count);
}

void SidePopperLayerView::RefreshData() {
    TrackObjectLayerView::RefreshData();
    SidePopperData* popper = popperData();
    if (popper == nullptr) return;
    // Negative distances would put the start beyond the placement or the end before it, so both
    // are held at zero or more.
    popper->overrunDistance = std::max(popper->overrunDistance, 0.0f);
    popper->startDistance = std::max(popper->startDistance, 0.0f);
    const float length = glm::length(popper->direction);
    // Small deviations are left alone, so rounding does not keep rewriting the authored value, and
    // a zero vector is skipped because it cannot be normalised. A direction of (-2, 0, 0) becomes
    // (-1, 0, 0).
    if (length > 0 && std::abs(length - 1) > 0.01f) popper->direction /= length;
}

void SidePopperLayerView::BuildVisualisation() {
    TrackLayer* layer = parent();
    SidePopperData* popper = popperData();
    if (layer == nullptr || popper == nullptr) return;
    for (const ModelCollisionPaths& paths : popper->carriages) {
        engine::SceneObject* model = layer->LoadThemedTemplate<engine::SceneObject>(paths.model).Get();
        // Skips the carriage in both lists, so their indices stay matched and later carriages
        // close the gap.
        if (model == nullptr) continue;
        // The root's world-to-local matrix makes the meshes relative to the template's root, ready
        // to be placed by a layout matrix.
        carriageMeshes.emplace_back().BuildSceneObject(*model, model->GetTransform().GetWorldToLocal());
        engine::SceneObject* collision = layer->LoadThemedTemplate<engine::SceneObject>(paths.collision).Get();
        // A missing collision still adds a null entry, keeping the lists equally long; the layout
        // stops when it meets one.
        carriageCollision.emplace_back(collision != nullptr ? collision->FindComponent<SidePopperCollision>()
                                                            : nullptr);
    }
}

void SidePopperLayerView::DestroyVisualisation() {
    // The meshes are released before the list that refers to them is cleared.
    for (MeshVisualiser& meshes : carriageMeshes) meshes.DestroyMeshes();
    carriageMeshes.clear();
    carriageCollision.clear();
}

void SidePopperLayerView::GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale) {
    SidePopperData* popper = popperData();
    if (popper == nullptr) {
        TrackObjectLayerView::GetObjectPosition(pos, rot, scale);
        return;
    }
    engine::Vector3 offset;
    engine::Quaternion turn;
    // A zero offset is the placement point itself, so the reported position follows neither the
    // previewed distance nor the shake.
    popper->GetSidePopperSplineOffset(engine::Vector3(0), offset, turn);
    pos = GetTransform().TransformPoint(offset);
    rot = GetTransform().GetRotation() * turn;
    scale = engine::Vector3(1);
}

// Gives one matrix per carriage in the layer's space, front first. The result is empty without
// popper data, a spline or a direction, and may be shorter than the mesh list.
std::vector<engine::Matrix4> SidePopperLayerView::CarriageLayout(float distanceFromVrok) {
    std::vector<engine::Matrix4> layout;
    SidePopperData* popper = popperData();
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (popper == nullptr || spline == nullptr || glm::length(popper->direction) == 0) return layout;
    engine::Vector3 offset;
    engine::Quaternion turn;
    popper->GetSidePopperSplineOffset(distanceFromVrok, offset, turn);
    const float tf = spline->DistanceToTF(popper->layerSplineDist());
    const engine::Vector3 point = spline->InterpolateFast(tf);
    const engine::Quaternion orientation = spline->GetOrientationFast(tf);
    float along = 0;
    for (size_t i = 0; i < carriageCollision.size() && i < carriageMeshes.size(); ++i) {
        const SidePopperCollision* carriage = carriageCollision[i].Get();
        // Without this carriage's length neither it nor those behind it can be spaced.
        if (carriage == nullptr) break;
        // Centres are half of each neighbour's length apart, so the carriages meet end to end.
        // Lengths 4, 6 and 2 give 0, -5 and -9, the minus sign putting followers behind the
        // leader.
        if (i > 0) along -= (carriageCollision[i - 1]->length + carriage->length) / 2;
        // The spacing is added in the spline's frame before its orientation is applied, so the
        // train stays lined up along the direction of motion wherever the spline turns.
        layout.push_back(engine::Matrices::TRS(point + orientation * (offset + along * popper->direction),
                                               orientation * turn, engine::Vector3(1)));
    }
    return layout;
}

void SidePopperLayerView::DrawCarriages(bool gizmos) {
    TrackLayer* layer = parent();
    if (layer == nullptr || layer->refTrack() == nullptr) return;
    const engine::Matrix4 layerSpace = layer->GetTransform().GetLocalToWorld();
    const std::vector<engine::Matrix4> layout = CarriageLayout(visualiseDistanceFromVrok);
    // Bounded by the layout, not the meshes, since the layout may have ended early.
    for (size_t i = 0; i < layout.size(); ++i) {
        if (gizmos) {
            carriageMeshes[i].DrawGizmos(glm::vec4(0, 1, 0, 1), layerSpace * layout[i]);
        } else {
            carriageMeshes[i].DrawMeshes(layerSpace * layout[i]);
        }
    }
}

void SidePopperLayerView::DrawVisualisation() {
    DrawCarriages(false);
}

void SidePopperLayerView::DrawGizmos(bool selected) {
    TrackObjectLayerView::DrawGizmos(selected);
    SidePopperData* popper = popperData();
    if (popper == nullptr) return;
    DrawCarriages(true);
    const engine::Vector3 up(0, 1, 0);
    engine::Gizmos::SetColor(glm::vec4(1, 1, 0, 1));
    // Both ends are raised by one unit, which keeps the line parallel to the path of travel.
    engine::Gizmos::DrawLine(GetTransform().TransformPoint(popper->startOffset() + up),
                             GetTransform().TransformPoint(popper->endOffset() + up));
    if (!selected) return;
    TrackLayer* layer = parent();
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (layer == nullptr || spline == nullptr) return;
    // Spline distance of the player when the popper starts to move: placed at 50 with start
    // distance 20 and speed factor 2, it is 40. Below zero, that point lies before the spline's
    // beginning and the box turns orange.
    const float distance = popper->layerSplineDist() - popper->startDistance / popper->speedFactor;
    engine::Gizmos::SetColor(distance < 0 ? glm::vec4(1, 0.6f, 0, 0.1f) : glm::vec4(0, 1, 0, 0.1f));
    // The fourth component of 1 makes the matrix apply the layer's translation as well as its
    // rotation.
    const engine::Vector3 at = engine::Vector3(layer->GetTransform().GetLocalToWorld() *
                                               glm::vec4(LaneWalkerLayerViewV2::PointAlong(*spline, distance), 1));
    engine::Gizmos::DrawWireCube(at, TriggerObjectData::kDefaultTriggerSize);
}

// Measures the model at both ends of its travel and merges the two ranges: -3 to 1 at the start
// and -1 to 2 at the end give -3 to 2. Shake and any easing beyond the ends are not counted. With
// no model or popper data the range is zero.
void SidePopperLayerView::CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min, float& max) {
    SidePopperData* popper = popperData();
    if (popper == nullptr || model == nullptr) {
        min = max = 0;
        return;
    }
    const engine::Quaternion look = glm::length(popper->direction) > 0
                                        ? engine::Quaternions::LookRotation(popper->direction)
                                        : engine::Quaternion(1, 0, 0, 0);
    // Same order as the unbent pose: the authored rotation first, then the turn towards the
    // direction of motion.
    const engine::Quaternion frame = look * engine::Quaternions::Euler(popper->splineOffsetRot());
    const engine::Vector3 base(popper->splineOffsetPos().x, popper->splineOffsetPos().y, 0);
    float startMin = 0;
    float startMax = 0;
    float endMin = 0;
    float endMax = 0;
    TrackObjectLayerView::CalculateRangeAndOriginFromModel(model, base + popper->startOffset(), frame,
                                                           engine::Vector3(1), startMin, startMax);
    TrackObjectLayerView::CalculateRangeAndOriginFromModel(model, base + popper->endOffset(), frame, engine::Vector3(1),
                                                           endMin, endMax);
    min = std::min(startMin, endMin);
    max = std::max(startMax, endMax);
}

}  // namespace game
