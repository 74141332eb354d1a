#pragma once
#include <memory>

#include "engine/math/MathTypes.h"

namespace game {

class IBakedSpline;
class TrackBase;
class TrackNode;
class TrackRefSpline;

/// Follows a position along one lane spline and on across the join to the next piece's lane.
class TrackLane {
public:
    /// tf on the current lane.
    float lanePosition = 0;
    float laneStartingPosition = 0;
    /// The lane that the current lane's end joins, once found.
    TrackRefSpline* nextLane = nullptr;
    /// tf on the next lane where the current lane's end joins it.
    float nextLaneStartingPosition = 0;

    TrackRefSpline* lane() const { return m_Lane; }
    /// Switching lanes caches the baked copy of the new one from the piece that owns it.
    void lane(TrackRefSpline* newLane);
    const std::shared_ptr<IBakedSpline>& laneBaked() const { return m_LaneBaked; }

    /// Finds the lane joined to the current lane's last control point, if any.
    void GetConnectedLane();
    /// Moves `distance` along, across joins; stops at tf 1 where the lanes end.
    void AdvancePosition(float distance);
    /// Follows `position`, switching to the next lane once past the current one.
    void UpdateClosestPosition(const engine::Vector3& position);
    /// tf of the nearest point; above 1 when it lies on the next lane (1 + its tf there).
    float FindClosestLanePosition(const engine::Vector3& position);
    /// The point `lookAhead` metres ahead, on the next lane when past the end.
    engine::Vector3 GetPosition(float lookAhead);
    engine::Vector3 GetTangent() const;
    engine::Quaternion GetOrientation() const;
    TrackBase* GetTrack() const;
    TrackNode* GetTrackNode() const;

private:
    static std::shared_ptr<IBakedSpline> BakedOf(TrackRefSpline* spline);

    TrackRefSpline* m_Lane = nullptr;
    std::shared_ptr<IBakedSpline> m_LaneBaked;
};

}  // namespace game
