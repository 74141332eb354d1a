/*
 * Collects coloured triangles in parallel arrays: a position, normal and colour share one index,
 * and the index list names them in threes. Each polygon is welded, turned to face outward,
 * flattened to 2D and triangulated, and it shares no vertices with other faces, so edges stay
 * sharp. Whole meshes are merged by appending one under a transform, its indices shifted past the
 * vertices already there.
 */
#include "bake/ShapeMesh.h"

#include <algorithm>

namespace bake {

namespace {
// Points closer than this are one point; faces with less area than this are dropped (metres, squared metres).
constexpr float kWeld = 1e-6f;
constexpr float kLeastArea = 1e-10f;

float Cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// The corners must run counter-clockwise. A point on an edge counts as inside, so an ear that
// touches another corner is refused.
bool Inside(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

/// Ear clipping of a simple counter-clockwise polygon; gives index triples into it.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<uint32_t> left(polygon.size());
    for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<uint32_t> triangles;
    while (left.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < left.size() && !clipped; ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            const glm::vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (Cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
            const bool blocked = std::any_of(left.begin(), left.end(), [&](uint32_t j) {
                return j != ia && j != ib && j != ic && Inside(polygon[j], a, b, c);
            });
            if (blocked) continue;
            // Keeps the polygon's winding. For a square 0, 1, 2, 3 the first ear is (3, 0, 1),
            // which leaves 1, 2, 3 for the fan below.
            triangles.insert(triangles.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A self-touching outline has no ear left; fan what remains rather than lose it.
        if (!clipped) break;
    }
    for (size_t i = 1; i + 1 < left.size(); ++i) triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
    return triangles;
}
}  // namespace

void ShapeMesh::AddPolygon(std::span<const glm::vec3> points, const glm::vec3& outward, const glm::vec4& color) {
    std::vector<glm::vec3> ring;
    for (const glm::vec3& point : points) {
        if (ring.empty() || glm::distance(ring.back(), point) > kWeld) ring.push_back(point);
    }
    while (ring.size() > 1 && glm::distance(ring.front(), ring.back()) <= kWeld) ring.pop_back();
    if (ring.size() < 3) return;

    // Newell's normal holds for any planar polygon, convex or not.
    glm::vec3 normal(0);
    for (size_t i = 0; i < ring.size(); ++i) normal += glm::cross(ring[i], ring[(i + 1) % ring.size()]);
    // `normal` is still twice the face's area in length, so this test on its square drops faces
    // under about 5e-6 square metres. It also keeps the normalizing below away from zero.
    if (glm::dot(normal, normal) < kLeastArea) return;
    // Only the sign against `outward` counts, so a rough direction will do; at exactly zero the
    // given order stands.
    if (glm::dot(normal, outward) < 0) {
        std::reverse(ring.begin(), ring.end());
        normal = -normal;
    }
    normal = glm::normalize(normal);
    // Welding left neighbouring points apart, so this edge has a length to normalize.
    const glm::vec3 u = glm::normalize(ring[1] - ring[0]);
    // Seen from the side the normal points to, `v` is to the left of `u`, so the flat polygon runs
    // counter-clockwise as `Triangulate` needs.
    const glm::vec3 v = glm::cross(normal, u);
    std::vector<glm::vec2> flat;
    flat.reserve(ring.size());
    for (const glm::vec3& point : ring) flat.emplace_back(glm::dot(point - ring[0], u), glm::dot(point - ring[0], v));

    const auto base = static_cast<uint32_t>(m_Positions.size());
    m_Positions.insert(m_Positions.end(), ring.begin(), ring.end());
    m_Normals.insert(m_Normals.end(), ring.size(), normal);
    m_Colors.insert(m_Colors.end(), ring.size(), color);
    for (uint32_t index : Triangulate(flat)) m_Indices.push_back(base + index);
}

void ShapeMesh::Append(const ShapeMesh& other, const glm::mat4& transform) {
    // The inverse transpose keeps normals perpendicular under uneven scale: doubling x turns (1,
    // 1, 0) into (0.5, 1, 0) before normalizing. The transform must be invertible, so no axis may
    // be scaled to 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrors = glm::determinant(glm::mat3(transform)) < 0;
    const auto base = static_cast<uint32_t>(m_Positions.size());
    for (const glm::vec3& position : other.m_Positions)
        m_Positions.push_back(glm::vec3(transform * glm::vec4(position, 1)));
    for (const glm::vec3& normal : other.m_Normals) m_Normals.push_back(glm::normalize(normalMatrix * normal));
    m_Colors.insert(m_Colors.end(), other.m_Colors.begin(), other.m_Colors.end());
    for (size_t i = 0; i + 2 < other.m_Indices.size(); i += 3) {
        const uint32_t a = other.m_Indices[i], b = other.m_Indices[i + 1], c = other.m_Indices[i + 2];
        // A mirroring transform reverses the winding, so two corners are swapped to keep the
        // triangle facing along its normal.
        if (mirrors) {
            m_Indices.insert(m_Indices.end(), {base + a, base + c, base + b});
        } else {
            m_Indices.insert(m_Indices.end(), {base + a, base + b, base + c});
        }
    }
}

}  // namespace bake
