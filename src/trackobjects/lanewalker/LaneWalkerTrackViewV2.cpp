/*
 * Holds one pooled model and one pooled collision for a walker and poses them on a baked spline.
 * The base view drives it: TakeModels fills the two tokens, UpdateModelPosition places what they
 * hold, and ReturnModels gives them back. A null token means that nothing is held, and the methods
 * here accept that.
 */
#include "trackobjects/lanewalker/LaneWalkerTrackViewV2.h"
#include "track/piece/TrackBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "trackobjects/base/MountAsset.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/lanewalker/LaneWalkerDataV2.h"

namespace game {

DESCRIBE(LaneWalkerTrackViewV2, LaneWalkerTrackViewBaseV2) {}

engine::SceneObject* LaneWalkerTrackViewV2::modelObject() const {
    return m_ModelToken != nullptr ? m_ModelToken->assetSceneObject() : nullptr;
}

engine::SceneObject* LaneWalkerTrackViewV2::collisionObject() const {
    return m_CollisionToken != nullptr ? m_CollisionToken->assetSceneObject() : nullptr;
}

void LaneWalkerTrackViewV2::SetModelsActive(bool active) {
    if (engine::SceneObject* model = modelObject()) model->SetActive(active);
    if (engine::SceneObject* collision = collisionObject()) collision->SetActive(active);
}

// Returns without moving anything unless there is a walker, a model and a baked spline. The offset
// depends on the distance travelled, so the base passes the start distance for the collision,
// which gives it the offset of the moment of meeting.
void LaneWalkerTrackViewV2::UpdateModelPosition(UpdateType update, float distanceTravelled, float curveDistance,
                                                engine::KitSpline* curve, float scaleZ) {
    LaneWalkerDataV2* walker = data();
    engine::SceneObject* model = modelObject();
    if (walker == nullptr || model == nullptr) return;
    const std::shared_ptr<IBakedSpline> baked = BakedSplineOf(curve);
    if (baked == nullptr) return;
    engine::Vector3 offset;
    engine::Quaternion offsetRotation;
    walker->GetLaneWalkerTotalSplineOffset(distanceTravelled, offset, offsetRotation);
    const float tf = baked->DistanceToTF(curveDistance);
    const engine::Vector3 point = baked->InterpolateFast(tf);
    const engine::Quaternion orientation = baked->GetOrientationFast(tf);
    const auto place = [&](engine::SceneObject& object) {
        // The offset is in the spline's frame, so the orientation turns it first. Where the spline
        // is turned half round about the up axis, an offset of 2 in x puts a point at x 10 to x 8.
        object.GetTransform().SetPositionAndRotation(point + orientation * offset, orientation * offsetRotation);
        // Written on each placement, so a later call with scaleZ 1 undoes the stretch the model
        // received along with the collision.
        object.GetTransform().SetLocalScale(engine::Vector3(1, 1, scaleZ));
    };
    place(*model);
    if (update == UpdateType::Collision) {
        if (engine::SceneObject* collision = collisionObject()) place(*collision);
    }
}

void LaneWalkerTrackViewV2::TakeModels() {
    LaneWalkerDataV2* walker = data();
    IThemedAssetPool* pool = globalAssetPool();
    if (walker == nullptr || pool == nullptr) return;
    if (!walker->modelTemplatePath().empty()) {
        pool->Take(walker->modelTemplatePath(), m_ModelToken);
        if (m_ModelToken != nullptr) {
            MountAsset(*m_ModelToken, GetTransform());
            if (engine::SceneObject* model = modelObject()) model->SetActive(true);
        }
    }
    if (!walker->collisionTemplatePath().empty()) {
        pool->Take(walker->collisionTemplatePath(), m_CollisionToken);
        if (m_CollisionToken != nullptr) {
            if (TrackObjectCollision* collision = m_CollisionToken->GetCachedComponent<TrackObjectCollision>()) {
                // A collision that preserves its collider names is left without the walker's
                // group.
                if (!collision->preserveColliderNames) collision->SetGrindGroup(walker->contiguousGroup());
            }
            MountAsset(*m_CollisionToken, GetTransform());
        }
    }
}

void LaneWalkerTrackViewV2::ReturnModels() {
    if (m_CollisionToken != nullptr) {
        // Clearing the token after the return makes a second call do nothing and lets HasModels
        // report false.
        m_CollisionToken->Return();
        m_CollisionToken = nullptr;
    }
    if (m_ModelToken != nullptr) {
        m_ModelToken->Return();
        m_ModelToken = nullptr;
    }
}

}  // namespace game
