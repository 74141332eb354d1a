#pragma once
#include <cstdint>
#include <string>

#include "engine/containers/OrderedMap.h"

namespace game {

/// How many instances of one resource path the pools must hold, and which layers ask for them.
struct AssetRequirement {
    std::string assetPath;
    int32_t maxInstances = 0;
    engine::OrderedMap<std::string, int32_t> layerInstanceMap;
};

}  // namespace game
