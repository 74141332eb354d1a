#pragma once
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"
#include "trackobjects/base/TrackObjectModel.h"

namespace engine {
class Transform;
}

namespace game {

/// A popper carriage's model, whose wheels turn with the distance it covers.
class SidePopperModel : public TrackObjectModel {
    DESCRIBED(SidePopperModel);

public:
    std::vector<engine::Ref<engine::Transform>> wheels;
    float wheelRadius = 0;
    engine::Vector3 lastPosition{0};

    void OnEnabled() override;
    void UpdateWheels();
    void RunValidation() override;
};

}  // namespace game
