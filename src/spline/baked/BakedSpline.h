#pragma once
#include <string>
#include <vector>

#include "spline/baked/IBakedSpline.h"

namespace engine {
class KitSplineControlPoint;
}

namespace game {

/// A Catmull-Rom curve through control points, sampled `Granularity()` times per segment. Baked from a kit
/// spline it follows the kit's own recipe to the bit, ghost points across carrying connections included, so
/// kit and baked distances can be mixed. Never changes shape after construction.
class BakedSpline final : public IBakedSpline {
public:
    /// Orders control points by name, ignoring case first.
    struct CSSSorter {
        int Compare(const engine::KitSplineControlPoint* x, const engine::KitSplineControlPoint* y) const;
    };

    /// From world positions and rotations (none: the identity for each).
    BakedSpline(const std::vector<engine::Vector3>& controlPointPositions,
                const std::vector<engine::Quaternion>* controlPointRotations, int granularity);
    /// From a kit spline in world space; -1 takes the spline's own granularity.
    BakedSpline(const engine::KitSpline& spline, int granularity);
    /// From a kit spline mapped through `matrix`, always at the spline's own granularity: the last argument is
    /// kept for the callers that pass one and has no effect.
    BakedSpline(const engine::KitSpline& spline, const engine::Matrix4& matrix, int granularity);

    /// Re-bakes as the straight segment from posA to posB mapped through `transform`.
    void InitialiseStraightLine(const engine::Vector3& posA, const engine::Quaternion& rotA,
                                const engine::Vector3& posB, const engine::Quaternion& rotB,
                                const engine::Matrix4& transform, const engine::Quaternion& transformRot);

    // These overwrite the stored value and sample nothing again.
    void SetGranularity(int granularity) { _granularity = granularity; }
    void SetName(std::string name) { m_Name = std::move(name); }

    /// The uniform Catmull-Rom curve (tension 0.5) from p0 to p1, per component in double precision.
    static engine::Vector3 CatmulRom(const engine::Vector3& t0, const engine::Vector3& p0, const engine::Vector3& p1,
                                     const engine::Vector3& t1, float f);

    engine::KitSplineOrientation Orientation() const override { return engine::KitSplineOrientation::ControlPoints; }
    int Granularity() const override { return _granularity; }
    int ControlPointCount() const override { return realControlPointCount; }
    int Count() const override { return realSegmentCount; }
    bool ShowControlPoints() const override { return m_ShowControlPoints; }
    void ShowControlPoints(bool show) override { m_ShowControlPoints = show; }
    bool ShowApproximation() const override { return m_ShowApproximation; }
    void ShowApproximation(bool show) override { m_ShowApproximation = show; }
    bool ShowOrientation() const override { return m_ShowOrientation; }
    void ShowOrientation(bool show) override { m_ShowOrientation = show; }
    bool ShowTangents() const override { return m_ShowTangents; }
    void ShowTangents(bool show) override { m_ShowTangents = show; }
    const std::string& name() const override { return m_Name; }
    bool IsStraightLine() const override { return m_IsStraightLine; }
    float Length() const override { return _Length; }

    engine::Vector3 GetControlPointPos(int cp) const override;
    engine::Quaternion GetControlPointRot(int cp) const override;
    engine::Vector3 GetFirstControlPointPos() const override { return GetControlPointPos(0); }
    engine::Quaternion GetFirstControlPointRot() const override { return GetControlPointRot(0); }
    engine::Vector3 GetLastControlPointPos() const override { return GetControlPointPos(realControlPointCount - 1); }
    engine::Quaternion GetLastControlPointRot() const override { return GetControlPointRot(realControlPointCount - 1); }

    engine::Vector3 InterpolateLocal(int cpId, float localF) const override;
    int TFToSegment(float tf, float& localF) const override;
    engine::Vector3 Interpolate(float tf) const override;
    engine::Vector3 InterpolateFast(float tf) const override;
    float DistanceToTF(float distance) const override;
    float TFToDistance(float tf) const override;
    engine::Vector3 GetTangentFast(float tf) const override;
    engine::Quaternion GetOrientationFast(float tf) const override;
    engine::Vector3 GetOrientationUpFast(float tf) const override;

    float GetNearestPointTFCatmulRom(const engine::Vector3& p) const override;
    engine::Vector3 GetNearestPointOnApproximation(const engine::Vector3& p, float& approxTf) const override;
    float GetNearestPointTFCatmulRom(const engine::Vector3& p, engine::Vector3& approximationPosition) const override;

    engine::Bounds GetBounds(const engine::Matrix4& transform) const override;
    void DrawGizmos(bool selected, const engine::Color& colSpline, int samples) const override;
    /// In green, with the default sample count.
    void DrawGizmos(bool selected) const;
    /// The curve from tfStart to tfEnd in `samples` steps, each point moved sideways and up by `offset`.
    void DrawSegmentGizmos(const engine::Color& colour, float tfStart, float tfEnd, const engine::Vector2& offset,
                           int samples) const;

    /// The sample tables, N + 1 entries each for N = segments x granularity.
    const std::vector<float>& GetApproximationDistances() const { return ApproximationDistances; }
    const std::vector<engine::Vector3>& GetApproximation() const { return Approximation; }
    const std::vector<engine::Vector3>& GetApproximationT() const { return ApproximationT; }
    const std::vector<engine::Vector3>& GetApproximationUp() const { return ApproximationUp; }
    const std::vector<engine::Quaternion>& GetApproximationRot() const { return ApproximationRot; }

private:
    void InitialiseWithControlPoints(const std::vector<engine::Vector3>& positions,
                                     const std::vector<engine::Quaternion>* rotations, int granularity);
    void InitialiseWithKitSpline(const engine::KitSpline& source, const engine::Matrix4& m, int granularity);
    void CreateApproximations(int granularity);
    engine::Vector3 GetTangent(float tf, const engine::Vector3& position) const;
    /// The sample interval that holds tf, with the fraction within it.
    int GetApproximationIndex(float tf, float& frag) const;

    int prevGhostCPCount = 0;  // 1 when a ghost point precedes the first control point
    int nextGhostCPCount = 0;  // 2 when two ghost points follow the last
    int realSegmentCount = 0;
    int totalControlPointCount = 0;
    int realControlPointCount = 0;
    std::vector<engine::Vector3> pos;  // ghosts and real control points, in curve order
    int _granularity = 1;
    std::vector<float> ApproximationDistances;
    std::vector<engine::Vector3> Approximation;
    std::vector<engine::Vector3> ApproximationT;
    std::vector<engine::Vector3> ApproximationUp;  // blended between the control points' ups, not normalised
    std::vector<engine::Quaternion> ApproximationRot;
    std::vector<engine::Vector3> ControlPointPos;
    std::vector<engine::Quaternion> ControlPointRot;
    bool m_ShowControlPoints = false;
    bool m_ShowApproximation = false;
    bool m_ShowOrientation = false;
    bool m_ShowTangents = false;
    std::string m_Name;
    bool m_IsStraightLine = false;
    float StepSize = 0;  // tf width of one sample interval
    float _Length = 0;
};

}  // namespace game
