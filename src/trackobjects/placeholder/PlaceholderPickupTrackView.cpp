/*
 * Stands a pickup slot on its spline and fills it with one pooled model. OnAppliedToTrackV2 resets
 * the choice and fixes the position; once the slot comes into selection range, an update asks the
 * rationing manager through Select. Later updates only take or return the model which that choice
 * names, so leaving and re-entering the range brings back the same one. Pickup events decide anew
 * whether the scene object shows. OnRemovalFromTrackV2 returns the model and lets go of the track.
 */
#include "trackobjects/placeholder/PlaceholderPickupTrackView.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/PickupManager.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "track/piece/TrackBase.h"
#include "trackobjects/base/MountAsset.h"
#include "trackobjects/base/RunReadings.h"
#include "trackobjects/placeholder/PlaceholderPickupData.h"
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"

namespace game {

DESCRIBE_ENUM(PlaceholderPickupTrackView::EState, Unselected, PickupChosen, FallbackChosen, None);

DESCRIBE(PlaceholderPickupTrackView, engine::Component) {}

ITrackObjectData* PlaceholderPickupTrackView::iData() const {
    return m_Data.Get();
}

void PlaceholderPickupTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool,
                                                    TrackLayerCache* layerCache, ITrackObjectData& data,
                                                    float distanceOffset, float, float layerScale) {
    // The check comes before any member is written, so data of the wrong type throws and leaves
    // the view as it was.
    auto* slotData = dynamic_cast<PlaceholderPickupData*>(&data);
    if (slotData == nullptr) throw std::invalid_argument("PlaceholderPickupTrackView needs PlaceholderPickupData");
    m_ParentTrack = engine::Ref<TrackBase>(&track);
    m_TrackLayerCache = layerCache;
    m_GlobalAssetPool = &assetPool;
    m_Data = engine::Ref<PlaceholderPickupData>(slotData);
    m_TrackLayerScale = layerScale;
    m_ChosenPickupIdx = -1;
    m_State = EState::Unselected;
    m_Spline = track.GetCachedSpline(slotData->splineName());
    if (m_Spline == nullptr) {
        if (slotData->splineName().empty()) {
            engine::Log::Error("{} does not have a spline specified", GetSceneObject().GetName());
        } else {
            engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                               slotData->splineName(), track.GetSceneObject().GetName());
        }
        // Nowhere to stand: the slot stays hidden and never asks the rationing.
        m_State = EState::None;
        GetSceneObject().SetActive(false);
        return;
    }
    // The layer scale stretches only the slot's own distance, not the offset: 50 at scale 2 with
    // an offset of 10 gives 110.
    m_TrackSplineDist = slotData->layerSplineDist() * layerScale + distanceOffset;
    m_TrackSplineTf = m_Spline->DistanceToTF(m_TrackSplineDist);
    engine::Vector3 offsetPosition;
    engine::Quaternion offsetRotation;
    slotData->GetTotalSplineOffset(offsetPosition, offsetRotation);
    // The authored offset is relative to the spline, so position and rotation are both turned by
    // the spline's orientation at this point.
    const engine::Quaternion frame = m_Spline->GetOrientationFast(m_TrackSplineTf);
    GetTransform().SetPositionAndRotation(m_Spline->InterpolateFast(m_TrackSplineTf) + frame * offsetPosition,
                                          frame * offsetRotation);
    if (!slotData->collisionTemplatePath().empty()) {
        engine::Log::Error("Did not expect to have separate collision objects. It is not supported");
    }
    const engine::Ref<PlaceholderPickupTrackView> self(this);
    // The delegate holds a Ref and not a plain pointer, so a call after the view is gone does
    // nothing. The returned handles are kept for OnRemovalFromTrackV2.
    m_PickupDelegates = slotData->AddPickupDelegateForBehaviours([self](ePickups pickup, bool newState) {
        if (PlaceholderPickupTrackView* view = self.Get()) view->OnPickupStateChanged(pickup, newState);
    });
    GetSceneObject().SetActive(slotData->EvaluateBehaviours(&track) == eTrackObjectBehaviour::Show);
}

// The arguments are ignored because the behaviours are evaluated afresh. The data is checked since
// it is cleared on removal.
void PlaceholderPickupTrackView::OnPickupStateChanged(ePickups, bool) {
    if (const PlaceholderPickupData* slotData = m_Data.Get()) {
        GetSceneObject().SetActive(slotData->EvaluateBehaviours(m_ParentTrack.Get()) == eTrackObjectBehaviour::Show);
    }
}

