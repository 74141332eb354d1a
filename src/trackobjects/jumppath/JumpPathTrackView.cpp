/*
 * Streams pooled pickup models along a jump arc as the run moves past it. Applying the view to a
 * track finds the spline, places the view and settles how the special pickup will be decided, but
 * takes no models. The first range update builds the arc, because the expected speed is read then;
 * that update and later ones take and return models point by point. Positions, rotations and
 * tokens share the point's index. Removal returns the models and clears the references, after
 * which updates do nothing until the view is applied again.
 */
#include "trackobjects/jumppath/JumpPathTrackView.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/PickupManager.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "track/piece/TrackBase.h"
#include "trackobjects/base/RunReadings.h"
#include "trackobjects/jumppath/JumpPathData.h"
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"

namespace game {

DESCRIBE_ENUM(JumpPathTrackView::PlaceholderPickupState, PendingSelection, PickupChosen, NoPickup);
DESCRIBE_ENUM(JumpPathTrackView::JumpPathState, Pending, Created);

DESCRIBE(JumpPathTrackView, engine::Component) {
    // OnPickupStateChanged and OnRemovalFromTrackV2 refer to this method by string, so its
    // spelling has to match theirs.
    METHOD(UpdatePickupBehvaiours);
}

void JumpPathTrackView::OnCreated() {
    m_ModelTokens.assign(kMaxModels, nullptr);
    m_LocalJumpPos.reserve(kMaxModels);
    m_LocalJumpRot.reserve(kMaxModels);
}

ITrackObjectData* JumpPathTrackView::iData() const {
    return m_Data.Get();
}

void JumpPathTrackView::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache*,
                                           ITrackObjectData& data, float distanceOffset, float distanceMax,
                                           float layerScale) {
    auto* jumpData = dynamic_cast<JumpPathData*>(&data);
    if (jumpData == nullptr) throw std::invalid_argument("JumpPathTrackView needs JumpPathData");
    m_ParentTrack = engine::Ref<TrackBase>(&track);
    m_Data = engine::Ref<JumpPathData>(jumpData);
    m_GlobalAssetPool = &assetPool;
    m_TrackLayerDistanceOffset = distanceOffset;
    m_TrackLayerDistanceMax = distanceMax;
    m_TrackLayerScale = layerScale;
    m_JumpPathState = JumpPathState::Pending;
    m_Spline = track.GetCachedSpline(jumpData->splineName());
    // The null left in m_Spline makes later range updates return at once, so no arc is built for
    // this data.
    if (m_Spline == nullptr) {
        engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                           jumpData->splineName(), track.GetSceneObject().GetName());
        m_PickupState = PlaceholderPickupState::NoPickup;
        GetSceneObject().SetActive(false);
        return;
    }
    // Converts a layer distance to a spline distance: 30 at scale 2 with offset 100 gives 160.
    // TakeModel maps its points the same way, so view and pickups agree.
    m_TrackSplineTf = m_Spline->DistanceToTF(jumpData->layerSplineDist() * layerScale + distanceOffset);

    engine::Vector3 offsetPosition;
    engine::Quaternion offsetRotation;
    jumpData->GetTotalSplineOffset(offsetPosition, offsetRotation);
    const engine::Quaternion frame = m_Spline->GetOrientationFast(m_TrackSplineTf);
    GetTransform().SetPositionAndRotation(m_Spline->InterpolateFast(m_TrackSplineTf) + frame * offsetPosition,
                                          frame * offsetRotation);

    const engine::Ref<JumpPathTrackView> self(this);
    m_PickupDelegates = jumpData->AddPickupDelegateForBehaviours([self](ePickups pickup, bool newState) {
        if (JumpPathTrackView* view = self.Get()) view->OnPickupStateChanged(pickup, newState);
    });

    m_PlaceholderPickup.clear();
    // Candidates go through the rationing, which waits until the arc's end is near. A fallback on
    // its own is chosen at once without asking, and with neither there is no special pickup.
    if (!jumpData->placeholderPickups.empty()) {
        m_PickupState = PlaceholderPickupState::PendingSelection;
    } else if (jumpData->fallbackPlaceholderPickup.empty()) {
        m_PickupState = PlaceholderPickupState::NoPickup;
    } else {
        m_PickupState = PlaceholderPickupState::PickupChosen;
        m_PlaceholderPickup = jumpData->fallbackPlaceholderPickup;
    }
    GetSceneObject().SetActive(jumpData->EvaluateBehaviours(&track) == eTrackObjectBehaviour::Show);
}

