/*
 * Registers the configuration's fields for reflection, each under its own member name.
 */
#include "track/layer/TrackLayerConfiguration.h"

namespace game {

DESCRIBE(TrackLayerConfiguration, void) {
    FIELD(name);
    FIELD(ignore);
    FIELD(minSpeed);
    FIELD(maxSpeed);
    FIELD(mirrorable);
}

}  // namespace game
