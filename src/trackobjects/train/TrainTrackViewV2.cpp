/*
 * Runs a train along the track: takes its carriages and pickups from the pool, switches the
 * carriages on a few at a time, and poses them along the spline. TakeModels packs complete
 * carriages into the first m_HeldCarriages slots, and later loops dereference those slots without
 * a check, so a slot may be counted only when both its components exist. UpdateModelPosition walks
 * from the front of the train to its rear, placing the trucks first and the body between them.
 * ReturnModels undoes TakeModels.
 */
#include "trackobjects/train/TrainTrackViewV2.h"
#include "track/piece/TrackBase.h"

#include <algorithm>

#include "core/wispcat/DebugUtil.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSpline.h"
#include "run/pickups/PickupBase.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/ePickups.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/pool/IThemedAssetPool.h"
#include "spline/walk/TrackSplineWalker.h"
#include "trackobjects/base/MountAsset.h"
#include "trackobjects/train/TrainCarriageCollision.h"
#include "trackobjects/train/TrainCarriageModel.h"
#include "trackobjects/train/TrainDataV2.h"

namespace game {

DESCRIBE(TrainTrackViewV2, LaneWalkerTrackViewBaseV2) {}

TrainTrackViewV2::TrainTrackViewV2() {
    m_PickupModelTokens.reserve(kPickupCapacity);
    m_Pickups.reserve(kPickupCapacity);
}

TrainDataV2* TrainTrackViewV2::trainData() const {
    return dynamic_cast<TrainDataV2*>(data());
}

void TrainTrackViewV2::OnAppliedToTrackV2(TrackBase& track, IThemedAssetPool& assetPool, TrackLayerCache* layerCache,
                                          ITrackObjectData& objectData, float distanceOffset, float distanceMax,
                                          float layerScale) {
    LaneWalkerTrackViewBaseV2::OnAppliedToTrackV2(track, assetPool, layerCache, objectData, distanceOffset, distanceMax,
                                                  layerScale);
    // The index handed over is the slot, not the record number, so neighbours stay alternately odd
    // and even after a carriage has been left out. The base call comes first, and only carriages
    // held by then are told.
    for (int32_t i = 0; i < m_HeldCarriages; ++i) {
        if (TrainCarriageModel* carriage = m_CarriageModels[static_cast<size_t>(i)]) carriage->OnPlacedInTrack(i);
    }
}

void TrainTrackViewV2::OnRemovalFromTrackV2() {
    LaneWalkerTrackViewBaseV2::OnRemovalFromTrackV2();
}

void TrainTrackViewV2::TakeModels() {
    TrainDataV2* train = trainData();
    IThemedAssetPool* pool = globalAssetPool();
    if (train == nullptr || pool == nullptr) return;
    const PickupManager* pickupManager = PickupManager::GetInstanceOrTemplate().Get();
    const bool rocket = pickupManager != nullptr && pickupManager->IsPickupEnabled(ePickups::Rocket);
    const float pickupHeight = pickupManager != nullptr ? pickupManager->PickupYOffset() : 0.0f;

    const int32_t count = std::min(train->carriageCount(), kMaxCarriages);
    if (train->carriageCount() > kMaxCarriages) {
        engine::Log::Error("{} has {} carriages; a train holds at most {}", train->GetSceneObject().GetName(),
                           train->carriageCount(), kMaxCarriages);
    }
    for (int32_t i = 0; i < count; ++i) {
        // Whole carriages fill the slots from the front, so a carriage given back leaves no gap in the train.
        const auto slot = static_cast<size_t>(m_HeldCarriages);
        const TrainDataV2::Carriage& record = train->carriageData[static_cast<size_t>(i)];
        // These are references into the slot arrays, so a token is stored in its slot as soon as
        // it is taken and ReturnCarriage can give it back.
        AssetToken*& modelToken = m_CarriageModelTokens[slot];
        AssetToken*& collisionToken = m_CarriageCollisionTokens[slot];
        pool->Take(record.carriageModel, modelToken);
        if (modelToken != nullptr) {
            MountAsset(*modelToken, GetTransform());
            m_CarriageModels[slot] = modelToken->GetCachedComponent<TrainCarriageModel>();
        }
        pool->Take(record.carriageCollision, collisionToken);
        if (collisionToken != nullptr) {
            MountAsset(*collisionToken, GetTransform());
            m_CarriageCollision[slot] = collisionToken->GetCachedComponent<TrainCarriageCollision>();
        }
        TrainCarriageModel* carriage = m_CarriageModels[slot];
        TrainCarriageCollision* collision = m_CarriageCollision[slot];
        if (collision == nullptr || carriage == nullptr) {
            // Its length and pickups come from these components: without them this carriage cannot be laid out,
            // so it alone is given back and the train runs without it.
            DebugUtil::LogError(collision == nullptr
                                    ? "Expected train carriage collision to contain a TrainCarriageCollision object"
                                    : "Expected train carriage model to contain a TrainCarriageModel object",
                                &train->GetSceneObject());
            ReturnCarriage(slot);
            continue;
        }
        // Counted only now, with both components present; a failed carriage leaves the count alone
        // and the next record reuses its slot. If the second of three records fails, records 0 and
        // 2 end up in slots 0 and 1.
        ++m_HeldCarriages;
        if (!collision->preserveColliderNames) collision->SetGrindGroup(train->contiguousGroup());
        // Both parts start switched off; SetModelsActive brings them in under its budget per
        // frame.
        if (collisionToken->assetSceneObject() != nullptr) collisionToken->assetSceneObject()->SetActive(false);
        if (modelToken->assetSceneObject() != nullptr) modelToken->assetSceneObject()->SetActive(false);

        if (rocket || record.pickupModel.empty()) continue;
        engine::Transform* body = carriage->carriageMeshes.Get();
        // The limit counts the pickups of the whole train, so once it is reached the carriages
        // further back go without.
        for (int32_t k = 0; k < record.pickupCount && m_Pickups.size() < kPickupCapacity; ++k) {
            AssetToken* pickupToken = nullptr;
            pool->Take(record.pickupModel, pickupToken);
            if (pickupToken == nullptr) continue;
            PickupBase* pickup = pickupToken->GetCachedComponent<PickupBase>();
            engine::SceneObject* pickupObject = pickupToken->assetSceneObject();
            if (pickup == nullptr || pickupObject == nullptr) {
                // The token is not in the lists, so ReturnModels would not find it; it goes back
                // here.
                pickupToken->Return();
                continue;
            }
            pickup->m_Static = false;  // it rides with its carriage
            // Parenting to the body makes the pickup move with it, so UpdateModelPosition does not
            // have to place pickups.
            pickupObject->GetTransform().SetParent(body != nullptr ? body : &carriage->GetTransform(), false);
            pickupObject->GetTransform().SetPosition(carriage->GetPickupPosFromOffset(
                *collision, record.GetPickupOffset(k, collision->carriagePickupLength, pickupHeight)));
            pickupObject->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
            pickupObject->SetActive(true);
            // The two lists grow in step, since ReturnModels pops them together.
            m_Pickups.push_back(pickup);
            m_PickupModelTokens.push_back(pickupToken);
        }
    }
    m_TotalCarriageLength = TrainDataV2::GetTotalTrainLength(m_CarriageCollision.data(), m_HeldCarriages);
}

void TrainTrackViewV2::ReturnModels() {
    // Pickups hang under the carriages, so they go back before their carriages do.
    while (!m_Pickups.empty()) {
        // Restores the flag that TakeModels cleared, before the pickup goes back to the pool.
        if (PickupBase* pickup = m_Pickups.back()) pickup->m_Static = true;
        m_Pickups.pop_back();
        AssetToken* token = m_PickupModelTokens.back();
        m_PickupModelTokens.pop_back();
        if (token != nullptr) token->Return();
    }
    for (int32_t i = 0; i < m_HeldCarriages; ++i) ReturnCarriage(static_cast<size_t>(i));
    m_HeldCarriages = 0;
    m_TotalCarriageLength = 0;
}

void TrainTrackViewV2::ReturnCarriage(size_t slot) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    game::ReturnCarriage(m_CarriageModelTokens[slot], m_CarriageCollisionTokens[slot], m_CarriageModels[slot],
                         m_CarriageCollision[slot]);
}

