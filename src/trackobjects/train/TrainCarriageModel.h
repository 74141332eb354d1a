#pragma once
#include <cstdint>

#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/TrackObjectModel.h"

namespace engine {
class Transform;
}

namespace game {

class TrainCarriageCollision;

/// A carriage's model template: a body resting on a front and a back truck, `truckSpacing` apart.
class TrainCarriageModel : public TrackObjectModel {
    DESCRIBED(TrainCarriageModel);

public:
    engine::Ref<engine::Transform> carriageMeshes;
    engine::Ref<engine::Transform> frontTruck;
    engine::Ref<engine::Transform> backTruck;
    float truckSpacing = 0;

    virtual void OnPlacedInTrack(int32_t carriageIndex) {}
    /// Once a frame, after the carriage is laid out.
    virtual void OnViewUpdate() {}
    /// A pickup's world position for an offset along the row of `collision`.
    engine::Vector3 GetPickupPosFromOffset(const TrainCarriageCollision& collision,
                                           const engine::Vector3& offset) const;
    /// Authoring: trucks either side of the body at half the spacing.
    void UpdateForSetup();
};

}  // namespace game
