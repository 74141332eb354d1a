#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "track/endless/TrackSectionData.h"

namespace game {

/// A fixed list of sections queued in order, for the tutorial, tests and benchmarks.
class TrackSectionListData : public engine::Component {
    DESCRIBED(TrackSectionListData);

public:
    std::vector<TrackSectionData> sections;
    /// Extra passes over the whole list: 0 is once.
    int32_t repeatListCount = 0;
};

}  // namespace game
