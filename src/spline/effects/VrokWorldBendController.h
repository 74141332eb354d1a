#pragma once
#include "engine/math/Color.h"
#include "engine/render/WorldBendController.h"

namespace game {

/// The world bend with a second fog: its colour, density and distances go to the shaders as globals when the
/// controller starts and whenever the camera blends the fog between two zone looks.
class VrokWorldBendController final : public engine::WorldBendController {
    DESCRIBED(VrokWorldBendController);

public:
    static constexpr const char* kFog2Color = "VCW_FOG2_COLOR";
    static constexpr const char* kFog2Density = "VCW_FOG2_DENSITY";
    static constexpr const char* kFog2Start = "VCW_FOG2_START";
    static constexpr const char* kFog2End = "VCW_FOG2_END";

    void OnStarted() override { UpdateVars(); }
    /// Pushes the second fog; the values stay until the next push.
    void UpdateVars();

    engine::Color _Fog_2_Color_GLOBAL;
    float _Fog_2_Density_GLOBAL = 0;
    float _Fog_2_Start_GLOBAL = 0;  // metres
    float _Fog_2_End_GLOBAL = 0;    // metres
};

}  // namespace game
