#pragma once
#include "engine/math/MathTypes.h"
#include "engine/splines/KitSpline.h"

namespace engine {
class Mesh;
}

namespace game {

/// Rebuilding a kit spline from the centre line of a triangle-strip guide mesh.
namespace CreateSplineFromTriStrip {

/// Clears `spl` and gives it one control point per distinct vertex of the strip, in order of first use: each
/// triangle is read from corner `startVert` round (clockwise or not), leaving out corner `skipVert`. Points are
/// mapped through `localTransform` when given; each looks toward the next. Granularity 4.
void Create(engine::KitSpline& spl, const engine::Mesh& mesh, const engine::Matrix4* localTransform, int startVert,
            int skipVert, bool clockwise, bool flippedDirection);
/// Turns every control point to look toward the next one (the last away from the one before it).
void OrientSplineCPsInDirection(engine::KitSpline& spl);

}  // namespace CreateSplineFromTriStrip

}  // namespace game
