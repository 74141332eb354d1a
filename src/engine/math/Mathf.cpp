/*
 * Implements the scalar helpers for easing, wrapping, angles and integer conversion. The angle
 * functions rest on `DeltaAngle`, which rests on `Repeat`, and the integer conversions all end in
 * `Saturate`, so a change to either base reaches many callers.
 */
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine::Mathf {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

template <class Real>
Real HalfToEven(Real value) {
    Real nearest = std::round(value);  // halves away from zero
    // Rounding half the value and doubling it can only give an even number: 2.5 becomes 2 *
    // round(1.25) = 2, and 3.5 becomes 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == Real(0.5)) nearest = Real(2) * std::round(value * Real(0.5));
    return nearest;
}

template <class Int>
Int Saturate(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMax = static_cast<double>(std::numeric_limits<Int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<Int>::min());
    // Limits are tested before the cast, because casting an out-of-range double is undefined. The
    // test must be >=: the largest int64_t rounds up to 2^63 as a double, which itself no longer
    // fits.
    if (value >= kMax) return std::numeric_limits<Int>::max();
    if (value <= kMin) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

}  // namespace

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Returns `target` as given once it is in reach. Otherwise the result is not wrapped: from 359
    // toward 10 with a step of 5 it is 364.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Written as a negation so that a NaN time step is turned away too, along with zero and
    // negative ones.
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega * deltaTime);
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed, and the spring then aims at `goal` instead of
    // `target`. From 0 to 10 with `maxSpeed` 2 and `smoothTime` 1, `goal` is 2.
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // True when the step has passed `target` from the side it started on; stopping there, with the
    // velocity cleared, prevents overshoot.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

bool Approximately(float a, float b) {
    // The comparison is strict, so without the absolute floor two zeros would not count as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}

float Repeat(float t, float length) {
    if (!(length > 0) || !std::isfinite(t)) return 0;
    // Floor, unlike truncation, brings negative input into range: -1 with length 3 gives -1 + 3 =
    // 2.
    float wrapped = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    // Rounding can land a tiny negative input exactly on `length`.
    return wrapped >= length ? 0.0f : wrapped;
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of a double-length cycle back: t = 5 with length 4 gives 4 - |5 - 4| =
    // 3.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, more than half a turn, so the answer is -20.
    // Exactly 180 stays positive.
    float delta = Repeat(target - current, kFullTurn);
    return delta > kHalfTurn ? delta - kFullTurn : delta;
}

float LerpAngle(float a, float b, float t) {
    // The result may leave [0, 360): halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float RoundToEven(float value) {
    return HalfToEven(value);
}

double RoundToEven(double value) {
    return HalfToEven(value);
}

int RoundToInt(float value) {
    // The value is already whole here, so the truncating cast in `Saturate` only changes its type.
    return Saturate<int>(HalfToEven(value));
}

int FloorToInt(float value) {
    return Saturate<int>(std::floor(value));
}

int CeilToInt(float value) {
    return Saturate<int>(std::ceil(value));
}

int ToIntSaturated(double value) {
    return Saturate<int>(value);
}

int64_t ToInt64Saturated(double value) {
    return Saturate<int64_t>(value);
}

}  // namespace engine::Mathf
