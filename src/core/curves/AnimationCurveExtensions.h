#pragma once

#include "engine/math/AnimationCurve.h"

namespace game {

/// Helpers over the engine's animation curves.
namespace AnimationCurveExtensions {

/// A new curve with every key moved by the offsets; tangents unchanged.
engine::AnimationCurve Offset(const engine::AnimationCurve& pCurve, float pXOffset, float pYOffset);
/// Smooths the tangents of every key in place.
void SmoothAllTangents(engine::AnimationCurve& pCurve);
/// The trapezoid rule over `pSamples` equal steps from `pXStart`; 0 for no samples.
float AreaUnderCurve(const engine::AnimationCurve& pCurve, float pXStart, float pXLength, int pSamples);
/// A stepped curve of rectangular bars `barWidth` wide centred on the keys; a bar falls back to 0 only where the
/// next key is further than `barWidth` away, and after the last.
engine::AnimationCurve CreateBarChart(const engine::AnimationCurve& curve, float barWidth);
/// A new curve with the values and finite tangents negated.
engine::AnimationCurve MirrorY(const engine::AnimationCurve& pCurve);

}  // namespace AnimationCurveExtensions

}  // namespace game
