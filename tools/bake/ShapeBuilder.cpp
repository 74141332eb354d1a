/*
 * Builds solids face by face, passing each polygon to `ShapeMesh::AddPolygon` with a rough outward
 * direction. That direction decides which way the face looks, so its points may run either way
 * round, but they must follow its rim. Coinciding points are merged there and faces without area
 * dropped, so quads that collapse to a triangle or a line are passed on as they are.
 */
#include "bake/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Quaternions.h"

namespace bake {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kWeld = 1e-6f;  // metres: points closer than this are one

/// Twice the signed area: positive when the polygon runs counter-clockwise.
float SignedArea(const std::vector<glm::vec2>& polygon) {
    // A unit square walked counter-clockwise sums to 2, and walked the other way to -2.
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<glm::vec2> CounterClockwise(std::vector<glm::vec2> polygon) {
    if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

glm::vec3 Centroid(std::span<const glm::vec3> points) {
    glm::vec3 sum(0);
    for (const glm::vec3& point : points) sum += point;
    return sum / static_cast<float>(points.size());
}
}  // namespace

ShapeMesh ShapeBuilder::Box(const glm::vec3& size, float bevel, const glm::vec4& color) {
    const glm::vec3 outer = size * 0.5f;
    // A bevel beyond half the size stops at 0 instead of crossing the centre. For size 2 and bevel
    // 0.25, outer is 1 and inner 0.75, and the all-positive corner gets (1, 0.75, 0.75), (0.75, 1,
    // 0.75) and (0.75, 0.75, 1).
    const glm::vec3 inner = glm::max(outer - bevel, glm::vec3(0));
    // Around each corner (by sign) three points, one pushed out along each axis.
    auto point = [&](glm::vec3 sign, int axis) {
        glm::vec3 p = inner;
        p[axis] = outer[axis];
        return p * sign;
    };
    ShapeMesh mesh;
    // The box is convex about its centre, so a face's own centre shows which way is out.
    auto face = [&](std::span<const glm::vec3> points) { mesh.AddPolygon(points, Centroid(points), color); };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 corner(0);
            corner[axis] = s;
            std::array<glm::vec3, 4> quad;
            const std::array<glm::vec2, 4> around{glm::vec2(-1, -1), {1, -1}, {1, 1}, {-1, 1}};
            for (size_t i = 0; i < 4; ++i) {
                glm::vec3 sign = corner;
                sign[u] = around[i].x;
                sign[v] = around[i].y;
                quad[i] = point(sign, axis);
            }
            face(quad);
        }
    }
    // Without a bevel the three points of a corner coincide, so the faces below would have no
    // area.
    if (bevel <= 0) return mesh;
    // A chamfer along each edge: the edge runs along `axis` and joins the faces of the other two.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                glm::vec3 low(0), high(0);
                low[axis] = -1;
                high[axis] = 1;
                low[u] = high[u] = su;
                low[v] = high[v] = sv;
                // Two points lie on the face across `u` and two on the face across `v`. This order
                // goes round the chamfer; swapping the last two would make it cross itself.
                const std::array<glm::vec3, 4> quad{point(low, u), point(high, u), point(high, v), point(low, v)};
                face(quad);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 sign(sx, sy, sz);
                const std::array<glm::vec3, 3> corner{point(sign, 0), point(sign, 1), point(sign, 2)};
                face(corner);
            }
        }
    }
    return mesh;
}