// Switching off reaches all held carriages in one call, while switching on is spread out.
// Carriages already in the wanted state are passed over, so a call resumes where the last one
// stopped: at one call a frame, five carriages take three frames, as 2, 2 and 1.
void TrainTrackViewV2::SetModelsActive(bool active) {
    if (!HasModels()) return;
    for (int32_t i = 0; i < m_HeldCarriages; ++i) {
        const auto slot = static_cast<size_t>(i);
        engine::SceneObject& model = m_CarriageModels[slot]->GetSceneObject();
        if (model.IsActiveSelf() == active) continue;
        model.SetActive(active);
        m_CarriageCollision[slot]->GetSceneObject().SetActive(active);
        if (!active) continue;
        // The carriage that finds the count at the budget has been switched on already: two on the first call
        // of a frame, one on each later call.
        if (m_CarriagesActivatedThisFrame > 0) return;
        ++m_CarriagesActivatedThisFrame;
    }
}

void TrainTrackViewV2::UpdateAssetsInRangeV2(float distViewToVrok, float assetRangeAhead, float assetRangeBehind) {
    // Reset before the call below, which would otherwise be held to the count left from the last
    // frame.
    m_CarriagesActivatedThisFrame = 0;
    SetModelsActive(true);
    LaneWalkerTrackViewBaseV2::UpdateAssetsInRangeV2(distViewToVrok, assetRangeAhead, assetRangeBehind);
}

