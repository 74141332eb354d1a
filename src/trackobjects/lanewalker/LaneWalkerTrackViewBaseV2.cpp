/*
 * Binds a lane walker to a track piece and moves its model as the player's distance changes.
 * Binding finds the named spline, fixes the intersection on it, walks from there to the start and
 * works out the activator distance. Each update turns the distance past the activator into a walk
 * from that stored start and hands the result to UpdateModelPosition. The model hooks here throw,
 * so a derived view has to supply them before it is bound.
 */
#include "trackobjects/lanewalker/LaneWalkerTrackViewBaseV2.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSpline.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/walk/TrackSplineWalker.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefSpline.h"
#include "trackobjects/lanewalker/LaneWalkerDataV2.h"

namespace game {

DESCRIBE(LaneWalkerTrackViewBaseV2, engine::Component) {}

namespace {

[[noreturn]] void NotImplemented(const char* what) {
    throw std::logic_error(std::string("LaneWalkerTrackViewBaseV2::") + what + " is supplied by the walker views");
}

}  // namespace

ITrackObjectData* LaneWalkerTrackViewBaseV2::iData() const {
    return m_Data.Get();
}

void LaneWalkerTrackViewBaseV2::SetModelsActive(bool) {
    NotImplemented("SetModelsActive");
}

void LaneWalkerTrackViewBaseV2::UpdateModelPosition(UpdateType, float, float, engine::KitSpline*, float) {
    NotImplemented("UpdateModelPosition");
}

bool LaneWalkerTrackViewBaseV2::HasModels() const {
    NotImplemented("HasModels");
}

void LaneWalkerTrackViewBaseV2::TakeModels() {
    NotImplemented("TakeModels");
}

void LaneWalkerTrackViewBaseV2::ReturnModels() {
    NotImplemented("ReturnModels");
}

// Asks a TrackRefSpline for its own baked copy first and falls back to the bound piece's cache
// when it has none. The result is null for a null spline or when no piece is bound, so callers
// have to check it.
std::shared_ptr<IBakedSpline> LaneWalkerTrackViewBaseV2::BakedSplineOf(engine::KitSpline* spline) const {
    if (spline == nullptr) return nullptr;
    if (auto* trackSpline = dynamic_cast<TrackRefSpline*>(spline)) {
        if (std::shared_ptr<IBakedSpline> baked = trackSpline->GetCachedFromTrack()) return baked;
    }
    TrackBase* piece = m_ParentTrack.Get();
    return piece != nullptr ? piece->GetCachedSpline(*spline) : nullptr;
}

void LaneWalkerTrackViewBaseV2::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache*,
                                                   ITrackObjectData& data, float distanceOffset, float,
                                                   float layerScale) {
    // Checked before any member changes, so data of the wrong type leaves the view's state
    // untouched.
    auto* walker = dynamic_cast<LaneWalkerDataV2*>(&data);
    if (walker == nullptr) throw std::invalid_argument("LaneWalkerTrackViewBaseV2 needs LaneWalkerDataV2");
    m_GlobalAssetPool = &assetPool;
    m_Data = engine::Ref<LaneWalkerDataV2>(walker);
    m_ParentTrack = engine::Ref<TrackBase>(&track);
    m_TrackLayerScale = layerScale;
    // HasAssetsInRange reads this before the first update, so a distance left from an earlier
    // binding must not survive.
    m_TotalDistance = 0;

    engine::KitSpline* intersect = track.FindSpline(walker->splineName());
    const std::shared_ptr<IBakedSpline> baked = track.GetCachedSpline(walker->splineName());
    if (intersect == nullptr || baked == nullptr) {
        engine::Log::Error("{} could not find spline:'{}' on track:{}", GetSceneObject().GetName(),
                           walker->splineName(), track.GetSceneObject().GetName());
        // Nothing to walk on: hidden, it gets no updates and holds nothing until it is unbound.
        GetSceneObject().SetActive(false);
        return;
    }
    m_IntersectSpline = engine::Ref<engine::KitSpline>(intersect);
    // The layer distance is scaled before the offset is added: 20 at scale 1.5 with an offset of 5
    // lies at 35.
    m_IntersectSplineDist = walker->layerSplineDist() * layerScale + distanceOffset;
    m_IntersectSplineTf = baked->DistanceToTF(m_IntersectSplineDist);
    GetTransform().SetPositionAndRotation(baked->InterpolateFast(m_IntersectSplineTf),
                                          baked->GetOrientationFast(m_IntersectSplineTf));

    const float s = walker->speedFactor;
    const float startDistance = walker->startDistance;
    engine::KitSpline* reached = nullptr;
    float reachedDistance = 0;
    // The start lies on the side the walker comes from. With the intersection at 50 and a start
    // distance of 30, a speed factor of zero or more starts at 20; a negative one, which walks
    // back along the spline, starts at 80.
    m_StartRemainder = TrackSplineWalker::WalkSpline(intersect, m_IntersectSplineDist,
                                                     s < 0 ? startDistance : -startDistance, reached, reachedDistance);
    // A start beyond the end of the chain lies that far beyond it on the last spline.
    reachedDistance += m_StartRemainder;
    m_CurrentSpline = engine::Ref<engine::KitSpline>(reached);
    m_CurrentSplineDistance = reachedDistance;
    m_StartSpline = m_CurrentSpline;
    m_StartSplineDistance = reachedDistance;

    const float activatorOffset = walker->CalculateActivatorOffsetFromStart();
    // The player distance at which the walk is zero. An offset of 12 and a start distance of 30
    // give -18, or 42 when the speed factor is negative.
    m_ActivatorDistance = s < 0 ? activatorOffset + startDistance : activatorOffset - startDistance;

    // The callback holds a Ref and resolves it on each call, so a view that is gone is skipped.
    const engine::Ref<LaneWalkerTrackViewBaseV2> self(this);
    m_PickupDelegates = walker->AddPickupDelegateForBehaviours([self](ePickups pickup, bool newState) {
        if (LaneWalkerTrackViewBaseV2* view = self.Get()) view->OnPickupStateChanged(pickup, newState);
    });
    GetSceneObject().SetActive(walker->EvaluateBehaviours(&track) == eTrackObjectBehaviour::Show);

    // Assets have to be taken before they can be placed. The Collision placement moves the model
    // too, so the Model placement has to come second to bring it back to the start at scale 1.
    TakeModels();
    // The collision lies at the intersection, as at the moment of meeting, stretched; the model goes to the start.
    UpdateModelPosition(UpdateType::Collision, startDistance, m_IntersectSplineDist, intersect,
                        walker->CalculateScaleZRelativeToVrok());
    UpdateModelPosition(UpdateType::Model, 0, m_CurrentSplineDistance, m_CurrentSpline.Get(), 1);
    SetModelsActive(true);
}

