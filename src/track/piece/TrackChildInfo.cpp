/*
 * Describes the authoring-only marker component, with its single ignore flag.
 */
#include "track/piece/TrackChildInfo.h"

namespace game {

DESCRIBE(TrackChildInfo, engine::Component) {
    FIELD(ignore);
}

}  // namespace game
