/*
 * Each helper sets the gizmo colour just before its one draw call, so a shape never depends on the
 * colour an earlier draw left behind.
 */
#include "spline/baked/SplineGizmos.h"

#include "engine/render/Gizmos.h"

namespace game::SplineGizmos {

namespace {
glm::vec4 Rgba(const engine::Color& colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}
}  // namespace

void Line(const engine::Color& colour, const engine::Vector3& from, const engine::Vector3& to) {
    engine::Gizmos::SetColor(Rgba(colour));
    engine::Gizmos::DrawLine(from, to);
}

void Sphere(const engine::Color& colour, const engine::Vector3& centre, float radius) {
    engine::Gizmos::SetColor(Rgba(colour));
    engine::Gizmos::DrawWireSphere(centre, radius);
}

// The one edge length goes to all three axes, so 0.2 draws a 0.2 by 0.2 by 0.2 box.
void WireCube(const engine::Color& colour, const engine::Vector3& centre, float edge) {
    engine::Gizmos::SetColor(Rgba(colour));
    engine::Gizmos::DrawWireCube(centre, engine::Vector3(edge));
}

}  // namespace game::SplineGizmos
