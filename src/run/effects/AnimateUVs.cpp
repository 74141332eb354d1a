/*
 * Moves a texture offset by speed times the frame time and writes it to the material taken from
 * the renderer at creation, and to the bump map if there is one.
 */
#include "run/effects/AnimateUVs.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

DESCRIBE(AnimateUVs, engine::Component) {
    FIELD(speed);
    FIELD(hasBumpMap);
}

namespace {
/// Keeps an offset within one texture width either way.
float Wrap(float value) {
    // Takes off one width, so 1.25 becomes 0.25, which looks the same on a repeating texture.
    if (value > 1) return value - 1;
    if (value < -1) return value + 1;
    return value;
}
}  // namespace

void AnimateUVs::OnCreated() {
    if (engine::Renderer* renderer = GetSceneObject().FindComponent<engine::Renderer>()) {
        m_Material = renderer->GetMaterial();
    }
}

void AnimateUVs::OnFrame() {
    m_Offset += speed * engine::Time::Delta();
    m_Offset = {Wrap(m_Offset.x), Wrap(m_Offset.y)};
    // Comes after the step, so Offset() keeps moving without a material.
    if (!m_Material) return;
    m_Material->SetTextureOffset("_MainTex", m_Offset);
    if (hasBumpMap) m_Material->SetTextureOffset("_BumpMap", m_Offset);
}

}  // namespace game
