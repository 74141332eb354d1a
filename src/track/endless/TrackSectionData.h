#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Describe.h"
#include "spline/theme/ThemeEnum.h"
#include "track/layer/TrackCategory.h"

namespace game {

/// One fixed section of a tutorial or test run: named lane-item layers, each on exactly one piece.
class TrackSectionData {
    DESCRIBED_RECORD(TrackSectionData);

public:
    /// The piece categories a section's pieces must have and must not have.
    class Criteria {
        DESCRIBED_RECORD(Criteria);

    public:
        TrackCategory trackCatsRequire = TrackCategory::None;
        TrackCategory trackCatsExclude = TrackCategory::None;
    };

    std::string name;
    /// Skipped.
    bool ignore = false;
    /// The theme of this section's pieces; None keeps the queue's, which the section never changes.
    ThemeEnum laneItemTheme = ThemeEnum::None;
    /// Extra passes over `laneItems`: 0 is once, negative none.
    int32_t repeatLaneItems = 0;
    /// One piece each: the one whose lane-item layer path contains the text.
    std::vector<std::string> laneItems;
    Criteria laneItemCriteria;
};

}  // namespace game
