#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "track/piece/TrackBase.h"

namespace game {

class TrackNodePool;

/// One pooled track piece in the builder's chain.
class TrackNode : public engine::Component {
    DESCRIBED(TrackNode);

public:
    /// The piece instance, a child of the node's object.
    engine::Ref<TrackBase> trackInstance;
    /// The pool the node returns to.
    TrackNodePool* pool = nullptr;
};

}  // namespace game