ShapeMesh ShapeBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color) {
    // A profile that ends where it starts is a ring of its own; any other closes along the axis. Either way, run
    // counter-clockwise (in radius, height), it has its outside on its right.
    const bool ring = profile.size() > 2 && glm::distance(profile.front(), profile.back()) < kWeld;
    // The points added below take the profile to the axis and back for the area test only; no
    // faces are made from them.
    std::vector<glm::vec2> closed = profile;
    if (!ring) {
        closed.emplace_back(0, profile.back().y);
        closed.emplace_back(0, profile.front().y);
    }
    // The profile (1, 0), (1, 2) closes to a counter-clockwise rectangle, so side is 1 and its
    // edge gives out = (2, 0), away from the axis. Written downwards, both signs flip and out
    // stays the same.
    const float side = SignedArea(closed) >= 0 ? 1.0f : -1.0f;

    ShapeMesh mesh;
    auto at = [&](const glm::vec2& point, int step) {
        // Step 0 lies on +z and the turn goes towards +x; step `segments` comes back to step 0 and
        // closes the surface.
        const float angle = glm::radians(kFullTurn * static_cast<float>(step) / static_cast<float>(segments));
        return glm::vec3(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 a = profile[i], b = profile[i + 1];
        const glm::vec2 out = glm::vec2(b.y - a.y, a.x - b.x) * side;
        for (int step = 0; step < segments; ++step) {
            const std::array<glm::vec3, 4> quad{at(a, step), at(a, step + 1), at(b, step + 1), at(b, step)};
            const glm::vec3 middle = Centroid(quad);
            // A quad centred on the axis has no radial direction, and normalizing a zero vector
            // would give NaN.
            const glm::vec3 radial = glm::length(glm::vec2(middle.x, middle.z)) > 0
                                         ? glm::normalize(glm::vec3(middle.x, 0, middle.z))
                                         : glm::vec3(0);
            mesh.AddPolygon(quad, radial * out.x + glm::vec3(0, out.y, 0), color);
        }
    }
    // Ends away from the axis are capped flat, on the side that the closing edge along the axis faces.
    auto cap = [&](const glm::vec2& end, float facing) {
        // A ring has no ends, and an end on the axis leaves no hole to cap.
        if (ring || end.x <= 0) return;
        // From here `ring` is the circle of points and hides the flag tested above.
        std::vector<glm::vec3> ring;
        ring.reserve(static_cast<size_t>(std::max(segments, 0)));
        for (int step = 0; step < segments; ++step) ring.push_back(at(end, step));
        mesh.AddPolygon(ring, glm::vec3(0, facing, 0), color);
    };
    cap(profile.front(), -side);
    cap(profile.back(), side);
    return mesh;
}

ShapeMesh ShapeBuilder::Extrusion(const std::vector<glm::vec2>& outline, float depth, const glm::vec4& color) {
    const std::vector<glm::vec2> ring = CounterClockwise(outline);
    const float half = depth * 0.5f;
    ShapeMesh mesh;
    std::vector<glm::vec3> front, back;
    for (const glm::vec2& point : ring) {
        front.emplace_back(point, -half);
        back.emplace_back(point, half);
    }
    mesh.AddPolygon(front, glm::vec3(0, 0, -1), color);
    mesh.AddPolygon(back, glm::vec3(0, 0, 1), color);
    for (size_t i = 0; i < ring.size(); ++i) {
        const size_t j = (i + 1) % ring.size();
        const glm::vec2 edge = ring[j] - ring[i];
        const std::array<glm::vec3, 4> quad{front[i], front[j], back[j], back[i]};
        // On a counter-clockwise outline the outside is to the right of each edge: a bottom edge
        // of (1, 0) gives (0, -1).
        mesh.AddPolygon(quad, glm::vec3(edge.y, -edge.x, 0), color);
    }
    return mesh;
}

ShapeMesh ShapeBuilder::Loft(const std::vector<glm::vec2>& outline, const std::vector<Section>& sections,
                             const glm::vec4& color) {
    const std::vector<glm::vec2> ring = CounterClockwise(outline);
    std::vector<std::vector<glm::vec3>> rings;
    std::vector<glm::vec3> directions;
    for (size_t i = 0; i < sections.size(); ++i) {
        // A section faces from its previous neighbour to its next; at either end the section
        // itself stands in for the missing one. With positions (0, 0, 0), (0, 0, 1), (1, 0, 1) the
        // middle section faces (1, 0, 1), halfway through the bend.
        const glm::vec3 before = sections[i > 0 ? i - 1 : i].position;
        const glm::vec3 after = sections[i + 1 < sections.size() ? i + 1 : i].position;
        const glm::vec3 direction = after - before;
        directions.push_back(direction);
        // The right-hand rotation acts first: the outline is twisted about z while still in its
        // own plane, then swung onto the path.
        const glm::quat facing = engine::Quaternions::FromToRotation(glm::vec3(0, 0, 1), direction) *
                                 engine::Quaternions::AngleAxis(sections[i].twist, glm::vec3(0, 0, 1));
        std::vector<glm::vec3>& points = rings.emplace_back();
        for (const glm::vec2& point : ring) {
            // Scaling comes before both turns, along the outline's own axes. A scale of 0 draws
            // the section to a point, whose cap is dropped and whose sides become triangles.
            points.push_back(sections[i].position + facing * glm::vec3(point * sections[i].scale, 0));
        }
    }
    ShapeMesh mesh;
    for (size_t s = 0; s + 1 < rings.size(); ++s) {
        const glm::vec3 axis = (sections[s].position + sections[s + 1].position) * 0.5f;
        for (size_t i = 0; i < ring.size(); ++i) {
            const size_t j = (i + 1) % ring.size();
            const std::array<glm::vec3, 4> quad{rings[s][i], rings[s][j], rings[s + 1][j], rings[s + 1][i]};
            // Outward is taken as away from the middle of this stretch of path, which relies on
            // the outline surrounding its own origin.
            mesh.AddPolygon(quad, Centroid(quad) - axis, color);
        }
    }
    // The first cap looks back against the path. Two sections at different positions are the least
    // that give it a direction.
    mesh.AddPolygon(rings.front(), -directions.front(), color);
    mesh.AddPolygon(rings.back(), directions.back(), color);
    return mesh;
}

}  // namespace bake
