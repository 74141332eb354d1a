#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace game {

class ITrackObjectData;
class TrackBase;
class TrackLayer;

/// The fit of one layer on one track piece: how long the piece is and how often the layer repeats on it.
class TrackLayerCache {
public:
    /// Measures `instance`: a static piece by its local bounds along z, a dynamic one by its path.
    TrackLayerCache(std::string sourceLayerPath, TrackLayer& sourceLayer, std::string trackTemplatePath,
                    TrackBase* trackTemplate, TrackBase& trackInstance);

    std::string sourceLayerPath;
    TrackLayer* sourceLayer;
    std::string trackTemplatePath;
    TrackBase* trackTemplate;
    /// A pooled instance of the piece, used for measuring.
    TrackBase* trackInstance;
    float trackLength = 0;
    int32_t iterations = 1;
    float scale = 1;

    /// A position and the objects near it; nothing uses it.
    struct Bucket {
        glm::vec3 position{0.0f};
        std::vector<ITrackObjectData*> data;
    };
};

}  // namespace game
