/*
 * Holds a step curve over integers, where a key's value lasts until the next key. AddKey keeps the
 * keys sorted with one for each time, and the binary searches in AddKey, RemoveKeyAtTime and
 * Evaluate need that order. SortKeys restores it if the keys were filled in another way. Two
 * conversions lead from and to the engine's float curve.
 */
#include "core/curves/IntegerAnimCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fxmath/FxMath.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"

namespace game {

namespace {
// These modes hold the end value outside the keys; for others Evaluate logs an error and returns
// 0.
bool IsSupported(engine::WrapMode mode) {
    return mode == engine::WrapMode::Default || mode == engine::WrapMode::Once ||
           mode == engine::WrapMode::ClampForever;
}

// Rounds towards positive infinity: 1.2 becomes 2 and -1.5 becomes -1.
int32_t Ceiling(float value) {
    return static_cast<int32_t>(std::ceil(value));
}
}  // namespace

IntegerAnimCurve::IntegerAnimCurve(std::span<const IntegerKeyframe> keys) {
    for (const IntegerKeyframe& key : keys) AddKey(key);
}

// Returns the index of the key set. With keys at 0, 10 and 20, time 10 overwrites index 1 and time
// 15 is inserted at index 2, which moves the key at 20 to index 3.
int IntegerAnimCurve::AddKey(int32_t time, int32_t value) {
    const auto place = std::ranges::lower_bound(keys, time, {}, &IntegerKeyframe::time);
    const int index = static_cast<int>(place - keys.begin());
    if (place != keys.end() && place->time == time) {
        place->value = value;
    } else {
        keys.insert(place, IntegerKeyframe(time, value));
    }
    return index;
}

void IntegerAnimCurve::RemoveKeyAtTime(int32_t time) {
    const auto place = std::ranges::lower_bound(keys, time, {}, &IntegerKeyframe::time);
    if (place != keys.end() && place->time == time) keys.erase(place);
}

int32_t IntegerAnimCurve::Evaluate(int32_t time) const {
    if (keys.empty()) return 0;
    if (time < keys.front().time) {
        if (IsSupported(preWrapMode)) return keys.front().value;
        engine::Log::Error("Unsupported preWrapMode: {}", engine::EnumToString(preWrapMode));
        return 0;
    }
    if (time > keys.back().time) {
        if (IsSupported(postWrapMode)) return keys.back().value;
        engine::Log::Error("Unsupported postWrapMode: {}", engine::EnumToString(postWrapMode));
        return 0;
    }
    // The last key at or before `time`.
    const auto after = std::ranges::upper_bound(keys, time, {}, &IntegerKeyframe::time);
    // The check against the first key ensures that a key lies before `after`. With 5 at time 0 and
    // 8 at time 10, time 9 gives 5 and time 10 gives 8.
    return std::prev(after)->value;
}

int IntegerAnimCurve::Compare(const IntegerKeyframe& x, const IntegerKeyframe& y) {
    return x.time < y.time ? -1 : (x.time > y.time ? 1 : 0);
}

void IntegerAnimCurve::SortKeys() {
    // Keys with equal times stay, in their existing order, and Evaluate then uses the last of
    // them.
    std::ranges::stable_sort(keys, [](const auto& x, const auto& y) { return Compare(x, y) < 0; });
}

void IntegerAnimCurve::FromAnimationCurve(const engine::AnimationCurve& src) {
    ClearKeys();
    // Rounding can bring keys together: times 0.2 and 0.9 both become 1, and the later one
    // overwrites the value of the earlier.
    for (const engine::Keyframe& key : src.Keys()) AddKey(Ceiling(key.time), Ceiling(key.value));
    preWrapMode = src.PreWrapMode();
    postWrapMode = src.PostWrapMode();
}

engine::AnimationCurve IntegerAnimCurve::ToAnimationCurve(bool isFixedPoint) const {
    // The fixed-point choice applies to times and values alike.
    const auto real = [isFixedPoint](int32_t v) { return isFixedPoint ? FxMath::ToFloat(v) : static_cast<float>(v); };
    std::vector<engine::Keyframe> stepped;
    stepped.reserve(keys.size());
    for (const IntegerKeyframe& key : keys) {
        // The infinite in tangent marks each key as a step, to match Evaluate.
        stepped.push_back({real(key.time), real(key.value), std::numeric_limits<float>::infinity(), 0});
    }
    engine::AnimationCurve curve(stepped);
    curve.SetPreWrapMode(preWrapMode);
    curve.SetPostWrapMode(postWrapMode);
    return curve;
}

}  // namespace game
