/*
 * Describes the second fog's values and pushes them to the shaders as globals. Nothing here
 * watches the fields, so a changed value reaches the shaders only with the next call of
 * UpdateVars.
 */
#include "spline/effects/VrokWorldBendController.h"

#include "engine/render/Shader.h"

namespace game {

DESCRIBE(VrokWorldBendController, engine::WorldBendController) {
    FIELD(_Fog_2_Color_GLOBAL);
    FIELD(_Fog_2_Density_GLOBAL);
    FIELD(_Fog_2_Start_GLOBAL);
    FIELD(_Fog_2_End_GLOBAL);
}

void VrokWorldBendController::UpdateVars() {
    const engine::Color& color = _Fog_2_Color_GLOBAL;
    engine::Shader::SetGlobalColor(kFog2Color, {color.r, color.g, color.b, color.a});
    engine::Shader::SetGlobalFloat(kFog2Density, _Fog_2_Density_GLOBAL);
    engine::Shader::SetGlobalFloat(kFog2Start, _Fog_2_Start_GLOBAL);
    engine::Shader::SetGlobalFloat(kFog2End, _Fog_2_End_GLOBAL);
}

}  // namespace game
