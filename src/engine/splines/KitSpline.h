#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {

class KitSplineControlPoint;

/// How a segment runs between its two control points.
enum class KitSplineInterpolation : uint8_t { Linear, CatmullRom };
/// Where the samples' up vectors come from: the initial up (None, Tangent), or the control points' own up axes
/// blended along each segment (ControlPoints).
enum class KitSplineOrientation : uint8_t { None, Tangent, ControlPoints };
/// The up vector of the None and Tangent orientations.
enum class KitSplineInitialUp : uint8_t { SplineUp, WorldUp };
/// Turning of the up vector about the tangent: none, per segment, or over the whole spline.
enum class KitSplineSwirl : uint8_t { None, Segment, Spline };

/// A curve through control points, which are the child objects of its object in child order. Each segment (from
/// one control point to the next) takes an equal share of tf, from 0 at the first control point to 1 at the last,
/// and is sampled `granularity` times; distances run along the sampled polyline. Catmull-Rom with the end points
/// doubled, unless a connection at an end carries the curve on into the next spline.
///
/// Reads bring the samples up to date first: they sample a spline that has none yet, and, with automatic refresh
/// on, one whose control points have moved or changed. With it off a move resamples nothing, so samples that were
/// written by hand stay. Subclasses add what the game needs; OnStarted samples a spline that has no samples yet.
class KitSpline : public Component {
    DESCRIBED(KitSpline);

public:
    static constexpr int kDefaultGranularity = 20;

    // Control points.
    size_t GetControlPointCount() const;
    KitSplineControlPoint* GetControlPoint(size_t index) const;
    std::span<KitSplineControlPoint* const> GetControlPoints() const;
    KitSplineControlPoint* GetFirstControlPoint() const;
    KitSplineControlPoint* GetLastControlPoint() const;
    /// A new control point after `after` (null: at the end): halfway along the next segment, or one step beyond the
    /// end.
    KitSplineControlPoint& AddControlPoint(KitSplineControlPoint* after = nullptr, bool refresh = true);
    /// Removes the control point and destroys its object at once.
    void DeleteControlPoint(KitSplineControlPoint& point, bool refresh = true);
    /// Removes every control point.
    void Clear();

    // Segments: every control point but the last of an open spline.
    size_t GetSegmentCount() const;
    KitSplineControlPoint* GetSegment(size_t index) const;

    // Settings.
    int GetGranularity() const { return m_Granularity; }
    /// Samples per segment, at least 1.
    void SetGranularity(int granularity);
    KitSplineInterpolation GetInterpolation() const { return m_Interpolation; }
    void SetInterpolation(KitSplineInterpolation interpolation);
    bool IsClosed() const { return m_Closed; }
    /// A closed spline has a segment from the last control point back to the first.
    void SetClosed(bool closed);
    KitSplineOrientation GetOrientation() const { return m_Orientation; }
    void SetOrientation(KitSplineOrientation orientation);
    KitSplineInitialUp GetInitialUp() const { return m_InitialUp; }
    void SetInitialUp(KitSplineInitialUp up);
    KitSplineSwirl GetSwirl() const { return m_Swirl; }
    void SetSwirl(KitSplineSwirl swirl);
    /// Whole turns of the swirl.
    float GetSwirlTurns() const { return m_SwirlTurns; }
    void SetSwirlTurns(float turns);
    /// Whether the end points' tangents are made from the curve; authored, and always so here.
    bool GetAutoEndTangents() const { return m_AutoEndTangents; }
    void SetAutoEndTangents(bool automatic) { m_AutoEndTangents = automatic; }
    /// Whether refreshing turns each control point along the curve; authored, sampling does not read it.
    bool GetSetControlPointRotation() const { return m_SetControlPointRotation; }
    void SetSetControlPointRotation(bool set) { m_SetControlPointRotation = set; }
    /// Values that tools attach to each control point; authored, sampling does not read it.
    int GetUserValueSize() const { return m_UserValueSize; }
    void SetUserValueSize(int size) { m_UserValueSize = std::max(size, 0); }
    bool GetAutoRefresh() const { return m_AutoRefresh; }
    void SetAutoRefresh(bool autoRefresh) { m_AutoRefresh = autoRefresh; }
    /// Finer automatic refresh switches that tools set; this kit always refreshes length and orientation together.
    bool GetAutoRefreshLength() const { return m_AutoRefreshLength; }
    void SetAutoRefreshLength(bool autoRefresh) { m_AutoRefreshLength = autoRefresh; }
    bool GetAutoRefreshOrientation() const { return m_AutoRefreshOrientation; }
    void SetAutoRefreshOrientation(bool autoRefresh) { m_AutoRefreshOrientation = autoRefresh; }
    /// With it, switching the spline off keeps its samples; without it, they are dropped and made again on use.
    bool GetKeepDataWhenDisabled() const { return m_KeepDataWhenDisabled; }
    void SetKeepDataWhenDisabled(bool keep) { m_KeepDataWhenDisabled = keep; }

