/*
 * Places a deformable on a straight spline and holds its pooled model and collision only while it
 * is in range. OnAppliedToTrackV2 binds the data, spline and pool and sets the pose;
 * UpdateAssetsInRangeV2 then takes or returns the assets as the distance changes, and
 * OnRemovalFromTrackV2 hands everything back. Both assets are scaled along z by the layer scale
 * kept at binding. Pickup changes only switch the whole object on or off and leave the tokens
 * alone.
 */
#include "trackobjects/deformable/DeformableObjTrackView.h"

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
#include "trackobjects/deformable/DeformableObjData.h"
#include "trackobjects/deformable/DeformableObjModel.h"

namespace game {

DESCRIBE(DeformableObjTrackView, engine::Component) {}

ITrackObjectData* DeformableObjTrackView::iData() const {
    return m_Data.Get();
}

// Null is a normal answer: the assets may be out of range, or the placement may name no collision
// template.
engine::SceneObject* DeformableObjTrackView::collisionObject() const {
    return m_CollisionToken != nullptr ? m_CollisionToken->assetSceneObject() : nullptr;
}

void DeformableObjTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache*,
                                                ITrackObjectData& data, float distanceOffset, float, float layerScale) {
    // The type is checked before any member changes, so a wrong data type leaves the view as it
    // was.
    auto* objectData = dynamic_cast<DeformableObjData*>(&data);
    if (objectData == nullptr) throw std::invalid_argument("DeformableObjTrackView needs DeformableObjData");
    m_ParentTrack = engine::Ref<TrackBase>(&track);
    m_Data = engine::Ref<DeformableObjData>(objectData);
    GetSceneObject().SetName(objectData->GetSceneObject().GetName());

    m_Spline = track.GetCachedSpline(objectData->splineName());
    // With no spline the object is switched off and stays bound to its data. The null m_Spline
    // then keeps UpdateAssetsInRangeV2 and TakeModel from taking assets.
    if (m_Spline == nullptr) {
        engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                           objectData->splineName(), track.GetSceneObject().GetName());
        GetSceneObject().SetActive(false);
        return;
    }
    m_GlobalAssetPool = &assetPool;
    m_TrackLayerDistanceOffset = distanceOffset;
    m_TrackLayerScale = layerScale;
    // The layer scale stretches the distance within the layer but not the layer's own offset:
    // distance 10, scale 1.5 and offset 100 give 115 along the spline.
    const float tf = m_Spline->DistanceToTF(objectData->layerSplineDist() * layerScale + distanceOffset);
    engine::Vector3 offsetPosition;
    engine::Quaternion offsetRotation;
    objectData->GetTotalSplineOffset(offsetPosition, offsetRotation);
    const engine::Quaternion splineRotation = m_Spline->GetOrientationFast(tf);
    // The authored offset is in the spline's local frame, so it is turned by the spline's
    // orientation before it is added.
    GetTransform().SetPositionAndRotation(m_Spline->InterpolateFast(tf) + splineRotation * offsetPosition,
                                          splineRotation * offsetRotation);
    if (!m_Spline->IsStraightLine()) throw std::logic_error(kCurvedTrackMessage);

    // The delegates capture a Ref and not the bare pointer, and test it on each call, because a
    // pickup change may arrive after the view has gone.
    const engine::Ref<DeformableObjTrackView> self(this);
    m_PickupDelegates = objectData->AddPickupDelegateForBehaviours([self](ePickups pickup, bool newState) {
        if (DeformableObjTrackView* view = self.Get()) view->OnPickupStateChanged(pickup, newState);
    });
    GetSceneObject().SetActive(objectData->EvaluateBehaviours(&track) == eTrackObjectBehaviour::Show);
}

// Tokens go back first, then the links to the track are dropped. The pickup delegates must be
// removed too, or a later pickup change would still reach a view that is no longer placed.
void DeformableObjTrackView::OnRemovalFromTrackV2() {
    if (hasModel()) ReturnModel();
    m_Spline.reset();
    m_GlobalAssetPool = nullptr;
    m_ParentTrack = {};
    TrackObjectData::RemovePickupDelegateForBehaviours(m_PickupDelegates);
    m_Data = {};
}

