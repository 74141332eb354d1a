#pragma once
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/splines/KitSpline.h"

namespace game {

/// A read-only copy of a spline, sampled once in a fixed space, that track geometry is read from at run time.
/// tf runs from 0 at the first control point to 1 at the last, every segment taking an equal share; distance is
/// arc length along the sampled polyline. The Fast reads and `TFToDistance` are constant time.
class IBakedSpline {
public:
    virtual ~IBakedSpline() = default;

    /// Always the control-points mode: ups come from the control points' rotations.
    virtual engine::KitSplineOrientation Orientation() const = 0;
    /// Samples per segment.
    virtual int Granularity() const = 0;
    virtual int ControlPointCount() const = 0;
    /// Segments.
    virtual int Count() const = 0;

    // Editor display only.
    virtual bool ShowControlPoints() const = 0;
    virtual void ShowControlPoints(bool show) = 0;
    virtual bool ShowApproximation() const = 0;
    virtual void ShowApproximation(bool show) = 0;
    virtual bool ShowOrientation() const = 0;
    virtual void ShowOrientation(bool show) = 0;
    virtual bool ShowTangents() const = 0;
    virtual void ShowTangents(bool show) = 0;

    /// The source spline's name; empty for a spline baked from arrays.
    virtual const std::string& name() const = 0;
    virtual bool IsStraightLine() const = 0;
    /// Total distance.
    virtual float Length() const = 0;

    /// Control point `cp`, from 0 to `ControlPointCount() - 1`; not clamped.
    virtual engine::Vector3 GetControlPointPos(int cp) const = 0;
    virtual engine::Quaternion GetControlPointRot(int cp) const = 0;
    virtual engine::Vector3 GetFirstControlPointPos() const = 0;
    virtual engine::Quaternion GetFirstControlPointRot() const = 0;
    virtual engine::Vector3 GetLastControlPointPos() const = 0;
    virtual engine::Quaternion GetLastControlPointRot() const = 0;

    /// The exact curve in segment `cpId` at a fraction of it.
    virtual engine::Vector3 InterpolateLocal(int cpId, float localF) const = 0;
    /// The segment that holds tf, with the fraction within it; -1 without segments.
    virtual int TFToSegment(float tf, float& localF) const = 0;
    /// The exact curve at tf.
    virtual engine::Vector3 Interpolate(float tf) const = 0;
    virtual engine::Vector3 InterpolateFast(float tf) const = 0;
    virtual float DistanceToTF(float distance) const = 0;
    virtual float TFToDistance(float tf) const = 0;
    virtual engine::Vector3 GetTangentFast(float tf) const = 0;
    virtual engine::Quaternion GetOrientationFast(float tf) const = 0;
    virtual engine::Vector3 GetOrientationUpFast(float tf) const = 0;

    /// The tf of the sampled point nearest to `p`.
    virtual float GetNearestPointTFCatmulRom(const engine::Vector3& p) const = 0;
    /// The sampled point nearest to `p`, with its tf.
    virtual engine::Vector3 GetNearestPointOnApproximation(const engine::Vector3& p, float& approxTf) const = 0;
    /// The tf of the sampled point nearest to `p`, with the point.
    virtual float GetNearestPointTFCatmulRom(const engine::Vector3& p,
                                             engine::Vector3& approximationPosition) const = 0;

    /// Axis-aligned bounds of the samples mapped through `transform`.
    virtual engine::Bounds GetBounds(const engine::Matrix4& transform) const = 0;
    /// Debug lines of the curve; `samples` -1 picks a count from the granularity.
    virtual void DrawGizmos(bool selected, const engine::Color& colSpline, int samples) const = 0;
};

}  // namespace game
