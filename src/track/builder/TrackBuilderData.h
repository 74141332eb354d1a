#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "track/builder/TrackSet.h"

namespace game {

/// The builder's authored settings: the track set, the four matrix paths and the nodes kept around the player.
class TrackBuilderData : public engine::Component {
    DESCRIBED(TrackBuilderData);

public:
    engine::Ref<TrackSet> trackSet;
    std::string laneitemMatrixPath;
    std::string boostLayerMatrixPath;
    std::string baseMeshMatrixPath;
    std::string decorationMatrixPath;
    /// Nodes laid out beyond the current one.
    int32_t trackNodesAhead = 2;
    /// Nodes kept behind the current one.
    int32_t trackNodesBehind = 1;

    /// Every set entry names a template; throws `ValidationException` otherwise.
    void RunValidation();
};

}  // namespace game
