/*
 * Carries the bend and first-fog settings of a component into shader globals. It is registered
 * with the render system while enabled, and PushGlobals writes the current fields out on each
 * call.
 */
#include "engine/render/WorldBendController.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {

DESCRIBE(WorldBendController, Component) {
    FIELD(m_BendX);
    FIELD(m_BendY);
    FIELD(m_Disabled);
    FIELD(m_FogActive);
    FIELD(m_FogColor);
    FIELD(m_FogDensity);
    FIELD(m_FogStart);
    FIELD(m_FogEnd);
}

WorldBendController::~WorldBendController() {
    // Find may give null, so the system is checked before use here and in the two methods below.
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

void WorldBendController::PushGlobals() {
    // A disabled bend is written as 0 rather than skipped, which would leave the last value in the
    // global.
    Shader::SetGlobalFloat(kBendX, m_Disabled ? 0 : m_BendX);
    Shader::SetGlobalFloat(kBendY, m_Disabled ? 0 : m_BendY);
    Shader::SetGlobalFloat(kFogActive, m_FogActive ? 1 : 0);
    Shader::SetGlobalColor(kFogColor, m_FogColor);
    Shader::SetGlobalFloat(kFogDensity, m_FogDensity);
    Shader::SetGlobalFloat(kFogStart, m_FogStart);
    Shader::SetGlobalFloat(kFogEnd, m_FogEnd);
}

void WorldBendController::OnEnabled() {
    if (RenderSystem* system = RenderSystem::Find()) system->Register(*this);
}

void WorldBendController::OnDisabled() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

}  // namespace engine
