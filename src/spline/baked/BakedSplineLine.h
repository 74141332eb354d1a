#pragma once
#include <array>
#include <string>
#include <string_view>

#include "spline/baked/IBakedSpline.h"

namespace game {

/// A baked spline that is a straight segment: two points and one rotation, every read in closed form. The
/// rotation is the source's first one, so it may differ from a look along the line.
class BakedSplineLine final : public IBakedSpline {
public:
    BakedSplineLine(std::string name, const engine::Vector3& pos0, const engine::Vector3& pos1,
                    const engine::Quaternion& rot);

    /// Takes a new name and ends, as if made with them; the gizmo switches stay.
    void Place(std::string_view name, const engine::Vector3& pos0, const engine::Vector3& pos1,
               const engine::Quaternion& rot);
    /// Overwrites the stored length and nothing else.
    void SetLength(float length) { m_Length = length; }

    engine::KitSplineOrientation Orientation() const override { return engine::KitSplineOrientation::ControlPoints; }
    int Granularity() const override { return 1; }
    int ControlPointCount() const override { return 2; }
    int Count() const override { return 1; }
    bool ShowControlPoints() const override { return m_ShowControlPoints; }
    void ShowControlPoints(bool show) override { m_ShowControlPoints = show; }
    bool ShowApproximation() const override { return m_ShowApproximation; }
    void ShowApproximation(bool show) override { m_ShowApproximation = show; }
    bool ShowOrientation() const override { return m_ShowOrientation; }
    void ShowOrientation(bool show) override { m_ShowOrientation = show; }
    bool ShowTangents() const override { return m_ShowTangents; }
    void ShowTangents(bool show) override { m_ShowTangents = show; }
    const std::string& name() const override { return m_Name; }
    bool IsStraightLine() const override { return true; }
    float Length() const override { return m_Length; }

    engine::Vector3 GetControlPointPos(int cp) const override { return pos.at(static_cast<size_t>(cp)); }
    engine::Quaternion GetControlPointRot(int /*cp*/) const override { return rot; }
    engine::Vector3 GetFirstControlPointPos() const override { return pos[0]; }
    engine::Quaternion GetFirstControlPointRot() const override { return rot; }
    engine::Vector3 GetLastControlPointPos() const override { return pos[1]; }
    engine::Quaternion GetLastControlPointRot() const override { return rot; }

    engine::Vector3 InterpolateLocal(int cpId, float localF) const override;
    int TFToSegment(float tf, float& localF) const override;
    engine::Vector3 Interpolate(float tf) const override;
    engine::Vector3 InterpolateFast(float tf) const override { return Interpolate(tf); }
    float DistanceToTF(float distance) const override;
    float TFToDistance(float tf) const override;
    engine::Vector3 GetTangentFast(float /*tf*/) const override { return tangent; }
    engine::Quaternion GetOrientationFast(float /*tf*/) const override { return rot; }
    engine::Vector3 GetOrientationUpFast(float /*tf*/) const override { return up; }

    float GetNearestPointTFCatmulRom(const engine::Vector3& p) const override;
    engine::Vector3 GetNearestPointOnApproximation(const engine::Vector3& p, float& approxTf) const override;
    float GetNearestPointTFCatmulRom(const engine::Vector3& p, engine::Vector3& approximationPosition) const override;

    engine::Bounds GetBounds(const engine::Matrix4& transform) const override;
    void DrawGizmos(bool selected, const engine::Color& colSpline, int samples) const override;

private:
    std::array<engine::Vector3, 2> pos;
    engine::Quaternion rot;
    engine::Vector3 tangent;  // unit, start to end; zero when the points coincide
    engine::Vector3 up;
    bool m_ShowControlPoints = false;
    bool m_ShowApproximation = false;
    bool m_ShowOrientation = false;
    bool m_ShowTangents = false;
    std::string m_Name;
    float m_Length = 0;
};

}  // namespace game
