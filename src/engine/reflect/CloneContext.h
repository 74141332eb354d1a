#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/scene/Handle.h"

namespace engine {

/// Cloning described values: references into the copied tree move to the copies, the rest stay.
class CloneContext {
public:
    void Map(Handle source, Handle copy);
    Handle Remap(Handle handle) const;

private:
    std::unordered_map<uint64_t, Handle> m_Map;
};

}  // namespace engine
