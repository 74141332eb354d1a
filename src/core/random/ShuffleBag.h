#pragma once
#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace game {

/// Hands out the elements of an array in random order without repeats until all have been drawn, then starts
/// again. The bag permutes the caller's array itself, which it shares.
template <class T>
class ShuffleBag {
public:
    /// Seeded from the clock.
    explicit ShuffleBag(std::shared_ptr<std::vector<T>> array) : ShuffleBag(std::move(array), ClockSeed()) {}
    /// Seeded for a sequence that repeats.
    ShuffleBag(std::shared_ptr<std::vector<T>> array, uint32_t seed) : m_random(seed), m_bag(std::move(array)) {
        if (!m_bag || m_bag->empty()) throw std::invalid_argument("a shuffle bag needs elements");
        m_cursor = static_cast<int32_t>(m_bag->size()) - 1;
    }

    /// The next element; each cycle of `size` calls gives every element once.
    const T& Next() {
        std::vector<T>& bag = *m_bag;
        if (m_cursor <= 0) {
            m_cursor = static_cast<int32_t>(bag.size()) - 1;
            return bag[0];
        }
        const auto drawn = static_cast<size_t>(m_random.Next(m_cursor + 1));
        std::swap(bag[drawn], bag[static_cast<size_t>(m_cursor)]);
        --m_cursor;
        return bag[static_cast<size_t>(m_cursor) + 1];
    }

private:
    static uint32_t ClockSeed() {
        return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }

    engine::Random m_random;
    std::shared_ptr<std::vector<T>> m_bag;
    int32_t m_cursor = 0;
};

}  // namespace game
