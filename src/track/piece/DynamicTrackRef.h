#pragma once
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/MathTypes.h"
#include "track/piece/TrackRefBase.h"

namespace game {

/// The reference of a stretchable piece: authored straight along +z, input at the smallest z. Only the sideways
/// and vertical offsets of its splines' starts carry over to the piece's instance.
class DynamicTrackRef : public TrackRefBase {
    DESCRIBED(DynamicTrackRef);

public:
    /// A new reference "DynamicTrackRef n" with one input and one output (authoring).
    static DynamicTrackRef& Create();

    TrackBase* CreateTrackPiece() override;
    /// Accepts dynamic and static references.
    bool CanConnectToType(const TrackRefBase* other) const;
    bool CanConnectToType(const TrackRefBase& other) const override { return CanConnectToType(&other); }
    /// The base checks, and an alignment spline of more than two control points.
    bool ValidateSetupForReference(bool logErrors) override;

    /// The spline of input 0's alignment control point; layers on this reference default to it.
    TrackRefSpline* alignmentSpline() const;
    float boundsMinZ() const;
    float boundsMaxZ() const;
    float boundsLengthZ() const { return boundsMaxZ() - boundsMinZ(); }
    int32_t laneCount() const;
    TrackRefSpline* GetLane(int32_t index) const;
    /// The first lane of input 0 on `spline`, or -1.
    int32_t FindLaneId(const TrackRefSpline* spline) const;

    /// Gizmo wire boxes of a bounds, through the piece's transform and `t`, or in world space.
    void DrawBoundsLocal(const engine::Matrix4& t, const engine::Bounds& b) const;
    static void DrawBoundsWorld(const engine::Bounds& b);
};

}  // namespace game