void DeformableObjTrackView::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead,
                                                   float assetRangeBehind) {
    DeformableObjData* objectData = m_Data.Get();
    if (objectData == nullptr || m_Spline == nullptr) return;
    // Partial is the range type used for taking and returning. Nothing happens while the answer
    // stays the same; if the pool gave no model, hasModel() stays false and the next call in range
    // tries again.
    const bool inRange = TrackLayer::IsInRange(*objectData, m_TrackLayerScale, distViewToVrok, assetRangeAhead,
                                               assetRangeBehind, TrackLayer::RangeType::Partial);
    if (inRange && !hasModel()) {
        TakeModel();
    } else if (!inRange && hasModel()) {
        ReturnModel();
    }
}

bool DeformableObjTrackView::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                              TrackLayer::RangeType rangeType) {
    DeformableObjData* objectData = m_Data.Get();
    return objectData != nullptr &&
           TrackLayer::IsInRange(*objectData, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

// Call only while hasModel() is false, as UpdateAssetsInRangeV2 does, since the pool fills the
// token members directly. Returns quietly when the view is not fully bound.
void DeformableObjTrackView::TakeModel() {
    DeformableObjData* objectData = m_Data.Get();
    if (objectData == nullptr || m_GlobalAssetPool == nullptr || m_Spline == nullptr) return;
    // OnAppliedToTrackV2 stores spline, data and pool before it throws for a curve, so a caller
    // that catches that exception and carries on meets the same refusal here.
    if (!m_Spline->IsStraightLine()) {
        GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
        throw std::logic_error(kCurvedTrackMessage);
    }
    m_GlobalAssetPool->Take(objectData->modelTemplatePath(), m_ModelToken);
    // Without a model no collision is taken either, so the object is never solid but invisible.
    if (m_ModelToken == nullptr) return;
    m_Model = engine::Ref<DeformableObjModel>(m_ModelToken->GetCachedComponent<DeformableObjModel>());
    // Only z is scaled, the direction along the track: at layer scale 1.5 a model 4 long becomes 6
    // long with its width and height unchanged. The collision below gets the same scale so that
    // both keep matching.
    MountAsset(*m_ModelToken, GetTransform(), engine::Vector3(1, 1, m_TrackLayerScale));
    if (!objectData->collisionTemplatePath().empty()) {
        // Its colliders keep their authored names: deformables form no grind groups.
        m_GlobalAssetPool->Take(objectData->collisionTemplatePath(), m_CollisionToken);
        if (m_CollisionToken != nullptr)
            MountAsset(*m_CollisionToken, GetTransform(), engine::Vector3(1, 1, m_TrackLayerScale));
    }
    // Both are switched on only after mounting, so neither appears at the place of its last use.
    if (engine::SceneObject* shown = m_ModelToken->assetSceneObject()) shown->SetActive(true);
    if (engine::SceneObject* shown = collisionObject()) shown->SetActive(true);
}

// Can be called with either token missing. Clearing the tokens makes hasModel() false, so a second
// call returns nothing twice.
void DeformableObjTrackView::ReturnModel() {
    if (m_CollisionToken != nullptr) {
        m_CollisionToken->Return();
        m_CollisionToken = nullptr;
    }
    if (m_ModelToken != nullptr) {
        m_ModelToken->Return();
        m_ModelToken = nullptr;
    }
    m_Model = {};
}

// The arguments are ignored, because the behaviours are evaluated afresh as a whole. The result is
// the same test that OnAppliedToTrackV2 ends with.
void DeformableObjTrackView::OnPickupStateChanged(ePickups, bool) {
    if (DeformableObjData* objectData = m_Data.Get()) {
        GetSceneObject().SetActive(objectData->EvaluateBehaviours(m_ParentTrack.Get()) == eTrackObjectBehaviour::Show);
    }
}

// A blue sphere of radius 1 marks the position, selected or not, unless track gizmos are hidden.
void DeformableObjTrackView::DrawGizmos(bool) {
    if (*TrackSystemHelper::hideTrackGizmos) return;
    engine::Gizmos::SetColor(glm::vec4(0, 0, 1, 1));
    engine::Gizmos::DrawWireSphere(GetTransform().GetPosition(), 1.0f);
}

DeformableObjData* DeformableObjTrackView::data() const {
    return m_Data.Get();
}

DeformableObjModel* DeformableObjTrackView::model() const {
    return m_Model.Get();
}

}  // namespace game
