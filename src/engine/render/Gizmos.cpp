/*
 * Turns debug shapes into coloured lines held by the render system. The shapes all end in
 * DrawLine, which stores the colour current at that moment, so SetColor affects only the lines
 * drawn after it.
 */
#include "engine/render/Gizmos.h"

#include <glm/gtc/constants.hpp>

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
constexpr int kCircleSegments = 24;
}  // namespace

void Gizmos::SetColor(const glm::vec4& color) {
    RenderSystem::Get().m_GizmoColor = color;
}

glm::vec4 Gizmos::GetColor() {
    return RenderSystem::Get().m_GizmoColor;
}

void Gizmos::DrawLine(const glm::vec3& from, const glm::vec3& to) {
    RenderSystem& system = RenderSystem::Get();
    system.m_GizmoLines.push_back({from, to, system.m_GizmoColor});
}

void Gizmos::DrawRay(const glm::vec3& from, const glm::vec3& direction) {
    DrawLine(from, from + direction);
}

void Gizmos::DrawWireCube(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is +x, -y, +z.
    auto corner = [&](int i) { return center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    // Corners differing in one bit share an edge.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Drawing only from the corner whose bit is clear gives each edge once: 8 corners
            // times 3 bits, halved, is 12 lines.
            if (!(i & bit)) DrawLine(corner(i), corner(i | bit));
        }
    }
}

void Gizmos::DrawWireSphere(const glm::vec3& center, float radius) {
    for (int axis = 0; axis < 3; ++axis) {
        auto point = [&](int step) {
            const float angle = glm::two_pi<float>() * static_cast<float>(step) / kCircleSegments;
            const float a = std::cos(angle) * radius, b = std::sin(angle) * radius;
            return center + (axis == 0 ? glm::vec3(0, a, b) : axis == 1 ? glm::vec3(a, 0, b) : glm::vec3(a, b, 0));
        };
        // Each step turns 15 degrees, and step 24 comes back to the start to close the circle.
        for (int step = 0; step < kCircleSegments; ++step) DrawLine(point(step), point(step + 1));
    }
}

const std::vector<GizmoLine>& Gizmos::GetLines() {
    // This is the live list, so a later draw call can invalidate iterators into it.
    return RenderSystem::Get().m_GizmoLines;
}

}  // namespace engine
