#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/KitSplineConnection.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "track/piece/TrackConnectionDirection.h"

namespace game {

class TrackRefBase;
class TrackRefSpline;

/// One end of a piece's reference geometry: the alignment control point and the lane control points there.
class TrackRefConnectionPoint : public engine::Component {
    DESCRIBED(TrackRefConnectionPoint);

public:
    /// Lanes of neighbouring pieces must lie this far apart at both ends, within this much.
    static constexpr float kLaneSpacingTolerance = 0.005f;

    /// Position in the reference's list of the same direction.
    int32_t connectionId = 0;
    TrackConnectionDirection direction = TrackConnectionDirection::Input;
    /// The alignment spline's control point at this end.
    engine::Ref<engine::KitSplineControlPoint> alignmentSplineCP;
    /// The lane splines' control points at this end, in lane order.
    std::vector<engine::Ref<engine::KitSplineControlPoint>> laneCPs;
    /// The linked point of the neighbouring reference.
    engine::Ref<TrackRefConnectionPoint> other;
    /// The reference this end belongs to.
    engine::Ref<TrackRefBase> owner;

    /// Sets the owner, direction and id, and names the object after them.
    void Setup(TrackRefBase& owner, TrackConnectionDirection dir, int32_t id);
    /// "Input 0", "Output 1"...
    void UpdateName();
    bool HasConnection() const { return other.Get() != nullptr; }

    /// Joins this output to `input` of another reference, end point by end point; frees both first. The input
    /// needs at least this output's lanes.
    void ConnectTo(TrackRefConnectionPoint& input, engine::KitSplineSync sync, engine::KitSplineHeading heading);
    /// Undoes the join from either side; the output's control points hold the joints.
    void Disconnect();

    /// The owner when `restrictToThisTrack` and the owner is an instance; otherwise null, meaning unrestricted.
    const TrackRefBase* RestrictToOwnerArgument(bool restrictToThisTrack) const;
    /// The alignment spline and every spline joined to it, each once.
    void FindConnectedAlignmentSplines(std::vector<TrackRefSpline*>& found, bool restrictToThisTrack) const;
    /// The same for each lane, lane 0 first.
    void FindConnectedLaneSplines(std::vector<TrackRefSpline*>& found, bool restrictToThisTrack) const;
    /// Authoring: turns the end control points to their splines' orientation at this end.
    void OrientEndCPsToCurve();

    static bool Approximately(float a, float b, float margin) { return std::abs(a - b) < margin; }

    /// Number of lane control points.
    int32_t laneCount() const { return static_cast<int32_t>(laneCPs.size()); }
    /// The alignment spline at this end, or null.
    TrackRefSpline* GetAlignment() const;
    /// The spline of lane `index`; an index outside the lanes throws `std::out_of_range`.
    TrackRefSpline* GetLane(int32_t index) const;

    /// An output and an input with the same non-zero lane count whose neighbouring lanes lie equally far apart.
    static bool AreConnectionsSymetrical(const TrackRefConnectionPoint& output, const TrackRefConnectionPoint& input);
};

}  // namespace game
