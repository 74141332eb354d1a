/*
 * Places a track object on its piece's spline and takes or returns its pooled model and collision
 * as the object enters or leaves asset range. Binding stores the piece, pool and data, finds the
 * spline, sets the transform and then subscribes to pickup changes; removal undoes this. Holding
 * assets and being active are separate states: range updates drive the first, pickup rules the
 * second. Range queries, range updates and pickup changes all start from the data reference, so
 * they do nothing on an unbound view.
 */
#include "trackobjects/base/TrackObjectTrackView.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "track/piece/TrackBase.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/base/MountAsset.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/base/TrackObjectModel.h"

namespace game {

DESCRIBE(TrackObjectTrackView, engine::Component) {}

namespace {

// Parents a pooled instance under the view at its origin and shows it.
void Mount(AssetToken& token, engine::Transform& under, const engine::Vector3& localScale) {
    if (engine::SceneObject* object = MountAsset(token, under, localScale)) object->SetActive(true);
}

}  // namespace

ITrackObjectData* TrackObjectTrackView::iData() const {
    return m_Data.Get();
}

void TrackObjectTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool,
                                              TrackLayerCache* layerCache, ITrackObjectData& data, float distanceOffset,
                                              float, float layerScale) {
    // The kind of data is checked before any member is written, so a rejected call leaves the
    // view's earlier state untouched.
    auto* objectData = dynamic_cast<TrackObjectData*>(&data);
    if (objectData == nullptr) throw std::invalid_argument("TrackObjectTrackView needs TrackObjectData");
    m_ParentTrack = engine::Ref<TrackBase>(&track);
    // The layer cache and the pool are kept as raw pointers that the view does not own, so both
    // must stay alive until OnRemovalFromTrackV2 clears them.
    m_TrackLayerCache = layerCache;
    m_GlobalAssetPool = &assetPool;
    m_Data = engine::Ref<TrackObjectData>(objectData);

    m_Spline = track.GetCachedSpline(objectData->splineName());
    if (m_Spline == nullptr) {
        engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                           objectData->splineName(), track.GetSceneObject().GetName());
        // Nothing sound to stand on: a hidden view gets no updates, so it takes nothing until it is unbound.
        GetSceneObject().SetActive(false);
        // Returning before the subscription below also means that no pickup change can show this
        // view again.
        return;
    }
    m_TrackLayerScale = layerScale;
    // Only the authored distance is scaled, not the offset: an object at 20 with a layer scale of
    // 1.5 and an offset of 10 stands at 20 * 1.5 + 10 = 40 metres.
    m_TrackSplineDist = objectData->layerSplineDist() * layerScale + distanceOffset;
    m_TrackSplineTf = m_Spline->DistanceToTF(m_TrackSplineDist);

    engine::Vector3 offsetPosition;
    engine::Quaternion offsetRotation;
    objectData->GetTotalSplineOffset(offsetPosition, offsetRotation);
    const engine::Quaternion splineRotation = m_Spline->GetOrientationFast(m_TrackSplineTf);
    const engine::Vector3 splinePosition = m_Spline->InterpolateFast(m_TrackSplineTf);
    // The offset is expressed in the spline's frame, so it is turned by the spline's orientation
    // before being added. The spline rotation must stay on the left of the product for the same
    // reason.
    GetTransform().SetPositionAndRotation(splinePosition + splineRotation * offsetPosition,
                                          splineRotation * offsetRotation);

    const engine::Ref<TrackObjectTrackView> self(this);
    // Unbind before binding again: this assignment replaces the stored subscription ids, and those
    // are what unsubscribing works from. The handler holds a Ref and looks the view up on each
    // call, so a notification that finds no view is ignored.
    m_PickupDelegates = objectData->AddPickupDelegateForBehaviours([self](ePickups pickup, bool newState) {
        if (TrackObjectTrackView* view = self.Get()) view->OnPickupStateChanged(pickup, newState);
    });
    // The handler reports only changes, so the rules are evaluated once here to account for a
    // power that is already running.
    GetSceneObject().SetActive(objectData->EvaluateBehaviours(&track) == eTrackObjectBehaviour::Show);
}

