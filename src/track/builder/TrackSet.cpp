#include "track/builder/TrackSet.h"

namespace game {

DESCRIBE(TrackSet, engine::Component) {
    FIELD(entries);
}

}  // namespace game
