#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

/// Turns its object about its own axes at a steady rate.
class Rotate final : public engine::Component {
    DESCRIBED(Rotate);

public:
    void OnFrame() override;

    glm::vec3 rotateSpeed{0};  // degrees per second, per axis
};

}  // namespace game