    // Editor display; nothing at run time reads these.
    bool GetShowCurveOnlyWhenSelected() const { return m_ShowCurveOnlyWhenSelected; }
    void SetShowCurveOnlyWhenSelected(bool onlySelected) { m_ShowCurveOnlyWhenSelected = onlySelected; }
    bool GetShowControlPoints() const { return m_ShowControlPoints; }
    void SetShowControlPoints(bool show) { m_ShowControlPoints = show; }
    bool GetShowConnections() const { return m_ShowConnections; }
    void SetShowConnections(bool show) { m_ShowConnections = show; }
    bool GetShowApproximation() const { return m_ShowApproximation; }
    void SetShowApproximation(bool show) { m_ShowApproximation = show; }
    bool GetShowGizmos() const { return m_ShowGizmos; }
    void SetShowGizmos(bool show) { m_ShowGizmos = show; }
    bool GetShowOrientation() const { return m_ShowOrientation; }
    void SetShowOrientation(bool show) { m_ShowOrientation = show; }
    bool GetShowTangents() const { return m_ShowTangents; }
    void SetShowTangents(bool show) { m_ShowTangents = show; }

    // Refreshing.
    bool IsInitialized() const { return m_Initialized; }
    /// Resamples at the end of this frame.
    void Refresh() { m_RefreshPending = true; }
    /// Resamples now.
    void RefreshImmediately();
    /// After every sampling.
    Event<KitSpline*> OnRefreshed;

    // The curve. tf is clamped to [0, 1], distances to [0, length].
    float GetLength() const;
    float DistanceToTF(float distance) const;
    float TFToDistance(float tf) const;
    /// The segment that holds tf, with the fraction within it; -1 without segments.
    int TFToSegment(float tf, float& localF) const;
    float SegmentToTF(int segment, float localF) const;
    /// The exact curve.
    glm::vec3 Interpolate(float tf) const;
    glm::vec3 GetTangent(float tf) const;
    /// From the samples.
    glm::vec3 InterpolateFast(float tf) const;
    glm::vec3 GetTangentFast(float tf) const;
    glm::vec3 GetOrientationUpFast(float tf) const;
    /// Forward along the tangent, up as close to the samples' up as it can be.
    glm::quat GetOrientationFast(float tf) const;
    /// The tf of the sample polyline's point nearest to `point`, and that point.
    float GetNearestPointTF(const glm::vec3& point) const;
    float GetNearestPointTF(const glm::vec3& point, glm::vec3& nearest) const;

    /// Where the curve comes from before the first control point across a connection that carries it on, or none.
    std::optional<glm::vec3> GetPointBeforeStart() const;
    /// The two points after the last control point across such a connection, or none.
    std::optional<std::pair<glm::vec3, glm::vec3>> GetPointsAfterEnd() const;

    void OnStarted() override;
    void OnFrameEnd() override;
    void OnDisabled() override;

private:
    friend class KitSplineControlPoint;

    /// The whole sample arrays, N + 1 entries for N = segments x granularity; segment i owns [i g, i g + g].
    struct Samples {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> ups;
        std::vector<glm::vec3> tangents;
        std::vector<float> distances;
    };
    /// The four points that shape one segment.
    struct SegmentPoints {
        glm::vec3 before, start, end, after;
    };

    /// Brings the control point list and the samples up to date, as the class comment says.
    void Update() const;
    bool ListChanged() const;
    void RebuildList() const;
    bool ControlPointsMoved() const;
    void Sample() const;
    void ClearSamples();
    void PushSyncedPoses() const;

    /// The curve at tf and the segment count as last sampled, without bringing anything up to date.
    glm::vec3 CurveAt(float tf) const;
    int SegmentAt(float tf, float& localF) const;
    SegmentPoints PointsOf(int segment) const;
    glm::vec3 Evaluate(int segment, float localF) const;
    glm::vec3 TangentAt(float tf, const glm::vec3& position) const;
    glm::vec3 UpAt(size_t sample) const;
    /// The sample interval that holds tf, with the fraction within it.
    size_t SampleIndex(float tf, float& fraction) const;

    int m_Granularity = kDefaultGranularity;
    KitSplineInterpolation m_Interpolation = KitSplineInterpolation::CatmullRom;
    bool m_Closed = false;
    bool m_AutoEndTangents = true;
    KitSplineOrientation m_Orientation = KitSplineOrientation::Tangent;
    bool m_SetControlPointRotation = false;
    KitSplineInitialUp m_InitialUp = KitSplineInitialUp::SplineUp;
    KitSplineSwirl m_Swirl = KitSplineSwirl::None;
    float m_SwirlTurns = 0;
    int m_UserValueSize = 0;
    bool m_AutoRefresh = true;
    bool m_AutoRefreshLength = true;
    bool m_AutoRefreshOrientation = true;
    bool m_KeepDataWhenDisabled = false;
    bool m_ShowCurveOnlyWhenSelected = false;
    bool m_ShowControlPoints = true;
    bool m_ShowConnections = true;
    bool m_ShowApproximation = false;
    bool m_ShowGizmos = true;
    bool m_ShowOrientation = false;
    bool m_ShowTangents = false;

    // Run state, rebuilt on demand; reads may bring it up to date.
    mutable std::vector<KitSplineControlPoint*> m_ControlPoints;
    mutable std::vector<Ref<KitSplineControlPoint>> m_PointRefs;  // the same, to notice one destroyed behind our back
    mutable size_t m_SegmentCount = 0;
    mutable Samples m_Samples;
    mutable std::vector<glm::vec3> m_Positions;  // of the control points at the last sampling
    mutable std::vector<glm::quat> m_Rotations;
    mutable std::vector<uint32_t> m_Versions;  // of their transforms then
    mutable std::optional<glm::vec3> m_Before;
    mutable std::optional<std::pair<glm::vec3, glm::vec3>> m_After;
    mutable bool m_Initialized = false;
    mutable bool m_SettingsChanged = false;
    bool m_RefreshPending = false;
};

}  // namespace engine
