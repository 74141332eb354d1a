#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "spline/pool/ProgressCallback.h"
#include "track/builder/TrackTemplateInfo.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"

namespace engine {
class YieldTimer;
}

namespace game {

class TrackBuilder;

/// Pre-built nodes of one track piece template, taken and returned last in, first out.
class TrackNodePool : public engine::Component {
    DESCRIBED(TrackNodePool);

public:
    /// The theme every piece template is loaded from.
    static constexpr const char* kCoreTheme = "Core";

    engine::Ref<TrackBuilder> parentBuilder;
    TrackTemplateInfo trackTemplateInfo;
    /// The loaded piece template the nodes are cloned from.
    engine::Ref<TrackBase> trackTemplate;
    /// Idle nodes.
    std::vector<engine::Ref<TrackNode>> available;
    /// Approximate length of one piece, set when the pool warms up.
    float approxTrackLength = 0;
    /// How often one of its nodes became current.
    int32_t playCount = 0;

    /// Stores both; the idle list is sized to the entry's `instances`.
    void Initialise(TrackBuilder* builder, const TrackTemplateInfo& entry);
    /// Loads the template and builds nodes until the idle list holds `instances`.
    engine::Task WarmPools(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress);
    /// The last idle node without taking it; an empty pool throws `std::out_of_range`.
    TrackNode& Peek() const;
    /// Removes and returns the last idle node; an empty pool throws `std::out_of_range`.
    TrackNode& TakeFromPool();
    /// Clears the node's layers, parks it inactive under the pool and makes it idle again.
    void ReturnToPool(TrackNode& node);
    /// A new node at the world origin holding a clone of `trackTemplate`, named after it and `number`.
    TrackNode& BuildTrackInstance(TrackBase& templatePiece, int32_t number);
    int32_t capacity() const { return trackTemplateInfo.instances; }
};

}  // namespace game
