#pragma once

namespace game {

class TrackBase;
class TrackNode;

/// What track objects and the run flow ask of whatever lays the track.
class ITrackController {
public:
    virtual ~ITrackController() = default;

    virtual TrackNode* currentNode() const = 0;
    virtual void SetCurrentNode(TrackNode* node) = 0;
    /// Every active node's lane items give back their views.
    virtual void ResetLaneItems() = 0;
    virtual TrackNode* FindActiveNodeWithTrack(const TrackBase& trackInstance) const = 0;
};

}  // namespace game