// Builds the arc for the speed expected at the object. `distViewToVrok` is negative while the
// object lies ahead, so at run distance 500 and -80 the speed is read for 580. A sky jump uses the
// rocket boost speed instead, and MinVelocity is the floor for both.
void JumpPathTrackView::BuildArc(float distViewToVrok) {
    const JumpPathData& jumpData = *m_Data.Get();
    const float projected = jumpData.jumpType() == JumpPathData::eJumpType::SkyJump
                                ? RunReadings::RocketBoostSpeed()
                                : RunReadings::SpeedAtDistance(RunReadings::RunDistance() - distViewToVrok);
    jumpData.CalcLocalJumpPositions(m_LocalJumpPos, m_LocalJumpRot, std::max(RunReadings::MinVelocity(), projected));
    // Every point has a slot, however long or dense the arc.
    if (m_ModelTokens.size() < m_LocalJumpPos.size()) m_ModelTokens.resize(m_LocalJumpPos.size(), nullptr);
    m_JumpPathState = JumpPathState::Created;
}

// Decides the special pickup once the arc's end is near enough; until then the state stays
// PendingSelection and the next update asks again. Needs the arc built first, as its last point is
// the end. With the object 80 ahead and that point at z 30, `fromEnd` is -80 - 30 = -110, inside a
// range of 120; at 100 ahead it is -130 and has to wait.
void JumpPathTrackView::SelectPlaceholder(float distViewToVrok, float rangeAhead) {
    const JumpPathData& jumpData = *m_Data.Get();
    // A short arc has no points, so no end to hold a special pickup.
    if (m_LocalJumpPos.empty()) {
        m_PickupState = PlaceholderPickupState::NoPickup;
        return;
    }
    const float fromEnd = distViewToVrok - m_LocalJumpPos.back().z;
    const PickupManager* pickups = PickupManager::Instance().Get();
    const float selectionRange = pickups != nullptr ? pickups->m_PlaceholderPickupSelectionRange : 120.0f;
    if (!(fromEnd < rangeAhead && fromEnd > -selectionRange)) return;
    PlaceholderPickupMgr* rationing = PlaceholderPickupMgr::Instance().Get();
    if (rationing == nullptr) {
        engine::Log::Error("FATAL ERROR: Placeholder pickup mgr doesn't exist");
        m_PickupState = PlaceholderPickupState::NoPickup;
        return;
    }
    // Subtracting `fromEnd` gives the run distance of the arc's end: 500 - (-110) = 610.
    const int32_t chosen =
        rationing->SelectAndPlaceInTrack(RunReadings::RunDistance() - fromEnd, jumpData.placeholderPickups, true);
    if (chosen == PlaceholderPickupMgr::kDontUseFallbackPickup ||
        (chosen == PlaceholderPickupMgr::kUseFallbackPickup && jumpData.fallbackPlaceholderPickup.empty())) {
        m_PickupState = PlaceholderPickupState::NoPickup;
        return;
    }
    // A result of 0 or more is an index into placeholderPickups; a negative one that passed the
    // test above selects the fallback path.
    m_PickupState = PlaceholderPickupState::PickupChosen;
    m_PlaceholderPickup =
        chosen >= 0 ? jumpData.placeholderPickups[static_cast<size_t>(chosen)] : jumpData.fallbackPlaceholderPickup;
}

