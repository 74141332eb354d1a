/*
 * Answers where a pickup sits on a carriage and gives the trucks and the body their resting poses.
 * The parts are optional: a missing one is skipped or replaced by the model's own transform.
 */
#include "trackobjects/train/TrainCarriageModel.h"

#include "engine/scene/Transform.h"
#include "trackobjects/train/TrainCarriageCollision.h"

namespace game {

DESCRIBE(TrainCarriageModel, TrackObjectModel) {
    FIELD(carriageMeshes);
    FIELD(frontTruck);
    FIELD(backTruck);
    FIELD(truckSpacing);
}

engine::Vector3 TrainCarriageModel::GetPickupPosFromOffset(const TrainCarriageCollision& collision,
                                                           const engine::Vector3& offset) const {
    const engine::Vector3 local = offset + collision.carriagePickupOffset;
    engine::Transform* body = carriageMeshes.Get();
    // Going through the body makes the position follow its current tilt and stretch.
    return body != nullptr ? body->TransformPoint(local) : GetTransform().TransformPoint(local);
}

void TrainCarriageModel::UpdateForSetup() {
    const engine::Vector3 forward(0, 0, 1);
    const engine::Quaternion identity(1, 0, 0, 0);
    // The front truck lies towards negative z: a spacing of 6 puts it at -3 and the back one at 3.
    if (engine::Transform* front = frontTruck.Get())
        front->SetLocalPose(forward * (-0.5f * truckSpacing), identity, front->GetLocalScale());
    if (engine::Transform* back = backTruck.Get())
        back->SetLocalPose(forward * (0.5f * truckSpacing), identity, back->GetLocalScale());
    if (engine::Transform* body = carriageMeshes.Get())
        body->SetLocalPose(engine::Vector3(0), identity, body->GetLocalScale());
}

}  // namespace game
