#pragma once
#include <string_view>

#include "engine/scene/Ref.h"
#include "track/piece/TrackBase.h"

namespace game {

class DynamicTrackRef;
class DynamicTrackSpline;

/// A piece whose instance is bent along its own path spline: every reference spline runs the whole path at its
/// authored sideways and vertical offset, so one straight reference serves pieces of any length and shape.
class DynamicTrack : public TrackBase {
    DESCRIBED(DynamicTrack);

public:
    /// Metres between the two guide curves the gizmos draw.
    static constexpr float maxTrackWidth = 36.0f;

    /// The path; a child at the piece's origin.
    engine::Ref<DynamicTrackSpline> dynamicPath;
    /// Authored; the game does not read them.
    float staticAlignDistanceIn = 30;
    float staticAlignDistanceOut = 30;
    bool alwaysShowMaxWidthSplines = false;

    /// A new object "Dynamic Track" with a default path and one input and one output.
    static DynamicTrack& Create();

    DynamicTrackRef* dynReference() const;
    DynamicTrackRef* dynInstance() const;
    /// The path's length, 0 without a path.
    float GetPathLength() const;

    void Initialize() override;
    void CaptureSplineLocalCache() override;
    void SetSplineAutoRefresh(bool autoRefresh) override;
    /// The path itself by its name, else the instance's splines.
    engine::KitSpline* FindSpline(std::string_view name) const override;
    TrackBase* GetNextTrack() const;
    TrackBase* GetPrevTrack() const;
    void DisconnectOutput() { TrackBase::DisconnectOutput(0); }
    void DisconnectOutput(int32_t outputId) override { TrackBase::DisconnectOutput(outputId); }
    void DisconnectInput() { TrackBase::DisconnectInput(0); }
    /// The path's first control point for Input, its last for Output; `connId` plays no part.
    void GetConnectionPosRot(TrackConnectionDirection direction, int32_t connId, engine::Vector3& position,
                             engine::Quaternion& rotation) const override;
    /// A copy of the reference with every alignment and lane spline laid along the path.
    TrackRefBase* BuildPassInstance() override;
    void SetInstance(TrackRefBase* newInstance) override;
    void DrawGizmos(bool selected) override;
};

}  // namespace game
