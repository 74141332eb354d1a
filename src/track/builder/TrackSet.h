#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "track/builder/TrackTemplateInfo.h"

namespace game {

/// The authored list of track pieces and how many nodes to pool for each.
class TrackSet : public engine::Component {
    DESCRIBED(TrackSet);

public:
    std::vector<TrackTemplateInfo> entries;

    /// Index of the first entry of that template path, or -1.
    int32_t FindIndexOfTrack(std::string_view trackPath) const;
};

}  // namespace game
