#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "track/builder/TrackTemplateInfo.h"

namespace game {

/// The authored list of track pieces and how many nodes to pool for each.
class TrackSet : public engine::Component {
    DESCRIBED(TrackSet);

public:
    std::vector<TrackTemplateInfo> entries;
};

}  // namespace game
