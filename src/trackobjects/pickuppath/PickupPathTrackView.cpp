/*
 * Streams the pickups of one path in and out of an asset pool as the player moves. Binding caches
 * the spline and fixes the number of slots; each update then compares what every slot should hold
 * with what it does hold, and takes or returns only the differences. A slot's index gives its
 * distance along the path, and a null token marks it as empty. Removal returns the held tokens
 * before it drops the data and the spline.
 */
#include "trackobjects/pickuppath/PickupPathTrackView.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/boost/BoostPickupController.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "track/piece/TrackBase.h"
#include "trackobjects/base/RunReadings.h"
#include "trackobjects/pickuppath/PickupPathData.h"

namespace game {

DESCRIBE(PickupPathTrackView, engine::Component) {}

ITrackObjectData* PickupPathTrackView::iData() const {
    return m_Data.Get();
}

void PickupPathTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache*,
                                             ITrackObjectData& data, float distanceOffset, float distanceMax,
                                             float layerScale) {
    auto* pathData = dynamic_cast<PickupPathData*>(&data);
    if (pathData == nullptr) throw std::invalid_argument("PickupPathTrackView needs PickupPathData");
    m_GlobalAssetPool = &assetPool;
    m_ParentTrack = engine::Ref<TrackBase>(&track);
    m_Data = engine::Ref<PickupPathData>(pathData);
    m_Spline = track.GetCachedSpline(pathData->splineName());
    // Reset before the spline test, so a failed binding does not keep the slot count of an earlier
    // one.
    m_ModelCount = 0;
    if (m_Spline == nullptr) {
        engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                           pathData->splineName(), track.GetSceneObject().GetName());
        GetSceneObject().SetActive(false);
        return;
    }

    // The remaining spline length is divided by the layer scale because zone length and spacing
    // are unscaled. A spline of 50 with an offset of 20 at scale 1.5 leaves 20; a zone of 30 is
    // cut to that, and spacing 4 then gives 6 pickups.
    const float usableLength = std::min(pathData->zoneLength, (m_Spline->Length() - distanceOffset) / layerScale);
    m_ModelCount = pathData->GetPickupCount(usableLength);
    if (m_ModelCount >= kMaxModels) {
        engine::Log::Error("[TrackBuilder] Maximum model count exceeeded. This should be corrected in the template.");
        // The slot index goes straight into fixed arrays of kMaxModels entries, so a larger count
        // would run past their end.
        m_ModelCount = kMaxModels;
    }
    // An offset beyond the end of the spline makes the usable length negative: -9 at spacing 4
    // gives a count of -1, raised to 0 here.
    m_ModelCount = std::max(m_ModelCount, 0);
    std::fill_n(m_ModelBoostEnabled.begin(), m_ModelCount, true);

    m_TrackLayerScale = layerScale;
    m_TrackLayerDistanceOffset = distanceOffset;
    m_TrackLayerDistanceMax = distanceMax;
    const float tf = m_Spline->DistanceToTF(pathData->layerSplineDist() * layerScale);
    GetTransform().SetPositionAndRotation(m_Spline->InterpolateFast(tf), m_Spline->GetOrientationFast(tf));

    const engine::Ref<PickupPathTrackView> self(this);
    // The callback resolves a Ref to the view on each call and does nothing once the view is gone.
    m_PickupDelegates = pathData->AddPickupDelegateForBehaviours([self](ePickups pickup, bool newState) {
        if (PickupPathTrackView* view = self.Get()) view->OnPickupStateChanged(pickup, newState);
    });
    GetSceneObject().SetActive(pathData->EvaluateBehaviours(&track) == eTrackObjectBehaviour::Show);
}

void PickupPathTrackView::OnPickupStateChanged(ePickups, bool) {
    if (const PickupPathData* pathData = m_Data.Get()) {
        // The behaviours are evaluated afresh, so neither the pickup nor its new state is needed
        // here.
        GetSceneObject().SetActive(pathData->EvaluateBehaviours(m_ParentTrack.Get()) == eTrackObjectBehaviour::Show);
    }
}

