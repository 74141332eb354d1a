#pragma once
#include <string>

#include "spline/resources/ResourceManContext.h"

namespace game {

/// One piece waiting to be laid: its template, theme context and the layers chosen for it.
struct TrackQueueItem {
    /// Template path of the piece, which also names its node pool.
    std::string trackTemplatePath;
    const ResourceMan::Context* themeContext = nullptr;
    /// -1 until stamped when the item leaves the queue.
    float speed = -1;
    float approxLength = -1;
    std::string baseMesh;
    std::string decoration;
    std::string boostLayer;
    std::string laneitem;
};

}  // namespace game
