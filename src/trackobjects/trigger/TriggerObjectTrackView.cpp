/*
 * Places a trigger box along a track's spline and shows or hides it as the data's behaviours
 * decide. Binding stores the track and data, works out the pose, copies the data's settings to the
 * object and subscribes to pickup changes. Each reported change evaluates the behaviours again,
 * and removal unsubscribes before dropping the references.
 */
#include "trackobjects/trigger/TriggerObjectTrackView.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "track/piece/TrackBase.h"
#include "trackobjects/trigger/TriggerObjectData.h"

namespace game {

DESCRIBE(TriggerObjectTrackView, engine::Component) {
    FIELD(m_Trigger);
}

// Keeps a collider that is already set, otherwise adopts one on the object, otherwise adds one.
// The trigger flag is set just in the last two cases.
void TriggerObjectTrackView::OnCreated() {
    if (m_Trigger.Get() != nullptr) return;
    engine::BoxCollider* box = GetSceneObject().FindComponent<engine::BoxCollider>();
    m_Trigger =
        box != nullptr ? engine::Ref<engine::BoxCollider>(box) : GetSceneObject().AddComponent<engine::BoxCollider>();
    if (engine::BoxCollider* created = m_Trigger.Get()) created->SetTrigger(true);
}

TriggerObjectData* TriggerObjectTrackView::data() const {
    return m_Data.Get();
}

engine::BoxCollider* TriggerObjectTrackView::trigger() const {
    return m_Trigger.Get();
}

TrackBase* TriggerObjectTrackView::track() const {
    return m_Track.Get();
}

ITrackObjectData* TriggerObjectTrackView::iData() const {
    return m_Data.Get();
}

void TriggerObjectTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool&, TrackLayerCache*,
                                                ITrackObjectData& data, float distanceOffset, float, float layerScale) {
    auto* triggerData = dynamic_cast<TriggerObjectData*>(&data);
    // Thrown before a member changes, so data of the wrong type leaves the earlier state intact.
    if (triggerData == nullptr) throw std::invalid_argument("TriggerObjectTrackView needs TriggerObjectData");
    m_Track = engine::Ref<TrackBase>(&track);
    m_Data = engine::Ref<TriggerObjectData>(triggerData);
    m_TrackLayerScale = layerScale;

    const std::shared_ptr<IBakedSpline> spline = track.GetCachedSpline(triggerData->splineName());
    if (spline == nullptr) {
        engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                           triggerData->splineName(), track.GetSceneObject().GetName());
        // The view is hidden and gets no pickup delegates here, but track and data stay bound, so
        // range queries still answer.
        GetSceneObject().SetActive(false);
        return;
    }
    // The layer scale stretches the object's own distance but not the offset: distance 50, scale 2
    // and offset 10 give 110 along the spline.
    m_TrackSplineTf = spline->DistanceToTF(triggerData->layerSplineDist() * layerScale + distanceOffset);
    engine::Vector3 offsetPosition;
    engine::Quaternion offsetRotation;
    triggerData->GetTotalSplineOffset(offsetPosition, offsetRotation);
    const engine::Quaternion splineRotation = spline->GetOrientationFast(m_TrackSplineTf);
    // The offset is turned by the spline's rotation first, so it is measured in the spline's frame
    // and follows its bends.
    GetTransform().SetPositionAndRotation(spline->InterpolateFast(m_TrackSplineTf) + splineRotation * offsetPosition,
                                          splineRotation * offsetRotation);

    engine::SceneObject& object = GetSceneObject();
    object.SetLayer(triggerData->layer);
    object.SetTag(triggerData->tag);
    object.SetName(triggerData->triggerName);
    // The box keeps its authored size whatever the layer's scale.
    if (engine::BoxCollider* box = m_Trigger.Get()) {
        box->SetSize(triggerData->size);
        box->SetCenter(engine::Vector3(0));
        box->SetEnabled(true);
    }

    const engine::Ref<TriggerObjectTrackView> self(this);
    // The callback reaches the view through a Ref and does nothing once that gives null.
    m_PickupDelegates = triggerData->AddPickupDelegateForBehaviours([self](ePickups pickup, bool newState) {
        if (TriggerObjectTrackView* view = self.Get()) view->OnPickupStateChanged(pickup, newState);
    });
    // Delegates report changes only, so the state at binding has to be evaluated here.
    object.SetActive(triggerData->EvaluateBehaviours(&track) == eTrackObjectBehaviour::Show);
}

void TriggerObjectTrackView::OnRemovalFromTrackV2() {
    // Needs the stored delegates, not the data, so it works after a failed spline lookup too.
    TrackObjectData::RemovePickupDelegateForBehaviours(m_PickupDelegates);
    m_Track = {};
    m_Data = {};
}

// False once the data has been released.
bool TriggerObjectTrackView::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                              TrackLayer::RangeType rangeType) {
    TriggerObjectData* triggerData = m_Data.Get();
    return triggerData != nullptr &&
           TrackLayer::IsInRange(*triggerData, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

// The arguments are ignored because the behaviours are evaluated afresh as a whole.
void TriggerObjectTrackView::OnPickupStateChanged(ePickups, bool) {
    if (TriggerObjectData* triggerData = m_Data.Get()) {
        GetSceneObject().SetActive(triggerData->EvaluateBehaviours(m_Track.Get()) == eTrackObjectBehaviour::Show);
    }
}

}  // namespace game