bool PickupPathTrackView::IsSlotWanted(int32_t slot, float distViewToVrok, float rangeAhead, float rangeBehind) const {
    // Dereferenced without a test: UpdateAssetsInRangeV2 has already checked that data is bound.
    const PickupPathData& pathData = *m_Data.Get();
    const float s = pathData.spacing * static_cast<float>(slot);
    if (!TrackLayer::IsInRange(s, s, m_TrackLayerScale, distViewToVrok, rangeAhead, rangeBehind,
                               TrackLayer::RangeType::Partial)) {
        return false;
    }
    if (!pathData.skyPickup) return true;
    const BoostPickupController* boost = BoostPickupController::Instance().Get();
    // With no boost controller, sky slots count as unwanted, so pickups already held are returned
    // on the next update.
    if (boost == nullptr || !boost->shouldShowSkyCoins()) return false;
    // Converts the slot to a distance in the run. At run distance 500 and view distance 20 the
    // path begins at 480, so slot 3 at spacing 4 is at 492; a boost stretch from 490 to 590
    // includes it. Both ends of the stretch count as inside.
    const float at = RunReadings::RunDistanceUnscaled() - distViewToVrok + s;
    const float boostStart = boost->startDistanceUnscaled();
    return boostStart <= at && at <= boostStart + boost->boostLengthExtended();
}

void PickupPathTrackView::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) {
    if (m_Data.Get() == nullptr || m_Spline == nullptr) return;
    for (int32_t slot = 0; slot < m_ModelCount; ++slot) {
        const bool wanted = IsSlotWanted(slot, distViewToVrok, assetRangeAhead, assetRangeBehind);
        const bool filled = m_ModelTokens[static_cast<size_t>(slot)] != nullptr;
        // A slot that is wanted and filled, or neither, is left alone, so a pickup is posed once
        // when taken and not on each update.
        if (wanted && !filled) {
            TakeSlot(slot);
        } else if (!wanted && filled) {
            ReturnSlot(slot);
        }
    }
}

void PickupPathTrackView::TakeSlot(int32_t slot) {
    const PickupPathData& pathData = *m_Data.Get();
    // A reference into the array, so the pool writes the token directly into the slot.
    AssetToken*& token = m_ModelTokens[static_cast<size_t>(slot)];
    m_GlobalAssetPool->Take(pathData.modelTemplatePath(), token);
    if (token == nullptr) return;  // the pool says why; tried again next update
    const float s = pathData.spacing * static_cast<float>(slot);
    engine::Vector3 offset;
    engine::Quaternion turn;
    // Takes the unscaled distance, so the offset curves are read in path metres whatever the layer
    // scale.
    pathData.GetPickupSplineOffset(s, offset, turn);
    // The slot distance and the layer's own distance are scaled together, then the offset is
    // added: 5 + 1.5 * (12 + 20) = 53.
    const float tf =
        m_Spline->DistanceToTF(m_TrackLayerDistanceOffset + m_TrackLayerScale * (s + pathData.layerSplineDist()));
    const engine::Quaternion frame = m_Spline->GetOrientationFast(tf);
    if (engine::SceneObject* model = token->assetSceneObject()) {
        model->GetTransform().SetParent(&GetTransform(), true);
        // Set after parenting and from the spline alone, so the view's own position plays no part
        // in where the pickup stands.
        model->GetTransform().SetPositionAndRotation(m_Spline->InterpolateFast(tf) + frame * offset, frame * turn);
        model->SetActive(true);
    }
    // Counted even if the token has no scene object, since it still has to be returned.
    // ReturnAllModels relies on this count to know when to stop.
    ++m_ActiveModels;
}

// Needs a filled slot, which both callers check first. Clearing the token lets a later update fill
// the slot again.
void PickupPathTrackView::ReturnSlot(int32_t slot) {
    AssetToken*& token = m_ModelTokens[static_cast<size_t>(slot)];
    token->Return();
    token = nullptr;
    --m_ActiveModels;
}

void PickupPathTrackView::ReturnAllModels() {
    // Searches the whole array instead of the current model count, and ends early once the last
    // held pickup has been returned.
    for (int32_t slot = 0; slot < kMaxModels && m_ActiveModels > 0; ++slot) {
        if (m_ModelTokens[static_cast<size_t>(slot)] != nullptr) ReturnSlot(slot);
    }
}

bool PickupPathTrackView::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                           TrackLayer::RangeType rangeType) {
    PickupPathData* pathData = m_Data.Get();
    // Tests the path's range as a whole, without looking at which slots are filled.
    return pathData != nullptr &&
           TrackLayer::IsInRange(*pathData, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

void PickupPathTrackView::OnRemovalFromTrackV2() {
    // Runs even when no data is bound, since returning a slot needs only its token.
    ReturnAllModels();
    TrackObjectData::RemovePickupDelegateForBehaviours(m_PickupDelegates);
    m_Data = {};
    m_Spline.reset();
    m_ParentTrack = {};
    m_GlobalAssetPool = nullptr;
    m_ModelCount = 0;
}

}  // namespace game
