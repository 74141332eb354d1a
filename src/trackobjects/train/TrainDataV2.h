#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"
#include "trackobjects/lanewalker/LaneWalkerDataV2.h"

namespace game {

class TrainCarriageCollision;

/// A lane walker made of carriages that follow each other along the splines, each on two trucks. Carriages may
/// carry a row of pickups.
class TrainDataV2 : public LaneWalkerDataV2 {
    DESCRIBED(TrainDataV2);

public:
    /// Views that one train needs.
    static constexpr int32_t kTrainObjectRequirementMultiplier = 2;

    /// One carriage, front first.
    struct Carriage {
        DESCRIBED_RECORD(Carriage);

    public:
        /// Inspector hints of the three paths; the game does not read them.
        static constexpr std::string_view kCarriageModelSuffix = ".template";
        static constexpr std::string_view kCarriageCollisionSuffix = ".collision.template";
        static constexpr std::string_view kPickupModelPrefix = "Templates/Pickups/";
        static constexpr std::string_view kPickupModelSuffix = ".template";

        std::string carriageModel;
        std::string carriageCollision;
        /// Empty: no pickups.
        std::string pickupModel;
        /// The row as fractions of the carriage's pickup length.
        float pickupStartTf = 0.3f;
        float pickupEndTf = 0.9f;
        int32_t pickupCount = 2;
        float pickupOffsetY = 0;

        /// Where pickup `index` sits along a pickup length of `pickupLength`.
        float GetPickupOffsetZ(int32_t index, float pickupLength) const;
        engine::Vector3 GetPickupOffset(int32_t index, float pickupLength, float globalHeightOffset) const;
    };

    /// Authoring value; the run does not read it.
    float kMaxCarriageLength = 10;
    /// Empty in data from before carriages were records.
    std::vector<Carriage> carriageData;

    /// 1 when the train moves ahead of the player, else -1.
    float direction() const { return speedFactor > 0 ? 1.0f : -1.0f; }
    int32_t carriageCount() const { return static_cast<int32_t>(carriageData.size()); }

    void AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float viewableDistance) override;
    void AddObjectTypeRequirements(engine::OrderedMap<std::string, int32_t>& counts,
                                   const std::vector<TrackLayerCache*>& fits) override;
    static float GetTotalTrainLength(const TrainCarriageCollision* const* collisions, int32_t count);
    void MirrorAboutSpline() override;
    void RunValidation() override;
};

}  // namespace game
