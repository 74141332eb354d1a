/*
 * Samples colour and alpha from two separate key lists and joins them into one colour. `SetKeys`
 * sorts both lists, which the binary searches in `Sample` depend on; the lists may differ in
 * length and times.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Blends or holds between the keys around `time`; `get` reads a key's value.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Gradient::Mode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (mode == Gradient::Mode::Fixed) {
        // Picks the first key at or after `time`. With keys at 0.3 and 0.7, time 0.3 gives the
        // first, 0.5 the second, and 0.9 falls back to the last.
        auto holding =
            std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float t) { return key.time < t; });
        return get(holding == keys.end() ? keys.back() : *holding);
    }
    // `next` is strictly later than `time` and the key before it is not, so the division below
    // never has a zero span, even among keys at equal times. For keys at 0.2 and 0.6, time 0.3
    // gives t = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) return get(keys.front());
    if (next == keys.end()) return get(keys.back());
    const Key& before = *(next - 1);
    float t = (time - before.time) / (next->time - before.time);
    return get(before) + (get(*next) - get(before)) * t;
}

// Keys at equal times keep their given order. (std::stable_sort trips a deprecation in this standard library.)
template <class Key>
std::vector<Key> SortedByTime(const std::vector<Key>& keys) {
    std::vector<Key> sorted;
    sorted.reserve(keys.size());
    for (const Key& key : keys) {
        // Searching for the first strictly later key puts a new one behind its equals, which is
        // what preserves their order.
        auto place = std::upper_bound(sorted.begin(), sorted.end(), key.time,
                                      [](float t, const Key& other) { return t < other.time; });
        sorted.insert(place, key);
    }
    return sorted;
}

}  // namespace

void Gradient::SetKeys(const std::vector<GradientColorKey>& colorKeys, const std::vector<GradientAlphaKey>& alphaKeys) {
    m_ColorKeys = SortedByTime(colorKeys);
    m_AlphaKeys = SortedByTime(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(m_ColorKeys, time, m_Mode, Color::kWhite, [](const GradientColorKey& key) { return key.color; });
    float alpha = Sample(m_AlphaKeys, time, m_Mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    // The alpha blended along with the colour keys is discarded here in favour of the one from the
    // alpha keys.
    return rgb.WithAlpha(alpha);
}

}  // namespace engine
