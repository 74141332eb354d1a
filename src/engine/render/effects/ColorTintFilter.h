#pragma once
#include <glm/glm.hpp>

#include "engine/render/effects/ImageEffect.h"

namespace engine {

/// Multiplies the picture by a colour. A new tint starts from the shared default colour.
class ColorTintFilter final : public ImageEffect {
    DESCRIBED(ColorTintFilter);

public:
    /// The shader global that holds the shared default colour.
    static constexpr const char* kDefaultColor = "_TintDefaultColor";

    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    /// The colour that new tints start from, in the current world.
    static void SetDefaultColor(const glm::vec4& color);

    bool GetPass(PostPass& pass) const override;

private:
    void OnCreated() override;

    glm::vec4 m_Color{1};
};

}  // namespace engine
