#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// The global controller of the world bend and the first fog: the drawing reads the last enabled one each frame.
/// A bend size is how far, in metres, the world has curved away at 100 m in front of the camera (x sideways,
/// y up); it grows with the square of the distance. Subclasses push further shader globals.
class WorldBendController : public Component {
    DESCRIBED(WorldBendController);

public:
    ~WorldBendController() override;

    /// Shader globals it sets: bend sizes and the first fog.
    static constexpr const char* kBendX = "VCW_BEND_X";
    static constexpr const char* kBendY = "VCW_BEND_Y";
    static constexpr const char* kFogActive = "VCW_FOG_ACTIVE";
    static constexpr const char* kFogColor = "VCW_FOG_COLOR";
    static constexpr const char* kFogDensity = "VCW_FOG_DENSITY";
    static constexpr const char* kFogStart = "VCW_FOG_START";
    static constexpr const char* kFogEnd = "VCW_FOG_END";
    /// Distance at which a bend size is reached, in metres.
    static constexpr float kBendDistance = 100;

    float GetBendX() const { return m_BendX; }
    float GetBendY() const { return m_BendY; }
    void SetBendX(float size) { m_BendX = size; }
    void SetBendY(float size) { m_BendY = size; }
    /// Switches the bend off (the sizes are kept).
    bool IsBendDisabled() const { return m_Disabled; }
    void SetBendDisabled(bool disabled) { m_Disabled = disabled; }

    bool IsFogActive() const { return m_FogActive; }
    void SetFogActive(bool active) { m_FogActive = active; }
    const glm::vec4& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const glm::vec4& color) { m_FogColor = color; }
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    float GetFogStart() const { return m_FogStart; }
    void SetFogStart(float distance) { m_FogStart = distance; }
    float GetFogEnd() const { return m_FogEnd; }
    void SetFogEnd(float distance) { m_FogEnd = distance; }

    /// Sets the shader globals from the fields; the drawing calls it each frame before it builds the draw list.
    virtual void PushGlobals();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float m_BendX = 0;
    float m_BendY = 0;
    bool m_Disabled = false;
    bool m_FogActive = false;
    glm::vec4 m_FogColor{0.5f, 0.5f, 0.5f, 1};
    float m_FogDensity = 1;
    float m_FogStart = 50;
    float m_FogEnd = 300;
};

}  // namespace engine
