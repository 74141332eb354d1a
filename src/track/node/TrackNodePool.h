#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"

namespace game {

/// Pre-built nodes of one track piece template.
class TrackNodePool : public engine::Component {
    DESCRIBED(TrackNodePool);

public:
    /// The loaded piece template the nodes are cloned from.
    engine::Ref<TrackBase> trackTemplate;
    /// Idle nodes.
    std::vector<engine::Ref<TrackNode>> available;
    /// Approximate length of one piece, set when the pool warms up.
    float approxTrackLength = 0;
    /// How often one of its nodes became current.
    int32_t playCount = 0;

    /// The last idle node without taking it; an empty pool throws `std::out_of_range`.
    TrackNode& Peek() const;
};

}  // namespace game
