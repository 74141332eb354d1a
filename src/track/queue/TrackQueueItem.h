#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "spline/resources/ResourceManContext.h"

namespace game {

/// One queued piece: which node pool, in which theme context, at what speed, with which layers.
class TrackQueueItem {
public:
    static constexpr int32_t kLayerIdMax = 4;
    static constexpr float kSpeedNotSet = -1;
    /// Room kept for each path, longer than any content path, so that an item takes its first paths in place.
    static constexpr size_t kPathCapacity = 64;
    /// The same numbering as the node's layer managers.
    enum class eLayerId : int32_t { BaseMesh = 0, Decoration = 1, LaneItem = 2, BoostLayer = 3 };

    /// Back to an unfilled item: unstamped speed, unknown length (-1), no piece, context or layers. The texts keep
    /// their storage, so a reused item takes the next paths without allocating.
    void Clear() {
        trackTemplatePath.clear();
        themeContext = nullptr;
        speed = kSpeedNotSet;
        approxLength = -1;
        baseMesh.clear();
        decoration.clear();
        boostLayer.clear();
        laneitem.clear();
    }
    void CopyFrom(const TrackQueueItem& item) { *this = item; }
    void ReservePaths() {
        for (std::string* path : {&trackTemplatePath, &baseMesh, &decoration, &boostLayer, &laneitem}) {
            path->reserve(kPathCapacity);
        }
    }

    /// Template path of the piece; also names its node pool.
    std::string trackTemplatePath;
    const ResourceMan::Context* themeContext = nullptr;
    /// Run speed; -1 until stamped when the item leaves the queue.
    float speed = -1;
    /// Metres; 0 when made, -1 once cleared for reuse.
    float approxLength = 0;
    /// Layer resource paths; empty when the piece gets no layer of that kind.
    std::string baseMesh;
    std::string decoration;
    std::string boostLayer;
    std::string laneitem;
};

}  // namespace game
