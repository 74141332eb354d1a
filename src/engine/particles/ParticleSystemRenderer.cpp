/*
 * Turns the live particles of a ParticleSystem into camera-facing quads held in one mesh.
 * GetDrawMesh and GetWorldBounds answer from the system's current particles, while
 * PrepareForCamera refills the mesh for one camera, so it has to run again before another camera
 * draws. Vertices are stored relative to the transform's position and GetDrawMatrix adds that
 * position back, so the two must change together.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE(ParticleSystemRenderer, Renderer) {}

namespace {

constexpr int kCornersPerQuad = 4;
constexpr int kIndicesPerQuad = 6;

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() : m_Mesh(std::make_shared<Mesh>()) {
    m_Mesh->SetName("Particles");
}

// Only a hit is cached: while the object has no system, each call searches again, so one added
// later is still found.
ParticleSystem* ParticleSystemRenderer::FindSystem() const {
    if (!m_System) m_System = GetSceneObject().FindComponent<ParticleSystem>();
    return m_System;
}

// Goes by the system's live count, not by the mesh, which can still hold the quads of an earlier
// PrepareForCamera.
const Mesh* ParticleSystemRenderer::GetDrawMesh() const {
    const ParticleSystem* system = FindSystem();
    return system && system->GetParticleCount() > 0 ? m_Mesh.get() : nullptr;
}

glm::vec3 ParticleSystemRenderer::WorldCenter(const ParticleSystem& system, const glm::vec3& position) const {
    if (system.GetSimulationSpace() == ParticleSimulationSpace::World) return position;
    return glm::vec3(GetTransform().GetLocalToWorld() * glm::vec4(position, 1));
}

// A quad has a single size, so uneven scale takes its largest axis: (1, -3, 2) gives 3. The
// absolute value keeps a mirrored axis from counting as small.
float ParticleSystemRenderer::SizeScale() const {
    const glm::vec3 scale = glm::abs(GetTransform().GetLossyScale());
    return std::max({scale.x, scale.y, scale.z});
}

// Translation only: the vertices already include rotation and scale, which would otherwise be
// applied twice.
glm::mat4 ParticleSystemRenderer::GetDrawMatrix() const {
    glm::mat4 matrix(1);
    matrix[3] = glm::vec4(GetTransform().GetPosition(), 1);
    return matrix;
}

bool ParticleSystemRenderer::GetWorldBounds(glm::vec3& center, glm::vec3& extents) const {
    const ParticleSystem* system = FindSystem();
    if (!system || system->GetParticleCount() == 0) return false;
    // The limits start inside out, so the first particle sets both.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    float largest = 0;
    for (const Particle& particle : system->Particles()) {
        const glm::vec3 world = WorldCenter(*system, particle.position);
        low = glm::min(low, world);
        high = glm::max(high, world);
        // One reach, from the largest size, widens the whole box: size 2 at scale 1 gives 1.4144,
        // just over the half diagonal of 1.4142.
        largest = std::max(largest, system->CurrentSize(particle));
    }
    // Half a quad's diagonal reaches past its centre in any direction it may face.
    const float reach = largest * SizeScale() * 0.7072f;
    center = (low + high) * 0.5f;
    extents = (high - low) * 0.5f + glm::vec3(reach);
    return true;
}

void ParticleSystemRenderer::PrepareForCamera(const Camera& camera) {
    const ParticleSystem* system = FindSystem();
    if (!system) return;
    const std::span<const Particle> particles = system->Particles();
    const Transform& view = camera.GetTransform();
    const glm::vec3 right = view.Right();
    const glm::vec3 up = view.Up();
    const glm::vec3 eye = view.GetPosition();
    const glm::vec3 origin = GetTransform().GetPosition();
    const float sizeScale = SizeScale();

    // Room for as many particles as the system may hold, made at its first draw, so that no burst grows the buffers.
    const auto room = static_cast<size_t>(std::max(system->GetMaxParticles(), 0));
    m_Order.reserve(room);
    m_Order.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        const glm::vec3 offset = WorldCenter(*system, particles[i].position) - eye;
        // Squared distance sorts the same as distance and needs no square root.
        m_Order[i] = {glm::dot(offset, offset), static_cast<uint32_t>(i)};
    }
    const auto& material = GetSharedMaterial();
    // Alpha blending depends on draw order, so the farthest go first; otherwise, or without a
    // material, the system's own order stays.
    if (material && material->GetShader().GetBlend() == BlendMode::Alpha) {
        std::sort(m_Order.begin(), m_Order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }

    m_Mesh->Rewrite([&](std::vector<glm::vec3>& vertices, std::vector<glm::vec4>& colors, std::vector<glm::vec2>& uvs,
                        std::vector<SubMesh>& subMeshes) {
        const size_t count = particles.size();
        vertices.reserve(room * kCornersPerQuad);
        colors.reserve(room * kCornersPerQuad);
        uvs.reserve(room * kCornersPerQuad);
        vertices.resize(count * kCornersPerQuad);
        colors.resize(count * kCornersPerQuad);
        uvs.resize(count * kCornersPerQuad);
        // Left alone when there is already one submesh, so its indices survive from the last call.
        if (subMeshes.size() != 1) subMeshes.resize(1);
        std::vector<uint32_t>& indices = subMeshes.front().indices;
        // The pattern of indices depends only on the count, so it is only extended, never rewritten.
        const size_t had = indices.size() / kIndicesPerQuad;
        indices.reserve(room * kIndicesPerQuad);
        // Shrinking only cuts the tail. Going from 2 quads to 5 keeps the first two patterns, and
        // the loop below fills quads 2 to 4.
        indices.resize(count * kIndicesPerQuad);
        for (size_t quad = had; quad < count; ++quad) {
            const auto base = static_cast<uint32_t>(quad * kCornersPerQuad);
            // Two triangles share the diagonal from corner 0 to corner 2: quad 2 has base 8 and
            // gets 8, 9, 10 and 8, 10, 11.
            const uint32_t pattern[kIndicesPerQuad] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::ranges::copy(pattern, indices.begin() + static_cast<std::ptrdiff_t>(quad * kIndicesPerQuad));
        }
        for (size_t quad = 0; quad < count; ++quad) {
            // Quads are filled in draw order, so the particle is looked up through m_Order.
            const Particle& particle = particles[m_Order[quad].second];
            // Taking the origin off here cancels the translation in GetDrawMatrix.
            const glm::vec3 center = WorldCenter(*system, particle.position) - origin;
            const float half = system->CurrentSize(particle) * sizeScale * 0.5f;
            const glm::vec3 across = right * half;
            const glm::vec3 above = up * half;
            const glm::vec4 color = system->CurrentColor(particle);
            const size_t first = quad * kCornersPerQuad;
            // Anticlockwise as the camera sees it: the front face.
            vertices[first + 0] = center - across - above;
            vertices[first + 1] = center + across - above;
            vertices[first + 2] = center + across + above;
            vertices[first + 3] = center - across + above;
            uvs[first + 0] = {0, 0};
            uvs[first + 1] = {1, 0};
            uvs[first + 2] = {1, 1};
            uvs[first + 3] = {0, 1};
            for (size_t corner = 0; corner < kCornersPerQuad; ++corner) colors[first + corner] = color;
        }
    });
}

}  // namespace engine
