/*
 * Describes the section records and two components together; the records, nested Criteria
 * included, name void as base, the components engine::Component, and EndlessTrackControllerData
 * lists no fields.
 */
#include "track/endless/EndlessTrackControllerData.h"
#include "track/endless/TrackSectionData.h"
#include "track/endless/TrackSectionListData.h"

namespace game {

DESCRIBE(TrackSectionData::Criteria, void) {
    FIELD(trackCatsRequire);
    FIELD(trackCatsExclude);
}

DESCRIBE(TrackSectionData, void) {
    FIELD(name);
    FIELD(ignore);
    FIELD(laneItemTheme);
    FIELD(repeatLaneItems);
    FIELD(laneItems);
    FIELD(laneItemCriteria);
}

DESCRIBE(TrackSectionListData, engine::Component) {
    FIELD(sections);
    FIELD(repeatListCount);
}

DESCRIBE(EndlessTrackControllerData, engine::Component) {}

}  // namespace game
