/*
 * Keeps the two-sided link between facing piece ends and answers lane and alignment queries from
 * the piece's built instance. The direction and id given to Setup select the matching end of that
 * instance, so both must be in place before such a query. The same pair forms the object's name.
 */
#include "track/piece/TrackConnectionPoint.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefBase.h"
#include "track/piece/TrackRefConnectionPoint.h"

namespace game {

DESCRIBE(TrackConnectionPoint, engine::Component) {
    FIELD(parentTrack);
    FIELD(m_ConnectionId);
    FIELD(other);
    FIELD(direction);
}

// A former partner of either end would go on pointing at it, so callers unlink both ends first.
void TrackConnectionPoint::ConnectTo(TrackConnectionPoint& target) {
    other = engine::Ref<TrackConnectionPoint>(&target);
    target.other = engine::Ref<TrackConnectionPoint>(this);
}

void TrackConnectionPoint::Disconnect() {
    // The partner is reachable only through other, so its back link goes before other is cleared.
    if (TrackConnectionPoint* partner = other.Get()) partner->other = {};
    other = {};
}

void TrackConnectionPoint::Setup(TrackBase& track, TrackConnectionDirection pointDirection, int32_t id) {
    parentTrack = engine::Ref<TrackBase>(&track);
    direction = pointDirection;
    // Comes last because the name built here reads direction; id 2 on an input gives "Input 2".
    SetConnectionId(id);
}

void TrackConnectionPoint::SetConnectionId(int32_t id) {
    m_ConnectionId = id;
    UpdateName();
}

void TrackConnectionPoint::UpdateName() {
    GetSceneObject().SetName((direction == TrackConnectionDirection::Input ? "Input " : "Output ") +
                             std::to_string(m_ConnectionId));
}

TrackRefConnectionPoint& TrackConnectionPoint::GetRefConnectionPoint() const {
    return parentTrack->instance()->GetConnection(direction, m_ConnectionId);
}

int32_t TrackConnectionPoint::laneCount() const {
    return GetRefConnectionPoint().laneCount();
}

TrackRefSpline* TrackConnectionPoint::GetAlignSplineSpline() const {
    return GetRefConnectionPoint().GetAlignment();
}

TrackRefSpline* TrackConnectionPoint::GetLaneSpline(int32_t laneIndex) const {
    return GetRefConnectionPoint().GetLane(laneIndex);
}

void TrackConnectionPoint::UpdatePosition() {
    const TrackRefConnectionPoint& point = GetRefConnectionPoint();
    // Without an alignment control point the object stays where it is.
    if (point.alignmentSplineCP.Get() == nullptr) return;
    GetTransform().SetPosition(point.alignmentSplineCP->GetTransform().GetPosition());
}

}  // namespace game
