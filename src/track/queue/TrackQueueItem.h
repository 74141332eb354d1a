#pragma once
#include <string>

#include "spline/resources/ResourceManContext.h"

namespace game {

/// One queued piece: which node pool, in which theme context, at what speed, with which layers.
class TrackQueueItem {
public:
    /// Back to a fresh item: unstamped speed and length, no piece, context or layers.
    void Clear() { *this = TrackQueueItem(); }

    /// Template path of the piece; also names its node pool.
    std::string trackTemplatePath;
    const ResourceMan::Context* themeContext = nullptr;
    /// Run speed; -1 until stamped when the item leaves the queue.
    float speed = -1;
    /// Metres; -1 until known.
    float approxLength = -1;
    /// Layer resource paths; empty when the piece gets no layer of that kind.
    std::string baseMesh;
    std::string decoration;
    std::string boostLayer;
    std::string laneitem;
};

}  // namespace game
