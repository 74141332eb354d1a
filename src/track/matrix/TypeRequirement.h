#pragma once
#include <cstdint>
#include <string>

#include "engine/containers/OrderedMap.h"

namespace game {

/// How many view objects of one type the pools must hold, and which layers ask for them.
struct TypeRequirement {
    /// The described name of the view type.
    std::string type;
    int32_t maxInstances = 0;
    engine::OrderedMap<std::string, int32_t> layerInstanceMap;
};

}  // namespace game
