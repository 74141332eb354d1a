#pragma once
#include <span>
#include <utility>

#include "engine/math/Random.h"

namespace game {

/// In-place Fisher-Yates shuffles of lists and arrays.
namespace Random_Shuffle {

/// Shuffles with the caller's generator; fewer than two elements draw nothing.
template <class T>
void Shuffle(std::span<T> items, engine::Random& random) {
    for (size_t i = items.size(); i-- > 1;) {
        const auto j = static_cast<size_t>(random.Next(static_cast<int>(i + 1)));
        std::swap(items[j], items[i]);
    }
}

/// Shuffles with the engine's global random state.
template <class T>
void Shuffle(std::span<T> items) {
    for (size_t i = items.size(); i-- > 1;) {
        const auto j = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(i + 1)));
        std::swap(items[j], items[i]);
    }
}

template <class Container>
void Shuffle(Container& items, engine::Random& random) {
    Shuffle(std::span(items), random);
}
template <class Container>
void Shuffle(Container& items) {
    Shuffle(std::span(items));
}

}  // namespace Random_Shuffle

}  // namespace game