void TrackObjectTrackView::OnRemovalFromTrackV2() {
    // Assets go back first, while the data, pool and spline are still bound, because ReturnModel
    // is virtual and an override may need them.
    if (hasModels()) ReturnModel();
    TrackObjectData::RemovePickupDelegateForBehaviours(m_PickupDelegates);
    m_Data = {};
    m_TrackLayerCache = nullptr;
    m_GlobalAssetPool = nullptr;
    m_Spline.reset();
    m_ParentTrack = {};
}

void TrackObjectTrackView::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) {
    TrackObjectData* objectData = m_Data.Get();
    if (objectData == nullptr) return;
    const bool inRange = TrackLayer::IsInRange(*objectData, m_TrackLayerScale, distViewToVrok, assetRangeAhead,
                                               assetRangeBehind, TrackLayer::RangeType::Partial);
    // Work is done only when the range state and the held state differ. If TakeModel obtains
    // neither asset, hasModels stays false and the next update in range tries again.
    if (inRange == hasModels()) return;
    if (inRange) {
        TakeModel();
    } else {
        ReturnModel();
    }
}

bool TrackObjectTrackView::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                            TrackLayer::RangeType rangeType) {
    TrackObjectData* objectData = m_Data.Get();
    return objectData != nullptr &&
           TrackLayer::IsInRange(*objectData, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

// Neither argument is used. The rules may name several powers, so one power's new state does not
// settle the outcome and the whole list is evaluated again.
void TrackObjectTrackView::OnPickupStateChanged(ePickups, bool) {
    if (TrackObjectData* objectData = m_Data.Get()) {
        GetSceneObject().SetActive(objectData->EvaluateBehaviours(m_ParentTrack.Get()) == eTrackObjectBehaviour::Show);
    }
}

void TrackObjectTrackView::TakeModel() {
    TrackObjectData* objectData = m_Data.Get();
    if (objectData == nullptr || m_GlobalAssetPool == nullptr) return;
    if (!objectData->modelTemplatePath().empty()) {
        // The pool hands its result back through the token, which may be null. Model and collision
        // are handled independently, so a missing model does not keep the collision from being
        // taken.
        m_GlobalAssetPool->Take(objectData->modelTemplatePath(), modelToken);
        if (modelToken != nullptr) {
            m_Model = engine::Ref<TrackObjectModel>(modelToken->GetCachedComponent<TrackObjectModel>());
            Mount(*modelToken, GetTransform(), engine::Vector3(1, 1, m_TrackLayerScale));
        }
    }
    if (!objectData->collisionTemplatePath().empty()) {
        m_GlobalAssetPool->Take(objectData->collisionTemplatePath(), collisionToken);
        if (collisionToken != nullptr) {
            m_Collision = engine::Ref<TrackObjectCollision>(collisionToken->GetCachedComponent<TrackObjectCollision>());
            TrackObjectCollision* taken = m_Collision.Get();
            // The group is set on each take, since a pooled instance can serve different objects
            // in turn, and before Mount shows the instance.
            if (taken != nullptr && !taken->preserveColliderNames) taken->SetGrindGroup(objectData->contiguousGroup());
            // The collision keeps its authored length: only the model is stretched with the layer.
            Mount(*collisionToken, GetTransform(), engine::Vector3(1));
        }
    }
}

void TrackObjectTrackView::ReturnModel() {
    ReturnAssets(modelToken, collisionToken);
    // The component references are dropped with the tokens, because the returned instances may
    // next belong to another view.
    m_Model = {};
    m_Collision = {};
}

void TrackObjectTrackView::DrawGizmos(bool) {
    if (*TrackSystemHelper::hideTrackGizmos) return;
    engine::Gizmos::SetColor(glm::vec4(0, 0, 1, 1));
    engine::Gizmos::DrawWireSphere(GetTransform().GetPosition(), 1.0f);
}

TrackBase* TrackObjectTrackView::parentTrack() const {
    return m_ParentTrack.Get();
}

TrackObjectModel* TrackObjectTrackView::model() const {
    return m_Model.Get();
}

TrackObjectCollision* TrackObjectTrackView::collision() const {
    return m_Collision.Get();
}

}  // namespace game
