#pragma once
#include <cstdint>

namespace game {

/// Graphics quality level.
enum class DecorationLevel : int32_t { Fastest = 0, Fast = 1, Simple = 2, Good = 3, Beautiful = 4, Fantastic = 5 };

/// One bit per `DecorationLevel`: the flag of a level is 1 shifted left by the level.
enum class DecorationLevelFlags : uint32_t {
    None = 0,
    Fastest = 1,
    Fast = 2,
    Simple = 4,
    Good = 8,
    Beautiful = 16,
    Fantastic = 32,
};

/// The flag of one level; the shift is unsigned and masked to five bits.
constexpr DecorationLevelFlags FlagOf(DecorationLevel level) {
    return static_cast<DecorationLevelFlags>(1u << (static_cast<uint32_t>(level) & 31u));
}

}  // namespace game
