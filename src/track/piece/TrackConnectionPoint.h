#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "track/piece/TrackConnectionDirection.h"

namespace game {

class TrackBase;
class TrackRefConnectionPoint;
class TrackRefSpline;

/// One end of a run-time piece, linked to the facing end of its neighbour; the link is kept on both sides.
class TrackConnectionPoint : public engine::Component {
    DESCRIBED(TrackConnectionPoint);

public:
    /// The piece that owns the point.
    engine::Ref<TrackBase> parentTrack;
    /// The linked point of the neighbouring piece.
    engine::Ref<TrackConnectionPoint> other;
    TrackConnectionDirection direction = TrackConnectionDirection::Input;

    /// Position in the piece's list of the same direction.
    int32_t connectionId() const { return m_ConnectionId; }
    bool HasConnection() const { return other.Get() != nullptr; }
    /// Links both sides; frees nothing first.
    void ConnectTo(TrackConnectionPoint& target);
    /// Unlinks both sides; harmless when unlinked.
    void Disconnect();

    void Setup(TrackBase& track, TrackConnectionDirection pointDirection, int32_t id);
    void SetConnectionId(int32_t id);
    /// Names the object "Input n" or "Output n".
    void UpdateName();

    /// The matching end of the parent piece's instance; needs a built instance.
    TrackRefConnectionPoint& GetRefConnectionPoint() const;
    int32_t laneCount() const;
    /// The alignment spline that starts or ends here.
    TrackRefSpline* GetAlignSplineSpline() const;
    /// The spline of lane `laneIndex` here; outside the lanes throws `std::out_of_range`.
    TrackRefSpline* GetLaneSpline(int32_t laneIndex) const;
    /// Moves the object onto the alignment control point of this end (an authoring aid).
    void UpdatePosition();

private:
    int32_t m_ConnectionId = 0;
};

}  // namespace game
