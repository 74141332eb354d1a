#pragma once
#include "engine/scene/Component.h"

namespace game {

/// A crack mark that looks different each time it shows: a random size and roll on every enable.
class Crack final : public engine::Component {
    DESCRIBED(Crack);

public:
    static constexpr float kMinScale = 1.5f;
    static constexpr float kMaxScale = 3;

    void OnEnabled() override;
};

}  // namespace game
