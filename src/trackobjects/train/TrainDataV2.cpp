/*
 * Describes a train as a list of carriage records and works out from them which assets the pool
 * needs, where pickups sit and how long the train is. The records name their assets by path, so
 * mirroring rewrites paths, and validation checks that the model and collision paths are set.
 */
#include "trackobjects/train/TrainDataV2.h"

#include "core/validation/ValidationException.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/train/TrainCarriageCollision.h"

namespace game {

DESCRIBE(TrainDataV2::Carriage, void) {
    FIELD(carriageModel);
    FIELD(carriageCollision);
    FIELD(pickupModel);
    FIELD(pickupStartTf);
    FIELD(pickupEndTf);
    FIELD(pickupCount);
    FIELD(pickupOffsetY);
}

DESCRIBE(TrainDataV2, LaneWalkerDataV2) {
    FIELD(kMaxCarriageLength);
    FIELD(carriageData);
}

float TrainDataV2::Carriage::GetPickupOffsetZ(int32_t index, float pickupLength) const {
    // A single pickup sits in the middle of the row, which also avoids dividing by zero. With
    // fractions 0.3 and 0.9 over a length of 10, three pickups lie at 3, 6 and 9, and one alone at
    // 6.
    const float along = pickupCount == 1 ? 0.5f : static_cast<float>(index) / static_cast<float>(pickupCount - 1);
    return pickupStartTf * pickupLength + (pickupEndTf - pickupStartTf) * pickupLength * along;
}

engine::Vector3 TrainDataV2::Carriage::GetPickupOffset(int32_t index, float pickupLength,
                                                       float globalHeightOffset) const {
    return engine::Vector3(0, pickupOffsetY + globalHeightOffset, GetPickupOffsetZ(index, pickupLength));
}

void TrainDataV2::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) {
    LaneWalkerDataV2::AddAssetPoolRequirements(counts, viewableDistance);
    // Without records only the base's requirements are counted.
    if (carriageData.empty()) {
        engine::Log::Warning("OLd carriage data needs converting");
        return;
    }
    for (const Carriage& carriage : carriageData) {
        if (!carriage.carriageModel.empty()) {
            AddAssetRequirement(counts, carriage.carriageModel, kLaneWalkerAssetMultiplier);
        }
        if (!carriage.carriageCollision.empty()) {
            AddAssetRequirement(counts, carriage.carriageCollision, kLaneWalkerAssetMultiplier);
        }
        if (!carriage.pickupModel.empty()) {
            // Each pickup of the row is an asset of its own, so the multiplier is scaled by the
            // row's count.
            AddAssetRequirement(counts, carriage.pickupModel, kLaneWalkerAssetMultiplier * carriage.pickupCount);
        }
    }
}

void TrainDataV2::AddObjectTypeRequirements(engine::OrderedMap<std::string, int32_t>& counts,
                                            const std::vector<TrackLayerCache*>&) {
    // Asks for one view less than a train needs, here 2 - 1 = 1.
    AddAssetRequirement(counts, ViewType(), kTrainObjectRequirementMultiplier - 1);
}

float TrainDataV2::GetTotalTrainLength(const TrainCarriageCollision* const* collisions, int32_t count) {
    float total = 0;
    for (int32_t i = 0; i < count; ++i) {
        // A missing collision adds nothing, and a count of 0 gives a length of 0.
        if (collisions[i] != nullptr) total += collisions[i]->carriageLength;
    }
    return total;
}

void TrainDataV2::MirrorAboutSpline() {
    LaneWalkerDataV2::MirrorAboutSpline();
    for (Carriage& carriage : carriageData) {
        for (std::string* path : {&carriage.carriageModel, &carriage.carriageCollision, &carriage.pickupModel}) {
            std::string mirrored;
            // Where no mirrored path is found the old one stays.
            if (TrackSystemHelper::TryMirrorAssetPath(*path, mirrored)) *path = mirrored;
        }
    }
}

void TrainDataV2::RunValidation() {
    for (size_t i = 0; i < carriageData.size(); ++i) {
        const Carriage& carriage = carriageData[i];
        // The pickup model is not checked, as an empty one means a carriage without pickups.
        if (carriage.carriageModel.empty()) {
            throw ValidationException("Train carriage " + std::to_string(i) + " has not had a model set", this);
        }
        if (carriage.carriageCollision.empty()) {
            throw ValidationException("Train carriage " + std::to_string(i) + " has not had collision set", this);
        }
    }
}

}  // namespace game
