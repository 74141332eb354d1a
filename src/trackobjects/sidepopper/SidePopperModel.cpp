/*
 * Spins a carriage's wheels from how far its transform has moved since the last call, so nobody
 * has to pass a speed in. OnEnabled sets the starting point, UpdateWheels measures from it and
 * then moves it on, and validation rejects wheels that could not be turned.
 */
#include "trackobjects/sidepopper/SidePopperModel.h"

#include <glm/geometric.hpp>
#include <numbers>
#include <string>

#include "core/validation/ValidationException.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

DESCRIBE(SidePopperModel, TrackObjectModel) {
    FIELD(wheels);
    FIELD(wheelRadius);
}

void SidePopperModel::OnEnabled() {
    // Without this the first update would count the jump from the model's previous place as
    // rolling.
    lastPosition = GetTransform().GetPosition();
}

void SidePopperModel::UpdateWheels() {
    if (wheels.empty() || wheelRadius == 0) return;
    const engine::Vector3 position = GetTransform().GetPosition();
    const engine::Vector3 forward = GetTransform().TransformDirection(engine::Vector3(0, 0, 1));
    const float moved = glm::length(position - lastPosition);
    // Forward when the last position and a point ahead lie on different sides of the plane through the position.
    const float lastSide = glm::dot(lastPosition - position, forward);
    const float aheadSide = glm::dot(forward, forward);
    const bool forwards = (lastSide < 0) != (aheadSide < 0);
    // A full turn covers one circumference: with a radius of 0.5, moving about 3.14 units gives
    // 360 degrees.
    float angle = moved * 360.0f / (2 * std::numbers::pi_v<float> * wheelRadius);
    if (!forwards) angle = -angle;
    const engine::Quaternion turn = engine::Quaternions::Euler(angle, 0, 0);
    for (const engine::Ref<engine::Transform>& wheel : wheels) {
        if (engine::Transform* shown = wheel.Get()) shown->SetLocalRotation(shown->GetLocalRotation() * turn);
    }
    lastPosition = position;
}

void SidePopperModel::RunValidation() {
    TrackObjectModel::RunValidation();
    if (wheels.empty()) return;
    // A zero radius is an error only when there are wheels, since a model without them returns
    // above.
    if (wheelRadius == 0)
        throw ValidationException("Wheel radius cannot be zero in SidePopperModel", &GetSceneObject());
    for (size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i].Get() == nullptr) {
            throw ValidationException("Null Wheel on SidePopperModel at index:" + std::to_string(i), &GetSceneObject());
        }
    }
}

}  // namespace game
