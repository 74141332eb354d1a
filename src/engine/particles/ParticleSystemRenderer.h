#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

/// Draws the live particles of the ParticleSystem on its object as quads that face each camera, in one draw call
/// with its first material (additive or transparent, usually with a round soft texture). Particles blended by
/// alpha are drawn back to front. The quads are rebuilt in place, so steady play allocates nothing.
class ParticleSystemRenderer final : public Renderer {
    DESCRIBED(ParticleSystemRenderer);

public:
    ParticleSystemRenderer();

    const Mesh* GetDrawMesh() const override;
    bool GetWorldBounds(glm::vec3& center, glm::vec3& extents) const override;
    void PrepareForCamera(const Camera& camera) override;
    /// The quads are built about the system's world position, in world directions.
    glm::mat4 GetDrawMatrix() const override;

    /// The mesh of the last camera's quads.
    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }

private:
    ParticleSystem* FindSystem() const;
    /// A particle's centre in world space.
    glm::vec3 WorldCenter(const ParticleSystem& system, const glm::vec3& position) const;
    /// How much the transform scales particle sizes.
    float SizeScale() const;

    std::shared_ptr<Mesh> m_Mesh;
    std::vector<std::pair<float, uint32_t>> m_Order;  // (distance, particle) for sorting back to front
    // Found on first use, like a mesh renderer's filter; a system on the object is never swapped for another.
    mutable ParticleSystem* m_System = nullptr;
};

}  // namespace engine
