#include "track/piece/DynamicTrackRef.h"

namespace game {

DESCRIBE(DynamicTrackRef, TrackRefBase) {}

}  // namespace game