// A coin jump gives up its last two points, even when it has no special pickup. Of 41 points, 0 to
// 38 carry ordinary pickups, 39 stays empty and 40 is for the special one. A single point yields
// 0, not -1.
int32_t JumpPathTrackView::ArcPickupCount() const {
    const auto points = static_cast<int32_t>(m_LocalJumpPos.size());
    if (m_Data->jumpType() != JumpPathData::eJumpType::BoostJump) return points;
    return std::max(0, points - JumpPathData::kPlaceholderEndReserve);
}

bool JumpPathTrackView::IsPointInRange(size_t index, float distViewToVrok, float rangeAhead, float rangeBehind) const {
    const float z = m_LocalJumpPos[index].z;
    return TrackLayer::IsInRange(z, z, m_TrackLayerScale, distViewToVrok, rangeAhead, rangeBehind,
                                 TrackLayer::RangeType::Partial);
}

void JumpPathTrackView::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) {
    if (m_Data.Get() == nullptr || m_Spline == nullptr) return;
    const JumpPathData& jumpData = *m_Data.Get();
    if (m_JumpPathState == JumpPathState::Pending) BuildArc(distViewToVrok);
    if (m_PickupState == PlaceholderPickupState::PendingSelection) SelectPlaceholder(distViewToVrok, assetRangeAhead);

    const bool coinJump = jumpData.jumpType() == JumpPathData::eJumpType::BoostJump;
    // The special pickup's point lies beyond the loop below, so it is streamed here. In both
    // places the token records whether a model is out: null means take it when in range, non-null
    // means return it when out of range.
    if (coinJump && m_PickupState == PlaceholderPickupState::PickupChosen && !m_LocalJumpPos.empty()) {
        const size_t last = m_LocalJumpPos.size() - 1;
        const bool inRange = IsPointInRange(last, distViewToVrok, assetRangeAhead, assetRangeBehind);
        if (inRange && m_ModelTokens[last] == nullptr) {
            TakeModel(m_PlaceholderPickup, last, false);
        } else if (!inRange && m_ModelTokens[last] != nullptr) {
            ReturnModel(last);
        }
    }

    const int32_t count = ArcPickupCount();
    PickupManager* pickups = coinJump ? PickupManager::Instance().Get() : nullptr;
    // The level matters when a model is taken, so an upgrade does not change pickups already
    // placed.
    const int32_t level = pickups != nullptr ? pickups->GetPickupUpgrade(ePickups::CoinJump) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        const bool inRange = IsPointInRange(index, distViewToVrok, assetRangeAhead, assetRangeBehind);
        if (inRange && m_ModelTokens[index] == nullptr) {
            if (coinJump) {
                // Without a manager there is no path to take, but the loop goes on so that held
                // models are still returned.
                if (pickups == nullptr) continue;
                // One pickup has no spread to choose along.
                const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
                // `along` runs from 0 at the first ordinary point to 1 at the last: with 39 of
                // them, index 19 gets 19 / 38 = 0.5.
                TakeModel(pickups->GetCoinJumpPickup(level, along), index, true);
            } else {
                TakeModel(jumpData.modelTemplatePath(), index, true);
            }
        } else if (!inRange && m_ModelTokens[index] != nullptr) {
            ReturnModel(index);
        }
    }
}

