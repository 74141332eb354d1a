#pragma once

#include "engine/math/AnimationCurve.h"

namespace game {

/// Helpers over the engine's animation curves.
namespace AnimationCurveExtensions {

/// A new curve with every key moved by the offsets; tangents unchanged.
engine::AnimationCurve Offset(const engine::AnimationCurve& curve, float xOffset, float yOffset);
/// Smooths the tangents of every key in place.
void SmoothAllTangents(engine::AnimationCurve& curve);
/// The trapezoid rule over `samples` equal steps from `xStart`; 0 for no samples.
float AreaUnderCurve(const engine::AnimationCurve& curve, float xStart, float xLength, int samples);
/// A stepped curve of rectangular bars `barWidth` wide centred on the keys; a bar falls back to 0 only where the
/// next key is further than `barWidth` away, and after the last.
engine::AnimationCurve CreateBarChart(const engine::AnimationCurve& curve, float barWidth);
/// A new curve with the values and finite tangents negated.
engine::AnimationCurve MirrorY(const engine::AnimationCurve& curve);

}  // namespace AnimationCurveExtensions

}  // namespace game
