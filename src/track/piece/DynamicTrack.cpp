#include "track/piece/DynamicTrack.h"

namespace game {

DESCRIBE(DynamicTrack, TrackBase) {
    FIELD(dynamicPath);
}

float DynamicTrack::GetPathLength() const {
    const auto* path = dynamicPath.Get();
    return path != nullptr ? path->GetLength() : 0.0f;
}

}  // namespace game
