#include "track/node/TrackNodePool.h"

#include <stdexcept>

namespace game {

DESCRIBE(TrackNodePool, engine::Component) {
    FIELD(trackTemplate);
    FIELD(approxTrackLength);
    FIELD(playCount);
}

TrackNode& TrackNodePool::Peek() const {
    if (available.empty() || available.back().Get() == nullptr) {
        throw std::out_of_range("TrackNodePool.Peek on a pool without idle nodes");
    }
    return *available.back().Get();
}

}  // namespace game
