/*
 * Lists the fields of the zone, transition and criteria records for reflection. A member added to
 * one of these types is described only once it has its own FIELD line here.
 */
#include "track/setup/EndlessTransitionCriteria.h"
#include "track/setup/TransitionDimensions.h"
#include "track/setup/ZoneDimensions.h"

namespace game {

DESCRIBE(ZoneDimensions, void) {
    FIELD(approxZoneLength);
    FIELD(approxZoneTransitionLength);
    FIELD(laneItemsRequire);
    FIELD(laneItemsExclude);
}

DESCRIBE(TransitionDimensions, void) {
    FIELD(transitionLength);
    FIELD(exitZoneLength);
    FIELD(isSkippable);
}

DESCRIBE(EndlessTransitionCriteria::TrackData, void) {
    FIELD(debugName);
    FIELD(theme);
    FIELD(trackCriteria);
}

// Described on top of engine::Component, while the plain records above have no base.
DESCRIBE(EndlessTransitionCriteria, engine::Component) {
    FIELD(intro);
    FIELD(useZoneTracks);
    FIELD(zone);
    FIELD(outro);
    FIELD(exitTheme);
}

}  // namespace game