void LaneWalkerTrackViewBaseV2::OnRemovalFromTrackV2() {
    // Has to run before m_Data is cleared, or this test would skip it and the assets would stay
    // held.
    if (m_Data.Get() != nullptr) ReturnModels();
    TrackObjectData::RemovePickupDelegateForBehaviours(m_PickupDelegates);
    m_ParentTrack = {};
    m_Data = {};
    m_CurrentSpline = {};
    m_StartSpline = {};
    m_IntersectSpline = {};
    m_GlobalAssetPool = nullptr;
}

void LaneWalkerTrackViewBaseV2::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead,
                                                      float assetRangeBehind) {
    LaneWalkerDataV2* walker = m_Data.Get();
    if (walker == nullptr || m_IntersectSpline.Get() == nullptr) return;
    if (TrackLayer::IsInRange(*walker, m_TrackLayerScale, distViewToVrok, assetRangeAhead, assetRangeBehind,
                              TrackLayer::RangeType::Partial)) {
        // With a speed factor of 0.5 and the activator at -20, a player distance of 10 gives a
        // delta of 15; a factor of -0.5 gives -15, a walk back along the spline.
        const float delta = walker->speedFactor * (distViewToVrok - m_ActivatorDistance);
        m_TotalDistance = walker->speedDirection() * delta;
        engine::KitSpline* reached = nullptr;
        float reachedDistance = 0;
        // Walks from the fixed start each time, not from the current spot, so rounding errors do
        // not add up from frame to frame.
        TrackSplineWalker::WalkSpline(m_StartSpline.Get(), m_StartSplineDistance, delta, reached, reachedDistance);
        if (reached != nullptr) {
            m_CurrentSpline = engine::Ref<engine::KitSpline>(reached);
            m_CurrentSplineDistance = reachedDistance;
        }
    }
    // Runs outside the range as well, with the last distance and spline reached, or the start if
    // the walk has not begun.
    UpdateModelPosition(UpdateType::Model, m_TotalDistance, m_CurrentSplineDistance, m_CurrentSpline.Get(), 1);
}

bool LaneWalkerTrackViewBaseV2::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                                 TrackLayer::RangeType rangeType) {
    LaneWalkerDataV2* walker = m_Data.Get();
    if (walker == nullptr) return false;
    // Measured from the intersection: 10 into a start distance of 30 the walker is 20 away from
    // it, and at 30 the point is 0.
    const float point = walker->speedDirection() * (m_TotalDistance - walker->startDistance);
    return TrackLayer::IsInRange(point, point, m_TrackLayerScale, distToVrok, rangeAhead, rangeBehind, rangeType);
}

void LaneWalkerTrackViewBaseV2::OnPickupStateChanged(ePickups, bool) {
    if (LaneWalkerDataV2* walker = m_Data.Get()) {
        GetSceneObject().SetActive(walker->EvaluateBehaviours(m_ParentTrack.Get()) == eTrackObjectBehaviour::Show);
    }
}

LaneWalkerDataV2* LaneWalkerTrackViewBaseV2::data() const {
    return m_Data.Get();
}

TrackBase* LaneWalkerTrackViewBaseV2::parentTrack() const {
    return m_ParentTrack.Get();
}

engine::KitSpline* LaneWalkerTrackViewBaseV2::currentSpline() const {
    return m_CurrentSpline.Get();
}

engine::KitSpline* LaneWalkerTrackViewBaseV2::startSpline() const {
    return m_StartSpline.Get();
}

engine::KitSpline* LaneWalkerTrackViewBaseV2::intersectSpline() const {
    return m_IntersectSpline.Get();
}

}  // namespace game
