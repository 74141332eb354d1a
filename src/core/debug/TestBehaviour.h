#pragma once
#include <string>

#include "core/curves/IntegerAnimCurve.h"
#include "engine/scene/Component.h"

namespace game {

/// A component to try authored values on; it does nothing itself.
class TestBehaviour final : public engine::Component {
    DESCRIBED(TestBehaviour);

public:
    std::string startValue;
    IntegerAnimCurve curve;
    std::string otherValue;
};

}  // namespace game