bool TrainTrackViewV2::HasAssetsInRange(float distToVrok, float rangeAhead, float rangeBehind,
                                        TrackLayer::RangeType rangeType) {
    TrainDataV2* train = trainData();
    if (train == nullptr) return false;
    const float travelled = totalDistance();
    // The span is one train length long, with the front at its far end for a speed factor of 0 or
    // more and at its near end otherwise. Having travelled 50 with a start distance of 20 and a
    // length of 30, the train covers 0 to 30 in the first case and -30 to 0 in the second.
    const float start = train->speedFactor >= 0 ? travelled - train->startDistance - m_TotalCarriageLength
                                                : train->startDistance - travelled;
    const float end = train->speedFactor >= 0 ? travelled - train->startDistance
                                              : train->startDistance - travelled + m_TotalCarriageLength;
    return TrackLayer::IsInRange(start, end, trackLayerScale(), distToVrok, rangeAhead, rangeBehind, rangeType);
}

void TrainTrackViewV2::UpdateModelPosition(UpdateType update, float distanceTravelled, float curveDistance,
                                           engine::KitSpline* curve, float scaleZ) {
    TrainDataV2* train = trainData();
    if (train == nullptr || curve == nullptr || m_HeldCarriages == 0) return;
    const bool ahead = train->speedFactor > 0;
    const engine::Quaternion trainRot = ahead ? engine::Quaternions::Euler(0, 180, 0) : engine::Quaternion(1, 0, 0, 0);
    const float back = ahead ? -1.0f : 1.0f;
    const engine::Vector3 stretch(1, 1, scaleZ);
    float travelledAlong = 0;
    engine::KitSpline* spline = curve;
    float splineDistance = curveDistance;

    // The point `distance` along the chain from where the walk stands, with the walker's offset there.
    const auto placeAt = [&](float delta, float along, engine::Vector3& position, engine::Quaternion& rotation) {
        engine::KitSpline* reached = nullptr;
        float reachedDistance = 0;
        // The walk goes on from where the last call ended, so `delta` is the step from there while
        // `along` is the whole way from the front. The calls therefore have to run truck by truck,
        // front to rear.
        TrackSplineWalker::WalkSpline(spline, splineDistance, delta, reached, reachedDistance);
        // If the walk reaches nothing, the spline and distance of the last point are kept.
        if (reached != nullptr) {
            spline = reached;
            splineDistance = reachedDistance;
        }
        const std::shared_ptr<IBakedSpline> baked = BakedSplineOf(spline);
        engine::Vector3 offset;
        engine::Quaternion offsetRotation;
        // Each truck gets the offset for its own distance, so the trucks pass through a change of
        // offset one after another.
        train->GetLaneWalkerTotalSplineOffset(distanceTravelled - along, offset, offsetRotation);
        if (baked == nullptr) {
            position = GetTransform().GetPosition();
            rotation = GetTransform().GetRotation();
            return;
        }
        const float tf = baked->DistanceToTF(splineDistance);
        const engine::Quaternion q = baked->GetOrientationFast(tf);
        position = baked->InterpolateFast(tf) + q * offset;
        rotation = q * offsetRotation * trainRot;
    };

    for (int32_t i = 0; i < m_HeldCarriages; ++i) {
        const auto slot = static_cast<size_t>(i);
        TrainCarriageModel& carriage = *m_CarriageModels[slot];
        const float length = m_CarriageCollision[slot]->carriageLength;
        const float spacing = carriage.truckSpacing;
        // The way from the previous rear truck to this front truck is the sum of the two
        // overhangs. Two carriages of length 10 with a spacing of 6 have overhangs of 2, so at a
        // scale of 1 the trucks lie at 2, 8, 12 and 18.
        float gap = (length - spacing) / 2;
        if (i > 0) {
            gap += (m_CarriageCollision[slot - 1]->carriageLength - m_CarriageModels[slot - 1]->truckSpacing) / 2;
        }
        gap *= scaleZ;
        travelledAlong += gap;
        engine::Vector3 frontPosition;
        engine::Quaternion frontRotation;
        placeAt(gap * back, travelledAlong, frontPosition, frontRotation);
        engine::Vector3 backPosition;
        engine::Quaternion backRotation;
        placeAt(spacing * scaleZ * back, travelledAlong + spacing * scaleZ, backPosition, backRotation);

        if (engine::Transform* front = carriage.frontTruck.Get()) {
            front->SetPositionAndRotation(frontPosition, frontRotation);
            front->SetLocalScale(stretch);
        }
        if (engine::Transform* rear = carriage.backTruck.Get()) {
            rear->SetPositionAndRotation(backPosition, backRotation);
            rear->SetLocalScale(stretch);
        }
        const engine::Vector3 bodyPosition = (frontPosition + backPosition) * 0.5f;
        // The body sits midway between its trucks with half the turn between them, so on a bend it
        // cuts across the curve.
        const engine::Quaternion bodyRotation = engine::Quaternions::Slerp(frontRotation, backRotation, 0.5f);
        if (engine::Transform* body = carriage.carriageMeshes.Get()) {
            body->SetPositionAndRotation(bodyPosition, bodyRotation);
            body->SetLocalScale(stretch);
        }
        carriage.OnViewUpdate();
        // The collision moves only on a collision update, and then takes the body's exact pose.
        if (update == UpdateType::Collision) {
            engine::Transform& collision = m_CarriageCollision[slot]->GetTransform();
            collision.SetPositionAndRotation(bodyPosition, bodyRotation);
            collision.SetLocalScale(stretch);
        }
        // Brings the total up to the rear truck, where the spline walk also stands.
        travelledAlong += spacing * scaleZ;
    }
}

}  // namespace game
