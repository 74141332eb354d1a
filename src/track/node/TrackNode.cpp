#include "track/node/TrackNode.h"

namespace game {

DESCRIBE(TrackNode, engine::Component) {
    FIELD(trackInstance);
}

}  // namespace game
