#pragma once
#include <string>

#include "engine/reflect/Describe.h"

namespace game {

/// One configuration of a layer: a variant of its arrangement for a band of run speeds. Its index is its bit in
/// every object's configuration mask.
class TrackLayerConfiguration {
    DESCRIBED_RECORD(TrackLayerConfiguration);

public:
    std::string name;
    /// Never chosen at run time; still counted when pools are sized.
    bool ignore = false;
    float minSpeed = 0;
    float maxSpeed = 0;
    /// A mirrored copy is added at run time.
    bool mirrorable = true;

    void CopyFrom(const TrackLayerConfiguration& other) { *this = other; }
    /// Both ends inclusive.
    bool IsSpeedInRange(float speed) const { return minSpeed <= speed && speed <= maxSpeed; }
};

}  // namespace game
