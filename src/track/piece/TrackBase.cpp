#include "track/piece/TrackBase.h"

namespace game {

DESCRIBE(TrackBase, engine::Component) {
    FIELD(categories);
    FIELD(m_RefTrack);
}

}  // namespace game
