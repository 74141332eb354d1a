/*
 * Describes the entry list and finds templates by exact path, scanning from the front in linear
 * time.
 */
#include "track/builder/TrackSet.h"

namespace game {

DESCRIBE(TrackSet, engine::Component) {
    FIELD(entries);
}

int32_t TrackSet::FindIndexOfTrack(std::string_view trackPath) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].trackTemplatePath == trackPath) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace game
