#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace game {

/// One key of an `IntegerAnimCurve`.
struct IntegerKeyframe {
    IntegerKeyframe() = default;
    IntegerKeyframe(int32_t t, int32_t v) : time(t), value(v) {}

    int32_t time = 0;
    int32_t value = 0;
};

/// A stepped curve of integer keys (plain integers or fixed-point numbers): between keys it holds the earlier
/// key's value. Before the first and after the last key it supports the default, once and clamp-forever modes.
class IntegerAnimCurve {
public:
    IntegerAnimCurve() = default;
    explicit IntegerAnimCurve(std::span<const IntegerKeyframe> keys);
    explicit IntegerAnimCurve(const engine::AnimationCurve& src) { FromAnimationCurve(src); }

    /// Inserts the key at its place by time, replacing one at the same time; returns its index.
    int AddKey(int32_t time, int32_t value);
    int AddKey(const IntegerKeyframe& key) { return AddKey(key.time, key.value); }
    void RemoveKeyAtTime(int32_t time);
    void ClearKeys() { keys.clear(); }
    int keyCount() const { return static_cast<int>(keys.size()); }
    /// Throws std::out_of_range for an index outside the keys.
    int32_t GetKeyValue(int i) const { return keys.at(static_cast<size_t>(i)).value; }
    int32_t GetKeyTime(int i) const { return keys.at(static_cast<size_t>(i)).time; }

    /// The value at `time`; 0 with no keys, and 0 with an error line for an unsupported wrap mode.
    int32_t Evaluate(int32_t time) const;

    /// -1, 0 or 1 by the keys' times.
    static int Compare(const IntegerKeyframe& x, const IntegerKeyframe& y);
    void SortKeys();

    /// Replaces the keys by the engine curve's, times and values rounded up, and takes its wrap modes.
    void FromAnimationCurve(const engine::AnimationCurve& src);
    /// A stepped engine curve of the keys, read as fixed-point numbers when `isFixedPoint`.
    engine::AnimationCurve ToAnimationCurve(bool isFixedPoint) const;

    std::vector<IntegerKeyframe> keys;
    engine::WrapMode postWrapMode = engine::WrapMode::Default;
    engine::WrapMode preWrapMode = engine::WrapMode::Default;
};

}  // namespace game
