/*
 * Takes a model and a collision from the asset pool for each carriage of a side popper and lays
 * them out in a line behind the first. TakeModel fills the slots and places the collisions once,
 * for a distance of 0; from then on UpdateAssetsInRangeV2 moves only the models. Both go through
 * UpdateCarriages, which works on the first m_HeldCarriages slots, so that count has to match what
 * TakeModel has filled. ReturnModel gives those slots back and sets the count to 0.
 */
#include "trackobjects/sidepopper/SidePopperTrackView.h"
#include "track/piece/TrackBase.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "trackobjects/base/MountAsset.h"
#include "trackobjects/sidepopper/SidePopperCollision.h"
#include "trackobjects/sidepopper/SidePopperData.h"
#include "trackobjects/sidepopper/SidePopperModel.h"

namespace game {

DESCRIBE(SidePopperTrackView, TrackObjectTrackView) {}

SidePopperData* SidePopperTrackView::popperData() const {
    return dynamic_cast<SidePopperData*>(data());
}

void SidePopperTrackView::TakeModel() {
    SidePopperData* popper = popperData();
    IThemedAssetPool* pool = globalAssetPool();
    if (popper == nullptr || pool == nullptr) return;
    // The slots are fixed arrays of kMaxCarriages, so a longer list is cut: 23 records yield 20
    // carriages and an error in the log.
    const int32_t count = std::min(static_cast<int32_t>(popper->carriages.size()), kMaxCarriages);
    if (static_cast<int32_t>(popper->carriages.size()) > kMaxCarriages) {
        engine::Log::Error("{} has {} carriages; a side popper holds at most {}", popper->GetSceneObject().GetName(),
                           popper->carriages.size(), kMaxCarriages);
    }
    for (int32_t i = 0; i < count; ++i) {
        const auto slot = static_cast<size_t>(i);
        const ModelCollisionPaths& paths = popper->carriages[slot];
        pool->Take(paths.model, m_CarriageModelTokens[slot]);
        pool->Take(paths.collision, m_CarriageCollisionTokens[slot]);
        // Counted before the components are checked, so that the ReturnModel call below also gives
        // back the tokens of the carriage that failed.
        m_HeldCarriages = i + 1;
        AssetToken* modelToken = m_CarriageModelTokens[slot];
        AssetToken* collisionToken = m_CarriageCollisionTokens[slot];
        m_CarriageModels[slot] = modelToken != nullptr ? modelToken->GetCachedComponent<SidePopperModel>() : nullptr;
        m_CarriageCollision[slot] =
            collisionToken != nullptr ? collisionToken->GetCachedComponent<SidePopperCollision>() : nullptr;
        if (m_CarriageModels[slot] == nullptr || m_CarriageCollision[slot] == nullptr) {
            // A carriage without its components cannot be laid out; the popper stands empty until it is rebound.
            engine::Log::Error("{}: carriage {} needs a SidePopperModel and a SidePopperCollision ({} / {})",
                               popper->GetSceneObject().GetName(), i, paths.model, paths.collision);
            ReturnModel();
            return;
        }
        MountAsset(*modelToken, GetTransform());
        MountAsset(*collisionToken, GetTransform());
        m_CarriageModels[slot]->GetSceneObject().SetActive(true);
    }
    // This also activates the collisions, which the loop above leaves alone, unlike the models.
    UpdateCarriages(0, Collision);
}

void SidePopperTrackView::ReturnModel() {
    for (int32_t i = 0; i < m_HeldCarriages; ++i) {
        const auto slot = static_cast<size_t>(i);
        ReturnCarriage(m_CarriageModelTokens[slot], m_CarriageCollisionTokens[slot], m_CarriageModels[slot],
                       m_CarriageCollision[slot]);
    }
    m_HeldCarriages = 0;
    TrackObjectTrackView::ReturnModel();
}

void SidePopperTrackView::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) {
    TrackObjectTrackView::UpdateAssetsInRangeV2(distViewToVrok, assetRangeAhead, assetRangeBehind);
    if (!hasModels()) return;
    SidePopperData* popper = popperData();
    if (popper->startDistance + popper->overrunDistance == 0) {
        engine::Log::Error("SidePopper data is invalid. StartDistance + OverrunDistance cannot be zero");
        return;
    }
    // Shifts the distance by half the pooling range: with a range from -10 to 30 and a view
    // distance of 5, the carriages are laid out for 25.
    UpdateCarriages(distViewToVrok + (popper->poolingRangeMax() - popper->poolingRangeMin()) / 2, Models);
}

// The first carriage stands at the popper's offset for this distance, taken in the frame of the
// spline at the placement point; the others are stepped back from it along the popper's direction.
// `mode` is a bit mask, so Models | Collision would move both.
void SidePopperTrackView::UpdateCarriages(float distanceFromVrok, int32_t mode) {
    SidePopperData* popper = popperData();
    if (mode == 0 || popper == nullptr || spline() == nullptr) return;
    engine::Vector3 offset;
    engine::Quaternion offsetRotation;
    popper->GetSidePopperSplineOffset(distanceFromVrok, offset, offsetRotation);
    const engine::Vector3 point = spline()->InterpolateFast(trackSplineTf());
    const engine::Quaternion orientation = spline()->GetOrientationFast(trackSplineTf());
    float along = 0;
    for (int32_t i = 0; i < m_HeldCarriages; ++i) {
        const auto slot = static_cast<size_t>(i);
        // Neighbouring centres are half of each carriage's length apart: lengths 4 and 6 put the
        // second carriage 5 behind the first.
        if (i > 0) along -= (m_CarriageCollision[slot - 1]->length + m_CarriageCollision[slot]->length) / 2;
        const engine::Vector3 position = point + orientation * (offset + along * popper->direction);
        const engine::Quaternion rotation = orientation * offsetRotation;
        if ((mode & Models) != 0) {
            SidePopperModel& model = *m_CarriageModels[slot];
            model.GetTransform().SetPositionAndRotation(position, rotation);
            // Has to follow the move, as the wheels turn by the distance from the last position.
            model.UpdateWheels();
        }
        if ((mode & Collision) != 0) {
            engine::SceneObject& collision = m_CarriageCollision[slot]->GetSceneObject();
            collision.GetTransform().SetPositionAndRotation(position, rotation);
            collision.SetActive(true);
        }
    }
}

}  // namespace game
