#pragma once
#include <cstdint>

#include "engine/math/Random.h"

namespace game {

/// Range draws on a generator object.
namespace Random_NextExt {

/// In [min, max) for min < max; 0 when the bounds are equal.
inline int32_t NextInt(engine::Random& random, int32_t min, int32_t max) {
    if (max == min) return 0;
    const int64_t span = max > min ? int64_t{max} - min : int64_t{min} - max;
    return static_cast<int32_t>(min + random.Next() % span);
}
inline float NextFloat(engine::Random& random, float min, float max) {
    return (max - min) * static_cast<float>(random.NextDouble()) + min;
}
inline double NextDouble(engine::Random& random, double min, double max) {
    return (max - min) * random.NextDouble() + min;
}

}  // namespace Random_NextExt

}  // namespace game
