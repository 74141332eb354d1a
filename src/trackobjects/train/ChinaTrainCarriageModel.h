#pragma once
#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "trackobjects/train/TrainCarriageModel.h"

namespace game {

/// The dragon carriage: it rocks, in opposite phase to its neighbours, and works its jaw.
class ChinaTrainCarriageModel : public TrainCarriageModel {
    DESCRIBED(ChinaTrainCarriageModel);

public:
    float frequency = 1;
    engine::Ref<engine::Transform> dragonRoot;
    /// Rocking amplitudes per axis, degrees.
    engine::Vector3 rotation{0};
    float minMouthRot = -50;
    float maxMouthRot = 35;
    engine::Ref<engine::Transform> dragonMouthRoot;
    /// Jaw opening over time, 0 to 1.
    engine::AnimationCurve mouthAnim;
    float randMouthFrequency = 0;
    float time = 0;
    int32_t carriageIndex = 0;

    void OnPlacedInTrack(int32_t index) override;
    void OnViewUpdate() override;
};

}  // namespace game
