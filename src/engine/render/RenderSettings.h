#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Material;

/// How fog thickens with distance.
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The look of the current world that no material owns: fog, ambient and sky light, the sun, and the sky that
/// cameras clearing to the skybox show.
class RenderSettings {
public:
    /// The settings of the current world's renderer.
    static RenderSettings& Get();

    bool m_Fog = false;
    FogMode m_FogMode = FogMode::Linear;
    glm::vec4 m_FogColor{0.5f, 0.5f, 0.5f, 1};
    float m_FogDensity = 0.01f;
    float m_FogStartDistance = 0;
    float m_FogEndDistance = 300;

    /// Light that reaches everything, added to the sky and sun light.
    glm::vec4 m_AmbientLight{0.2f, 0.2f, 0.2f, 1};
    /// The warm key light: the direction it shines in, and its colour.
    glm::vec3 m_SunDirection{-0.4f, -0.8f, 0.45f};
    glm::vec4 m_SunColor{1.0f, 0.88f, 0.7f, 1};
    /// The cool fill from above; surfaces facing down get less of it.
    glm::vec4 m_SkyLightColor{0.45f, 0.6f, 0.8f, 1};
    /// How much darker surfaces get toward the ground: the fraction of light kept at height 0, full at 4 m.
    float m_GroundDarkening = 0.7f;

    /// The sky dome: zenith and horizon colours, and below the horizon.
    glm::vec4 m_SkyTopColor{0.25f, 0.62f, 0.85f, 1};
    glm::vec4 m_SkyHorizonColor{0.85f, 0.9f, 0.88f, 1};
    glm::vec4 m_SkyBottomColor{0.8f, 0.72f, 0.6f, 1};
    /// Drawn instead of the dome when set: a material of the "Sky" shader or any other, on a full-screen quad.
    std::shared_ptr<Material> m_Skybox;
};

}  // namespace engine
