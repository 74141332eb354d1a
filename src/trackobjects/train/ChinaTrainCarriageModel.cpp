/*
 * Animates the dragon from its own clock: OnPlacedInTrack restarts it, and OnViewUpdate advances
 * it and sets the rotations of the root and the jaw.
 */
#include "trackobjects/train/ChinaTrainCarriageModel.h"

#include <cmath>
#include <numbers>

#include "engine/math/Quaternions.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(ChinaTrainCarriageModel, TrainCarriageModel) {
    FIELD(frequency);
    FIELD(dragonRoot);
    FIELD(rotation);
    FIELD(minMouthRot);
    FIELD(maxMouthRot);
    FIELD(dragonMouthRoot);
    FIELD(mouthAnim);
}

void ChinaTrainCarriageModel::OnPlacedInTrack(int32_t index) {
    time = 0;
    carriageIndex = index;
    // Gives a jaw rate of 0.5 to 1.5 times the frequency, so dragons do not chew in step.
    randMouthFrequency = frequency * 0.5f + engine::Random::Global().Range(0.0f, frequency);
}

void ChinaTrainCarriageModel::OnViewUpdate() {
    time += engine::Time::Delta();
    constexpr float kPi = std::numbers::pi_v<float>;
    // Half a turn of phase flips the sign of both sines on odd carriages.
    const float phase = carriageIndex % 2 != 0 ? kPi : 0.0f;
    // At a frequency of 1, x and z swing twice a second and y once.
    const float b = std::sin(phase + time * frequency * 4 * kPi);
    const float c = std::sin(phase + time * frequency * 2 * kPi);
    if (engine::Transform* root = dragonRoot.Get()) {
        root->SetLocalRotation(engine::Quaternions::Euler(b * rotation.x, c * rotation.y, b * rotation.z));
    }
    if (engine::Transform* jaw = dragonMouthRoot.Get()) {
        const float open = mouthAnim.Evaluate(randMouthFrequency * time);
        jaw->SetLocalRotation(engine::Quaternions::Euler(minMouthRot + (maxMouthRot - minMouthRot) * open, 0, 0));
    }
}

}  // namespace game
