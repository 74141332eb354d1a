#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace game {

/// Scrolls the textures of its renderer's own material copy.
class AnimateUVs final : public engine::Component {
    DESCRIBED(AnimateUVs);

public:
    void OnCreated() override;
    void OnFrame() override;

    glm::vec2 speed{0};  // texture widths per second
    bool hasBumpMap = true;

    const glm::vec2& Offset() const { return m_Offset; }

private:
    std::shared_ptr<engine::Material> m_Material;
    glm::vec2 m_Offset{0};
};

}  // namespace game
