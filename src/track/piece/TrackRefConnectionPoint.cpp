/*
 * Joins one end of a track reference to an end of another, and leads from that end to the splines
 * running through it. A join is stored on both sides in `other` and repeated on the alignment and
 * lane control points; the output side does the unlinking for both. Lanes are matched by index, so
 * their order must agree across a join. TrackRefBase creates the ends, numbers them and starts its
 * spline searches here.
 */
#include "track/piece/TrackRefConnectionPoint.h"

#include <cmath>
#include <stdexcept>
#include <string>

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

// Null covers an empty reference, a control point without a spline, and a spline of another class,
// so callers need a single test.
TrackRefSpline* SplineOf(const engine::Ref<engine::KitSplineControlPoint>& point) {
    const engine::KitSplineControlPoint* cp = point.Get();
    return cp != nullptr ? dynamic_cast<TrackRefSpline*>(cp->GetSpline()) : nullptr;
}

// `lane` must be at least 1, as the distance is taken to the lane before it. An offset of (3, 0,
// 4) gives 5.
float LaneGap(const TrackRefConnectionPoint& point, size_t lane) {
    const engine::KitSplineControlPoint* a = point.laneCPs[lane].Get();
    const engine::KitSplineControlPoint* b = point.laneCPs[lane - 1].Get();
    if (a == nullptr || b == nullptr) return NAN;
    const engine::Vector3 delta = a->GetTransform().GetPosition() - b->GetTransform().GetPosition();
    return std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
}

}  // namespace

void TrackRefConnectionPoint::Setup(TrackRefBase& newOwner, TrackConnectionDirection dir, int32_t id) {
    owner = engine::Ref<TrackRefBase>(&newOwner);
    direction = dir;
    connectionId = id;
    UpdateName();
}

void TrackRefConnectionPoint::UpdateName() {
    GetSceneObject().SetName((direction == TrackConnectionDirection::Input ? "Input " : "Output ") +
                             std::to_string(connectionId));
}

// Both ends are freed first, so no former partner keeps pointing at either of them. `input` needs
// at least as many lanes as this end, because at() throws beyond its last one. Pairs with an empty
// control point are passed over.
void TrackRefConnectionPoint::ConnectTo(TrackRefConnectionPoint& input, engine::KitSplineSync sync,
                                        engine::KitSplineHeading heading) {
    if (HasConnection()) Disconnect();
    if (input.HasConnection()) input.Disconnect();
    other = engine::Ref<TrackRefConnectionPoint>(&input);
    input.other = engine::Ref<TrackRefConnectionPoint>(this);
    if (alignmentSplineCP.Get() != nullptr && input.alignmentSplineCP.Get() != nullptr) {
        alignmentSplineCP->ConnectTo(*input.alignmentSplineCP, sync, heading);
    }
    for (size_t lane = 0; lane < laneCPs.size(); ++lane) {
        engine::KitSplineControlPoint* from = laneCPs[lane].Get();
        engine::KitSplineControlPoint* to = input.laneCPs.at(lane).Get();
        if (from != nullptr && to != nullptr) from->ConnectTo(*to, sync, heading);
    }
}

void TrackRefConnectionPoint::Disconnect() {
    TrackRefConnectionPoint* partner = other.Get();
    if (partner == nullptr) {
        other = {};
        return;
    }
    // An input hands the work to its output partner, whose call clears both sides. Calling it on
    // either end therefore has the same result.
    if (direction == TrackConnectionDirection::Input) {
        partner->Disconnect();
        return;
    }
    if (engine::KitSplineControlPoint* cp = alignmentSplineCP.Get(); cp != nullptr && cp->GetConnection() != nullptr) {
        cp->Disconnect();
    }
    for (const auto& lane : laneCPs) {
        if (lane.Get() != nullptr && lane->GetConnection() != nullptr) lane->Disconnect();
    }
    partner->other = {};
    other = {};
}

// Gives the owner only when a restriction is asked for and that owner is an instance. Null means
// no limit, so on an authored reference the flag changes nothing.
const TrackRefBase* TrackRefConnectionPoint::RestrictToOwnerArgument(bool restrictToThisTrack) const {
    const TrackRefBase* piece = owner.Get();
    if (!restrictToThisTrack || piece == nullptr) return nullptr;
    return piece->trackRefType() == TrackRefBase::TrackRefType::Instance ? piece : nullptr;
}

void TrackRefConnectionPoint::FindConnectedAlignmentSplines(std::vector<TrackRefSpline*>& found,
                                                            bool restrictToThisTrack) const {
    if (TrackRefSpline* spline = GetAlignment()) {
        spline->FindAllConnectedSplines(found, RestrictToOwnerArgument(restrictToThisTrack));
    }
}

void TrackRefConnectionPoint::FindConnectedLaneSplines(std::vector<TrackRefSpline*>& found,
                                                       bool restrictToThisTrack) const {
    const TrackRefBase* restrictTo = RestrictToOwnerArgument(restrictToThisTrack);
    for (const auto& lane : laneCPs) {
        if (TrackRefSpline* spline = SplineOf(lane)) spline->FindAllConnectedSplines(found, restrictTo);
    }
}

// Inputs take the curve's orientation at its start (0) and outputs at its end (1). This relies on
// input control points being first on their spline and output ones last, as FindConnectionId also
// assumes.
void TrackRefConnectionPoint::OrientEndCPsToCurve() {
    const float tf = direction == TrackConnectionDirection::Input ? 0.0f : 1.0f;
    const auto orient = [tf](engine::KitSplineControlPoint* cp) {
        if (cp == nullptr || cp->GetSpline() == nullptr) return;
        cp->GetTransform().SetRotation(cp->GetSpline()->GetOrientationFast(tf));
    };
    orient(alignmentSplineCP.Get());
    for (const auto& lane : laneCPs) orient(lane.Get());
}

TrackRefSpline* TrackRefConnectionPoint::GetAlignment() const {
    return SplineOf(alignmentSplineCP);
}

// A bad index throws, but a valid one can still return null when that lane's control point is
// empty.
TrackRefSpline* TrackRefConnectionPoint::GetLane(int32_t index) const {
    if (index < 0 || index >= laneCount()) throw std::out_of_range("lane index outside the end's lanes");
    return SplineOf(laneCPs[static_cast<size_t>(index)]);
}

// Compares gaps between neighbouring lanes, not positions, so the ends may lie anywhere. Lanes at
// x 0, 3, 6 match lanes at 10, 13, 16, since both have gaps of 3 and 3. Ends with one lane each
// match on count alone; ends without lanes never match.
bool TrackRefConnectionPoint::AreConnectionsSymetrical(const TrackRefConnectionPoint& output,
                                                       const TrackRefConnectionPoint& input) {
    if (output.direction != TrackConnectionDirection::Output || input.direction != TrackConnectionDirection::Input) {
        return false;
    }
    if (output.laneCount() == 0 || output.laneCount() != input.laneCount()) return false;
    for (size_t lane = 1; lane < output.laneCPs.size(); ++lane) {
        // A missing control point gives NaN, which fails the comparison.
        if (!Approximately(LaneGap(output, lane), LaneGap(input, lane), kLaneSpacingTolerance)) return false;
    }
    return true;
}

}  // namespace game
