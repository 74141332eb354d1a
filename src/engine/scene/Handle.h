#pragma once
#include <cstdint>

namespace engine {

/// Where a Ref points: a slot of the world's table, and the generation the target was given when it took the slot.
/// Generations come from one process-wide counter, so a Ref never finds a later target, even in a later world.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 is the empty handle

    bool operator==(const Handle&) const = default;
};

/// A handle as one number, for hashing.
inline uint64_t HandleKey(Handle handle) {
    return (uint64_t{handle.generation} << 32) | handle.index;
}

}  // namespace engine