// Puts one model at arc point `index`. The slot must be empty, since the take overwrites it. Where
// no model is obtained the slot stays null, so the next update in range tries again.
void JumpPathTrackView::TakeModel(const std::string& path, size_t index, bool withArcRotation) {
    const JumpPathData& jumpData = *m_Data.Get();
    const engine::Vector3& point = m_LocalJumpPos[index];
    const float s = m_TrackLayerDistanceOffset + m_TrackLayerScale * (jumpData.layerSplineDist() + point.z);
    // The part of an arc beyond its piece stays empty; the streaming's maximum is unbounded, the spline is not.
    if (s < 0 || s > m_TrackLayerDistanceMax || s > m_Spline->Length()) return;
    AssetToken*& token = m_ModelTokens[index];
    if (!m_GlobalAssetPool->TryTake(path, token)) {
        engine::Log::Error("ModelPath load failed:{}", path);
        // A non-null slot would count as held and be returned later, so a failed take has to leave
        // it null.
        token = nullptr;
        return;
    }
    if (token == nullptr) return;  // exhausted: the pool says so; tried again next update
    const float tf = m_Spline->DistanceToTF(s);
    const engine::Quaternion frame = m_Spline->GetOrientationFast(tf);
    const engine::Vector2 offset = jumpData.splineOffsetPos();
    engine::Quaternion rotation = frame * engine::Quaternions::Euler(jumpData.splineOffsetRot());
    // The order matters: track frame, then authored rotation, then the arc's local rotation.
    if (withArcRotation) rotation = rotation * m_LocalJumpRot[index];
    if (engine::SceneObject* model = token->assetSceneObject()) {
        model->GetTransform().SetParent(&GetTransform(), true);
        // The point's z is already spent in `s`, so the offset inside the frame has z 0, while x
        // and y add to the authored offset.
        model->GetTransform().SetPositionAndRotation(
            m_Spline->InterpolateFast(tf) + frame * engine::Vector3(offset.x + point.x, offset.y + point.y, 0),
            rotation);
        model->SetActive(true);
    }
}

// The slot must hold a token. Clearing it prevents a second return and lets the point be filled
// again.
void JumpPathTrackView::ReturnModel(size_t index) {
    m_ModelTokens[index]->Return();
    m_ModelTokens[index] = nullptr;
}

void JumpPathTrackView::ReturnAllModels() {
    for (size_t i = 0; i < m_ModelTokens.size(); ++i) {
        if (m_ModelTokens[i] != nullptr) ReturnModel(i);
    }
}

int32_t JumpPathTrackView::heldModels() const {
    return static_cast<int32_t>(std::count_if(m_ModelTokens.begin(), m_ModelTokens.end(),
                                              [](const AssetToken* token) { return token != nullptr; }));
}

// Tests the data as a whole rather than its points, so it can answer before the arc is built.
// Without data it is false.
bool JumpPathTrackView::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                         TrackLayer::RangeType rangeType) {
    JumpPathData* jumpData = m_Data.Get();
    return jumpData != nullptr &&
           TrackLayer::IsInRange(*jumpData, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

// The arguments are ignored because the rules are evaluated afresh. Showing is immediate, hiding
// is delayed. If the rules return to Show during the delay, the view is still active and this
// returns early; the delayed call then finds Show and leaves it visible.
void JumpPathTrackView::OnPickupStateChanged(ePickups, bool) {
    const JumpPathData* jumpData = m_Data.Get();
    if (jumpData == nullptr) return;
    const bool show = jumpData->EvaluateBehaviours(m_ParentTrack.Get()) == eTrackObjectBehaviour::Show;
    if (show == GetSceneObject().IsActiveSelf()) return;
    if (show) {
        GetSceneObject().SetActive(true);
    } else {
        Invoke("UpdatePickupBehvaiours", kDeactivateTime);
    }
}

void JumpPathTrackView::UpdatePickupBehvaiours() {
    if (const JumpPathData* jumpData = m_Data.Get()) {
        GetSceneObject().SetActive(jumpData->EvaluateBehaviours(m_ParentTrack.Get()) == eTrackObjectBehaviour::Show);
    }
}

// The delayed hide is cancelled first, so it cannot act on the view after it is applied to other
// data. The token slots keep their size but hold null, ready for the next arc.
void JumpPathTrackView::OnRemovalFromTrackV2() {
    CancelInvoke("UpdatePickupBehvaiours");
    if (m_JumpPathState == JumpPathState::Created) ReturnAllModels();
    m_LocalJumpPos.clear();
    m_LocalJumpRot.clear();
    m_JumpPathState = JumpPathState::Pending;
    TrackObjectData::RemovePickupDelegateForBehaviours(m_PickupDelegates);
    m_ParentTrack = {};
    m_Spline.reset();
    m_Data = {};
    m_GlobalAssetPool = nullptr;
}

}  // namespace game
