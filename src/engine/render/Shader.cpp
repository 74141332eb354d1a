/*
 * Keeps the built-in shaders in one table and forwards global properties, keyed by hashed name, to
 * the render system. Floats, colours and vectors share one set of keys and one vec4 form, so a
 * value set as one kind can be read as another. The global accessors go through RenderSystem::Get,
 * while warming up tolerates having no system.
 */
#include "engine/render/Shader.h"

#include <array>

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

const std::array<Shader, 5>& BuiltIns() {
    // Built on the first call and kept until the program ends, so pointers from Find stay valid.
    // Default takes entry 0, so the lit shader must stay first.
    static const std::array<Shader, 5> shaders{
        Shader("Lit", Shader::Program::Lit, BlendMode::Opaque, Shader::kGeometryQueue),
        Shader("Unlit", Shader::Program::Unlit, BlendMode::Opaque, Shader::kGeometryQueue),
        Shader("Transparent", Shader::Program::Transparent, BlendMode::Alpha, Shader::kTransparentQueue),
        Shader("Additive", Shader::Program::Additive, BlendMode::Additive, Shader::kTransparentQueue),
        Shader("Sky", Shader::Program::Sky, BlendMode::Opaque, Shader::kBackgroundQueue),
    };
    return shaders;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : BuiltIns()) {
        // The match is exact, including case: "lit" finds nothing.
        if (shader.GetName() == name) return &shader;
    }
    return nullptr;
}

const Shader& Shader::Default() {
    return BuiltIns()[0];
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    // The unused components are zero, so 0.5 reads back as the vector (0.5, 0, 0, 0).
    RenderSystem::Get().Globals().Set(PropertyToId(name), glm::vec4(value, 0, 0, 0));
}

void Shader::SetGlobalColor(std::string_view name, const glm::vec4& color) {
    RenderSystem::Get().Globals().Set(PropertyToId(name), color);
}

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& vector) {
    RenderSystem::Get().Globals().Set(PropertyToId(name), vector);
}

float Shader::GetGlobalFloat(std::string_view name) {
    return RenderSystem::Get().Globals().Get(PropertyToId(name)).x;
}

glm::vec4 Shader::GetGlobalColor(std::string_view name) {
    return RenderSystem::Get().Globals().Get(PropertyToId(name));
}

glm::vec4 Shader::GetGlobalVector(std::string_view name) {
    return RenderSystem::Get().Globals().Get(PropertyToId(name));
}

void Shader::WarmupAllShaders() {
    // Without drawing there is nothing to warm.
    if (RenderSystem* system = RenderSystem::Find()) system->WarmupShaders();
}

}  // namespace engine