// Needs m_Data to be set, which UpdateAssetsInRangeV2 checks first. While the slot is out of range
// the state stays Unselected, and the next update tries again.
void PlaceholderPickupTrackView::Select(float distViewToVrok, float rangeAhead) {
    const PickupManager* pickups = PickupManager::Instance().Get();
    const float selectionRange = pickups != nullptr ? pickups->m_PlaceholderPickupSelectionRange : 120.0f;
    // The distance is the player's run distance minus the slot's, so it is negative while the slot
    // lies ahead. With a selection range of 120, a slot at 1000 is still refused from 870, at
    // -130, and accepted from 900, at -100.
    if (!(distViewToVrok < rangeAhead && distViewToVrok > -selectionRange)) return;
    PlaceholderPickupMgr* rationing = PlaceholderPickupMgr::Instance().Get();
    if (rationing == nullptr) {
        engine::Log::Error("FATAL ERROR: Placeholder pickup mgr doesn't exist");
        // Settling on None keeps later updates from asking again and repeating the error.
        m_State = EState::None;
        return;
    }
    m_ChosenPickupIdx =
        rationing->SelectAndPlaceInTrack(RunReadings::RunDistance() - distViewToVrok, m_Data->validPickupModels, false);
    // The result must be compared with both special values before it may serve as an index, as
    // they are negative.
    if (m_ChosenPickupIdx == PlaceholderPickupMgr::kDontUseFallbackPickup) {
        m_State = EState::None;
    } else if (m_ChosenPickupIdx == PlaceholderPickupMgr::kUseFallbackPickup) {
        m_State = EState::FallbackChosen;
    } else {
        m_State = EState::PickupChosen;
    }
}

void PlaceholderPickupTrackView::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead,
                                                       float assetRangeBehind) {
    PlaceholderPickupData* slotData = m_Data.Get();
    if (slotData == nullptr) return;
    // Selection runs at most once per application, because each of its outcomes is booked or
    // final. The second test then catches a slot that is still too far away.
    if (m_State == EState::Unselected) Select(distViewToVrok, assetRangeAhead);
    if (m_State == EState::Unselected) return;
    const bool inRange = TrackLayer::IsInRange(*slotData, m_TrackLayerScale, distViewToVrok, assetRangeAhead,
                                               assetRangeBehind, TrackLayer::RangeType::Partial);
    if (!inRange) {
        ReturnModel();
    } else if (m_ModelToken == nullptr) {
        TakeModel();
    }
}

void PlaceholderPickupTrackView::TakeModel() {
    const PlaceholderPickupData& slotData = *m_Data.Get();
    const std::string* path = nullptr;
    if (m_State == EState::PickupChosen) {
        // The index was chosen from this same list, so the list must not shrink or be reordered
        // while the choice stands.
        path = &slotData.validPickupModels[static_cast<size_t>(m_ChosenPickupIdx)];
    } else if (m_State == EState::FallbackChosen && !slotData.fallbackPickupModel.empty()) {
        path = &slotData.fallbackPickupModel;
    }
    // Reached with no path when the state is None or when the fallback is chosen but empty; the
    // slot then stays without a model.
    if (path == nullptr) return;
    m_GlobalAssetPool->Take(*path, m_ModelToken);
    if (m_ModelToken == nullptr) return;  // the pool says why; tried again next update
    if (engine::SceneObject* model = MountAsset(*m_ModelToken, GetTransform())) model->SetActive(true);
}

void PlaceholderPickupTrackView::ReturnModel() {
    // Updates out of range call this repeatedly, and removal calls it too, so having no token is a
    // normal case.
    if (m_ModelToken == nullptr) return;
    m_ModelToken->Return();
    m_ModelToken = nullptr;
}

bool PlaceholderPickupTrackView::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                                  TrackLayer::RangeType rangeType) {
    PlaceholderPickupData* slotData = m_Data.Get();
    return slotData != nullptr &&
           TrackLayer::IsInRange(*slotData, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

void PlaceholderPickupTrackView::OnRemovalFromTrackV2() {
    TrackObjectData::RemovePickupDelegateForBehaviours(m_PickupDelegates);
    ReturnModel();
    // With the data cleared, UpdateAssetsInRangeV2 and HasAssetsInRange do nothing more. The state
    // keeps its last value until the next application resets it.
    m_Data = {};
    m_Spline.reset();
    m_ChosenPickupIdx = -1;
    m_TrackLayerCache = nullptr;
    m_GlobalAssetPool = nullptr;
    m_ParentTrack = {};
}

}  // namespace game
