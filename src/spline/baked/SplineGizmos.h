#pragma once
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace game {

/// The debug drawing that baked splines share, into the engine's recorded gizmo lines.
namespace SplineGizmos {

/// Radius of a control point's sphere: a tenth of the editor's handle size, with the kit's control-point size.
inline constexpr float kControlPointRadius = 0.1f;
/// Length of a drawn up vector.
inline constexpr float kOrientationLength = 1.0f;
inline constexpr engine::Color kApproximationColour{0.5f, 0.5f, 0.5f};
inline constexpr engine::Color kOrientationColour{1, 0.92f, 0.016f};
inline constexpr engine::Color kTangentColour{0, 0.7f, 0};

void Line(const engine::Color& colour, const engine::Vector3& from, const engine::Vector3& to);
void Sphere(const engine::Color& colour, const engine::Vector3& centre, float radius);
void WireCube(const engine::Color& colour, const engine::Vector3& centre, float edge);

}  // namespace SplineGizmos

}  // namespace game
