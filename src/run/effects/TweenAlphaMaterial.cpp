/*
 * Blends a material's alpha from one value to another; the material is shared, so whatever else
 * draws with it fades too.
 */
#include "run/effects/TweenAlphaMaterial.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"

namespace game {

DESCRIBE(TweenAlphaMaterial, engine::Tween) {
    FIELD(m_Material);
    FIELD(from);
    FIELD(to);
}

float TweenAlphaMaterial::GetValue() const {
    return m_Material ? m_Material->GetColor().w : 1.0f;
}

void TweenAlphaMaterial::SetValue(float value) {
    if (!m_Material) return;
    glm::vec4 color = m_Material->GetColor();
    color.w = value;
    m_Material->SetColor(color);
}

void TweenAlphaMaterial::OnUpdate(float factor, bool) {
    // From 1 to 0, a factor of 0.25 gives 0.75.
    SetValue(from + (to - from) * factor);
}

}  // namespace game
