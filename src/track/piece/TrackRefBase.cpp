#include "track/piece/TrackRefBase.h"

namespace game {

DESCRIBE(TrackRefBase, engine::Component) {}

}  // namespace game
