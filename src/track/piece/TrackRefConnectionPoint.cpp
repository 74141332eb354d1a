#include "track/piece/TrackRefConnectionPoint.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "track/piece/TrackRefBase.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE(TrackRefConnectionPoint, engine::Component) {
    FIELD(connectionId);
    FIELD(direction);
    FIELD(alignmentSplineCP);
    FIELD(laneCPs);
    FIELD(other);
    FIELD(owner);
}

namespace {

TrackRefSpline* SplineOf(const engine::Ref<engine::KitSplineControlPoint>& point) {
    const engine::KitSplineControlPoint* cp = point.Get();
    return cp != nullptr ? dynamic_cast<TrackRefSpline*>(cp->GetSpline()) : nullptr;
}

float LaneGap(const TrackRefConnectionPoint& point, size_t lane) {
    const engine::KitSplineControlPoint* a = point.laneCPs[lane].Get();
    const engine::KitSplineControlPoint* b = point.laneCPs[lane - 1].Get();
    if (a == nullptr || b == nullptr) return NAN;
    const engine::Vector3 delta = a->GetTransform().GetPosition() - b->GetTransform().GetPosition();
    return std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
}

}  // namespace

TrackRefSpline* TrackRefConnectionPoint::GetAlignment() const {
    return SplineOf(alignmentSplineCP);
}

TrackRefSpline* TrackRefConnectionPoint::GetLane(int32_t index) const {
    if (index < 0 || index >= laneCount()) throw std::out_of_range("lane index outside the end's lanes");
    return SplineOf(laneCPs[static_cast<size_t>(index)]);
}

bool TrackRefConnectionPoint::AreConnectionsSymetrical(const TrackRefConnectionPoint& output,
                                                       const TrackRefConnectionPoint& input) {
    if (output.direction != TrackConnectionDirection::Output || input.direction != TrackConnectionDirection::Input) {
        return false;
    }
    if (output.laneCount() == 0 || output.laneCount() != input.laneCount()) return false;
    for (size_t lane = 1; lane < output.laneCPs.size(); ++lane) {
        // A missing control point gives NaN, which fails the comparison.
        if (!(std::abs(LaneGap(output, lane) - LaneGap(input, lane)) <= kLaneSpacingTolerance)) return false;
    }
    return true;
}

}  // namespace game
