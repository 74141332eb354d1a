/*
 * Tints the picture through a pass that always runs, starting from a colour shared as a shader
 * global.
 */
#include "engine/render/effects/ColorTintFilter.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {

DESCRIBE(ColorTintFilter, ImageEffect) {
    FIELD(m_Color);
}

void ColorTintFilter::SetDefaultColor(const glm::vec4& color) {
    Shader::SetGlobalColor(kDefaultColor, color);
}

void ColorTintFilter::OnCreated() {
    RenderSystem* system = RenderSystem::Find();
    const PropertyId id = Shader::PropertyToId(kDefaultColor);
    // White is the field's initial value, so it counts as not set; any other colour is kept.
    if (system && system->Globals().Has(id) && m_Color == glm::vec4(1)) m_Color = system->Globals().Get(id);
}

bool ColorTintFilter::GetPass(PostPass& pass) const {
    pass.program = PostProgram::ColorTint;
    pass.params = {1, 0, 0, 0};
    pass.color = m_Color;
    return true;
}

}  // namespace engine
