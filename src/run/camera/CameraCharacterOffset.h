#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

/// On a camera marker: the offset of the camera from the marker for each playable character, by index.
class CameraCharacterOffset final : public engine::Component {
    DESCRIBED(CameraCharacterOffset);

public:
    std::vector<glm::vec3> m_CharacterOffset;
};

}  // namespace game
