#pragma once
#include "engine/math/MathTypes.h"
#include "engine/splines/KitSpline.h"

namespace game {

/// Nearest-point searches on kit splines, for tools. Each returns the tf of the nearest point on the chords it
/// tries.
namespace KitSplineBase_GetNearestPointTFExt {

/// Halves a window of `range` around `pos` `iterations` times, keeping the nearer end each time.
float GetNearestPointTFFastWalk(const engine::KitSpline& spline, const engine::Vector3& p, float pos, float range,
                                int iterations);
/// Over the samples of the two segments beside the nearest control point only.
float GetNearestPointTFCatmulRom(const engine::KitSpline& spline, const engine::Vector3& p);
/// Over the exact curve cut into `granularity` chords per segment.
float GetNearestPointTFWithGranularity(const engine::KitSpline& spline, const engine::Vector3& p, int granularity);
/// Over `samples` chords of the fast curve spread evenly in tf.
float GetNearestPointTFWithGlobalSamples(const engine::KitSpline& spline, const engine::Vector3& p, int samples);
/// The point of the line through a and b nearest to p, kept between them with `segmentClamp`.
engine::Vector3 GetClosetPoint(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& p,
                               bool segmentClamp);

}  // namespace KitSplineBase_GetNearestPointTFExt

}  // namespace game
