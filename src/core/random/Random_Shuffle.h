#pragma once
#include <span>
#include <utility>

#include "engine/math/Random.h"

namespace game {

/// In-place Fisher-Yates shuffles of lists and arrays.
namespace Random_Shuffle {

/// Swaps each element from the last down to the second with one at or below it, chosen by `draw(count)`, an
/// index below count; fewer than two elements draw nothing.
template <class T, class Draw>
void ShuffleWith(std::span<T> items, Draw draw) {
    for (size_t i = items.size(); i-- > 1;) {
        const auto j = static_cast<size_t>(draw(static_cast<int>(i + 1)));
        std::swap(items[j], items[i]);
    }
}

/// Shuffles with the caller's generator.
template <class T>
void Shuffle(std::span<T> items, engine::Random& random) {
    ShuffleWith(items, [&random](int count) { return random.Next(count); });
}

/// Shuffles with the engine's global random state.
template <class T>
void Shuffle(std::span<T> items) {
    ShuffleWith(items, [](int count) { return engine::Random::Global().Range(0, count); });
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
