/*
 * Carries a position along a chain of joined lane splines. Geometry is read from the baked copy
 * held for the current lane, which is replaced when the lane changes. The join at a lane's last
 * control point supplies the next lane and the tf at which it is entered; advancing, following a
 * point and looking ahead all rely on that pair.
 */
#include "track/piece/TrackLane.h"

#include <glm/glm.hpp>
#include <stdexcept>

#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/IBakedSpline.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefBase.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

namespace {

const IBakedSpline& Need(const std::shared_ptr<IBakedSpline>& baked) {
    if (!baked) throw std::logic_error("TrackLane: the lane belongs to no built track piece");
    return *baked;
}

void RefreshIfNeeded(engine::KitSpline& spline) {
    if (!spline.IsInitialized()) spline.RefreshImmediately();
}

}  // namespace

std::shared_ptr<IBakedSpline> TrackLane::BakedOf(TrackRefSpline* spline) {
    return spline != nullptr ? spline->GetCachedFromTrack() : nullptr;
}

void TrackLane::lane(TrackRefSpline* newLane) {
    if (newLane == m_Lane) return;
    m_Lane = newLane;
    m_LaneBaked = BakedOf(newLane);
}

void TrackLane::GetConnectedLane() {
    if (m_Lane == nullptr || m_Lane->GetControlPointCount() == 0) return;
    const engine::KitSplineControlPoint* last = m_Lane->GetLastControlPoint();
    const engine::KitSplineConnection* joint = last->FindConnection();
    engine::KitSplineControlPoint* across = joint != nullptr ? joint->GetCounterpart(*last) : nullptr;
    // With no join found, nextLane and its starting tf keep their previous values.
    if (across == nullptr) return;
    nextLane = dynamic_cast<TrackRefSpline*>(across->GetSpline());
    nextLaneStartingPosition = across->GetTF();
}

void TrackLane::AdvancePosition(float distance) {
    float along = Need(m_LaneBaked).TFToDistance(lanePosition);
    // Each pass uses up the rest of one lane. On a lane of length 10, standing at 8 with distance
    // 5, 2 units are spent here and 3 carry over to the next lane, counted from its entry tf.
    while (m_LaneBaked->Length() < along + distance) {
        if (nextLane == nullptr) GetConnectedLane();
        if (nextLane == nullptr) {
            lanePosition = 1;
            return;
        }
        distance -= m_LaneBaked->Length() - along;
        lane(nextLane);
        lanePosition = nextLaneStartingPosition;
        // Cleared so that the next pass looks up the join of the lane just entered.
        nextLane = nullptr;
        along = Need(m_LaneBaked).TFToDistance(lanePosition);
    }
    lanePosition = m_LaneBaked->DistanceToTF(along + distance);
}

float TrackLane::FindClosestLanePosition(const engine::Vector3& position) {
    const IBakedSpline& current = Need(m_LaneBaked);
    const float tf = current.GetNearestPointTFCatmulRom(position);
    // The next lane competes only once this one is at its end, or when it is entered at its very
    // start.
    if (nextLane == nullptr || (tf < 1 && nextLaneStartingPosition > 0)) return tf;
    RefreshIfNeeded(*nextLane);
    const std::shared_ptr<IBakedSpline> next = BakedOf(nextLane);
    const float tf2 = Need(next).GetNearestPointTFCatmulRom(position);
    const engine::Vector3 toCurrent = current.InterpolateFast(tf) - position;
    const engine::Vector3 toNext = next->InterpolateFast(tf2) - position;
    // Squared distances suffice for comparing. A tie goes to the next lane, whose tf of 0.25 is
    // returned as 1.25.
    return glm::dot(toCurrent, toCurrent) < glm::dot(toNext, toNext) ? tf : tf2 + 1;
}

void TrackLane::UpdateClosestPosition(const engine::Vector3& position) {
    if (m_Lane == nullptr || !m_Lane->IsInitialized()) return;
    // After a switch onto a lane without a further join, nextLane still names that same lane, so
    // equality also calls for a lookup.
    if (nextLane == nullptr || nextLane == m_Lane) GetConnectedLane();
    lanePosition = FindClosestLanePosition(position);
    if (lanePosition > 1) {
        lane(nextLane);
        lanePosition = lanePosition - 1 + nextLaneStartingPosition;
        GetConnectedLane();
    }
}

engine::Vector3 TrackLane::GetPosition(float lookAhead) {
    RefreshIfNeeded(*m_Lane);
    const IBakedSpline& current = Need(m_LaneBaked);
    const float ahead = lanePosition + lookAhead / current.Length();
    if (ahead <= 1) return current.InterpolateFast(ahead);
    if (nextLane == nullptr) GetConnectedLane();
    if (nextLane == nullptr) return current.InterpolateFast(1);
    const std::shared_ptr<IBakedSpline> next = BakedOf(nextLane);
    // The overshoot is turned back into length and rescaled to the next lane. With lengths 10 and
    // 20, position 0.8 and lookAhead 4, ahead is 1.2, so 2 units remain, or 0.1 tf past the entry.
    // Only one join is crossed.
    return Need(next).InterpolateFast(nextLaneStartingPosition + (ahead - 1) * current.Length() / next->Length());
}

engine::Vector3 TrackLane::GetTangent() const {
    return m_LaneBaked ? m_LaneBaked->GetTangentFast(lanePosition) : engine::Vector3(0);
}

engine::Quaternion TrackLane::GetOrientation() const {
    return m_LaneBaked ? m_LaneBaked->GetOrientationFast(lanePosition) : engine::Quaternion(1, 0, 0, 0);
}

TrackBase* TrackLane::GetTrack() const {
    TrackRefBase* reference = m_Lane != nullptr ? m_Lane->owner.Get() : nullptr;
    return reference != nullptr ? reference->owner.Get() : nullptr;
}

TrackNode* TrackLane::GetTrackNode() const {
    TrackBase* piece = GetTrack();
    return piece != nullptr ? piece->parentNode.Get() : nullptr;
}

}  // namespace game
