/*
 * Manages a renderer's material slots, its place in the render system's list and its world box.
 * Each slot has a flag telling whether its material is this renderer's own; the shared setters
 * clear the flags, and GetMaterials copies the unflagged slots on demand. Enabling registers the
 * renderer and disabling unregisters it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE(Renderer, Component) {
    FIELD(m_Materials);
    FIELD(m_ReceiveShadows);
}

Renderer::~Renderer() {
    // A renderer destroyed while still listed has to leave the list, or the system would keep a
    // dead entry.
    if (m_SystemIndex >= 0) {
        if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
    }
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_Materials.empty()) {
        m_Materials.push_back(std::move(material));
    } else {
        m_Materials.front() = std::move(material);
    }
    m_OwnMaterials.assign(m_Materials.size(), false);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    m_OwnMaterials.assign(m_Materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    // An empty first slot returns before GetMaterials runs, so no other slot is copied either.
    if (m_Materials.empty() || !m_Materials.front()) return nullptr;
    return GetMaterials().front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    // Existing flags survive; slots without one start as shared.
    m_OwnMaterials.resize(m_Materials.size(), false);
    for (size_t i = 0; i < m_Materials.size(); ++i) {
        if (m_OwnMaterials[i] || !m_Materials[i]) continue;
        // The copy replaces the slot, so GetSharedMaterial returns it from now on, and later calls
        // keep it.
        m_Materials[i] = std::make_shared<Material>(*m_Materials[i]);
        m_OwnMaterials[i] = true;
    }
    return m_Materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial leaves at least one slot, so front() exists; the flag makes GetMaterial
    // return this very object instead of a copy.
    m_OwnMaterials.front() = true;
}

bool Renderer::GetWorldBounds(glm::vec3& center, glm::vec3& extents) const {
    const Mesh* mesh = GetDrawMesh();
    if (!mesh || mesh->GetVertices().empty()) return false;
    const glm::mat4& toWorld = GetTransform().GetLocalToWorld();
    const glm::vec3 localCenter = (mesh->GetBoundsMin() + mesh->GetBoundsMax()) * 0.5f;
    const glm::vec3 localExtents = (mesh->GetBoundsMax() - mesh->GetBoundsMin()) * 0.5f;
    center = glm::vec3(toWorld * glm::vec4(localCenter, 1));
    // The box around a turned box: each world axis takes the absolute share of every local axis.
    const glm::mat3 linear(toWorld);
    // Half sizes (2, 1, 1) turned 45 degrees about y give about (2.12, 1, 2.12); without abs,
    // shares of opposite sign would cancel.
    extents = glm::abs(linear[0]) * localExtents.x + glm::abs(linear[1]) * localExtents.y +
              glm::abs(linear[2]) * localExtents.z;
    return true;
}

void Renderer::PrepareForCamera(const Camera&) {}

glm::mat4 Renderer::GetDrawMatrix() const {
    return GetTransform().GetLocalToWorld();
}

void Renderer::OnEnabled() {
    if (RenderSystem* system = RenderSystem::Find()) system->Register(*this);
}

void Renderer::OnDisabled() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
    m_Visible = false;
}

}  // namespace engine
