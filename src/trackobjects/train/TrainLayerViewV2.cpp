/*
 * Draws a still preview of a train from its carriage records. BuildVisualisation loads the
 * templates and fills four lists that share one index; CarriageLayout turns the collisions'
 * lengths into one matrix per carriage, and DrawCarriages draws meshes or gizmos with those
 * matrices. The lists have to stay equal in length, and drawing also needs them to match the
 * records one for one.
 */
#include "trackobjects/train/TrainLayerViewV2.h"
#include "track/piece/TrackBase.h"

#include <cmath>

#include "engine/math/Matrices.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/PickupManager.h"
#include "spline/baked/IBakedSpline.h"
#include "track/layer/TrackLayer.h"
#include "trackobjects/train/TrainCarriageCollision.h"
#include "trackobjects/train/TrainCarriageModel.h"
#include "trackobjects/train/TrainDataV2.h"

namespace game {

DESCRIBE(TrainLayerViewV2, LaneWalkerLayerViewV2) {}

TrainDataV2* TrainLayerViewV2::trainData() {
    return dynamic_cast<TrainDataV2*>(data());
}

void TrainLayerViewV2::RefreshName() {
    TrainDataV2* train = trainData();
    if (train == nullptr) return;
    // Three carriages read "3x Carriage"; with none the name ends after the prefix and a space.
    const std::string count =
        train->carriageData.empty() ? std::string() : std::to_string(train->carriageData.size()) + "x Carriage";
    GetSceneObject().SetName(GetLayerPrefixName() + " " + count);
}

// Appends without clearing, so DestroyVisualisation has to run before a rebuild, or the carriages
// would be listed twice.
void TrainLayerViewV2::BuildVisualisation() {
    TrackLayer* layer = parent();
    TrainDataV2* train = trainData();
    if (layer == nullptr || train == nullptr) return;
    for (const TrainDataV2::Carriage& carriage : train->carriageData) {
        engine::SceneObject* model = layer->LoadThemedTemplate<engine::SceneObject>(carriage.carriageModel).Get();
        engine::SceneObject* collision =
            layer->LoadThemedTemplate<engine::SceneObject>(carriage.carriageCollision).Get();
        // Skipping a carriage leaves the lists shorter than the records, and DrawCarriages then
        // draws none of the train.
        if (model == nullptr || collision == nullptr) continue;
        auto* carriageModel = model->FindComponent<TrainCarriageModel>();
        auto* carriageCollider = collision->FindComponent<TrainCarriageCollision>();
        if (carriageModel == nullptr || carriageCollider == nullptr) continue;
        carriageModels.emplace_back(carriageModel);
        carriageCollision.emplace_back(carriageCollider);
        MeshVisualiser& meshes = carriageMeshes.emplace_back();
        // The root's world-to-local matrix cancels the template's own placement, so the layout
        // alone decides where the meshes stand.
        meshes.BuildSceneObject(*model, model->GetTransform().GetWorldToLocal());
        // Added even for a carriage without pickups, so that an index means the same carriage in
        // all four lists.
        MeshVisualiser& pickup = pickupMeshes.emplace_back();
        if (carriage.pickupModel.empty()) continue;
        if (engine::SceneObject* shown = layer->LoadThemedTemplate<engine::SceneObject>(carriage.pickupModel).Get()) {
            pickup.BuildSceneObject(*shown, shown->GetTransform().GetWorldToLocal());
        }
    }
}

void TrainLayerViewV2::DestroyVisualisation() {
    for (MeshVisualiser& meshes : carriageMeshes) meshes.DestroyMeshes();
    for (MeshVisualiser& meshes : pickupMeshes) meshes.DestroyMeshes();
    carriageMeshes.clear();
    pickupMeshes.clear();
    carriageModels.clear();
    carriageCollision.clear();
}

std::vector<engine::Matrix4> TrainLayerViewV2::CarriageLayout() {
    std::vector<engine::Matrix4> layout(carriageCollision.size(), engine::Matrix4(1));
    TrainDataV2* train = trainData();
    const IBakedSpline* spline = FindCachedLocalSpline();
    // Falls back to identity matrices, one per collision, so callers can still index the result.
    if (train == nullptr || spline == nullptr) return layout;
    const float z = train->CalculateScaleZRelativeToVrok();
    const engine::Quaternion trainRot =
        train->speedFactor > 0 ? engine::Quaternions::Euler(0, 180, 0) : engine::Quaternion(1, 0, 0, 0);
    // For a positive f, the carriages lie at smaller spline distances when the speed factor is
    // positive, and at larger ones otherwise.
    const float along = train->speedFactor > 0 ? 1.0f : -1.0f;
    const size_t count = carriageCollision.size();
    const bool reversed = train->speedFactor > 1;
    float f = 0;
    float previousHalf = 0;
    for (size_t n = 0; n < count; ++n) {
        // Above a speed factor of 1 the last carriage is placed first; layout[i] still belongs to
        // carriage i.
        const size_t i = reversed ? count - 1 - n : n;
        const TrainCarriageCollision* carriage = carriageCollision[i].Get();
        const float half = carriage != nullptr ? carriage->carriageLength / 2 : 0.0f;
        // f is the distance to the carriage's centre. At a z of 1, lengths 10 and 8 give 5 and
        // then 14.
        f += z * (half + previousHalf);
        previousHalf = half;
        const float tf = spline->DistanceToTF(train->layerSplineDist() - f * along);
        engine::Vector3 offset;
        engine::Quaternion turn;
        train->GetLaneWalkerTotalSplineOffset(train->startDistance - f, offset, turn);
        const engine::Quaternion orientation = spline->GetOrientationFast(tf);
        // The sign of z already steers f, so the scale takes only its size; a negative scale would
        // mirror the mesh.
        layout[i] = engine::Matrices::TRS(spline->InterpolateFast(tf) + orientation * offset,
                                          orientation * turn * trainRot, engine::Vector3(1, 1, std::abs(z)));
    }
    return layout;
}

void TrainLayerViewV2::DrawCarriages(bool gizmos) {
    TrackLayer* layer = parent();
    TrainDataV2* train = trainData();
    if (layer == nullptr || train == nullptr || train->splineName().empty()) return;
    if (carriageCollision.size() != train->carriageData.size()) return;  // every carriage needs its preview
    const engine::Matrix4 layerSpace = layer->GetTransform().GetLocalToWorld();
    const std::vector<engine::Matrix4> layout = CarriageLayout();
    const PickupManager* pickups = PickupManager::GetInstanceOrTemplate().Get();
    // The fixed height is used when there is no pickup manager to ask.
    const float pickupHeight = pickups != nullptr ? pickups->PickupYOffset() : 0.75f;
    for (size_t i = 0; i < layout.size(); ++i) {
        const engine::Matrix4 placed = layerSpace * layout[i];
        if (gizmos) {
            carriageMeshes[i].DrawGizmos(glm::vec4(0, 1, 0, 1), placed);
            if (const TrainCarriageCollision* collision = carriageCollision[i].Get()) {
                DrawCollisionGizmos(placed, collision->GetSceneObject());
            }
        } else {
            carriageMeshes[i].DrawMeshes(placed);
        }
        const TrainDataV2::Carriage& record = train->carriageData[i];
        const TrainCarriageModel* model = carriageModels[i].Get();
        const TrainCarriageCollision* collision = carriageCollision[i].Get();
        if (record.pickupModel.empty() || model == nullptr || collision == nullptr) continue;
        for (int32_t k = 0; k < record.pickupCount; ++k) {
            // The offset is in the carriage's space and is multiplied by its placement, so the row
            // also takes on the carriage's stretch in z.
            const engine::Vector3 local = record.GetPickupOffset(k, collision->carriagePickupLength, pickupHeight) +
                                          collision->carriagePickupOffset;
            const engine::Matrix4 at =
                placed * engine::Matrices::TRS(local, engine::Quaternion(1, 0, 0, 0), engine::Vector3(1));
            if (gizmos) {
                pickupMeshes[i].DrawGizmos(glm::vec4(0, 1, 0, 1), at);
            } else {
                pickupMeshes[i].DrawMeshes(at);
            }
        }
    }
}

void TrainLayerViewV2::DrawVisualisation() {
    DrawCarriages(false);
}

void TrainLayerViewV2::DrawGizmos(bool selected) {
    LaneWalkerLayerViewV2::DrawGizmos(selected);
    // The base has drawn by now, whatever this check says; it holds back only the carriages.
    if (!ShouldDrawGizmos()) return;
    DrawCarriages(true);
}

}  // namespace game
