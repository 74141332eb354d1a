#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

/// A property's number: a hash of its name, the same in every run, so lookups compare integers.
using PropertyId = uint32_t;

/// How a shader's output meets what is already drawn.
enum class BlendMode { Opaque, Alpha, Additive };

/// The program that draws a material. The game has one cheap family: lit (palette vertex colours, a warm sun, a
/// cool sky light, darker toward the ground, a rim light, two fogs and the world bend), unlit, transparent and
/// additive. Shaders are built in and found by name; globals (fog, bend, anything a material does not set) are
/// set here by name and read by every shader.
class Shader {
public:
    /// The programs of the family; the back end holds one GL program for each.
    enum class Program : uint8_t { Lit, Unlit, Transparent, Additive, Sky };

    /// Render queues: lower draws first. Queues from kTransparentQueue on sort back to front.
    static constexpr int kBackgroundQueue = 1000;
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kOverlayQueue = 4000;

    const std::string& GetName() const { return m_Name; }
    Program GetProgram() const { return m_Program; }
    BlendMode GetBlend() const { return m_Blend; }
    bool WritesDepth() const { return m_Blend == BlendMode::Opaque; }
    bool IsLit() const { return m_Program == Program::Lit; }
    int GetRenderQueue() const { return m_Queue; }

    /// A built-in shader: "Lit", "Unlit", "Transparent", "Additive" or "Sky"; null for another name.
    static const Shader* Find(std::string_view name);
    /// The lit shader, used when a material names none.
    static const Shader& Default();

    static constexpr PropertyId PropertyToId(std::string_view name) {
        uint32_t hash = 2166136261u;  // FNV-1a
        for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        return hash;
    }

    // Globals of the current world, read by every shader for properties that a material does not set.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalColor(std::string_view name, const glm::vec4& color);
    static void SetGlobalVector(std::string_view name, const glm::vec4& vector);
    static float GetGlobalFloat(std::string_view name);
    static glm::vec4 GetGlobalColor(std::string_view name);
    static glm::vec4 GetGlobalVector(std::string_view name);
    /// Compiles every program now, so that the first frame that shows a new material does not stall; nothing
    /// without a render system.
    static void WarmupAllShaders();

    Shader(std::string name, Program program, BlendMode blend, int queue)
        : m_Name(std::move(name)), m_Program(program), m_Blend(blend), m_Queue(queue) {}

private:
    std::string m_Name;
    Program m_Program;
    BlendMode m_Blend;
    int m_Queue;
};

/// Property names that the built-in shaders read.
namespace ShaderProperty {
inline constexpr PropertyId kColor = Shader::PropertyToId("_Color");
inline constexpr PropertyId kMainTex = Shader::PropertyToId("_MainTex");
/// Linear RGB added after lighting: flashes and highlights.
inline constexpr PropertyId kAdditiveColor = Shader::PropertyToId("_BKAddativeColor");
/// RGB and strength of the rim light (characters and pickups).
inline constexpr PropertyId kRimColor = Shader::PropertyToId("_RimColor");
/// How much the lit shader glows regardless of light, 0 to 1.
inline constexpr PropertyId kEmission = Shader::PropertyToId("_Emission");
}  // namespace ShaderProperty

}  // namespace engine
