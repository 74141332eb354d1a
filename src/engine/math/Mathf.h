#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

/// Scalar maths on 32-bit floats, angles in degrees.
namespace engine::Mathf {

inline constexpr float kPI = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPI / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPI;
/// The smallest positive float (a denormal), the floor of `Approximately`.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// `a` to `b` by `t`, with `t` clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where `value` lies between `a` and `b`, clamped to [0, 1]; 0 when `a` equals `b`.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
/// Hermite ease between 0 and 1, mapped to `from`..`to`.
float SmoothStep(float from, float to, float t);

/// Steps `current` toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// The same for angles, the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// A critically damped spring toward `target` that reaches it in about `smoothTime` seconds.
/// `velocity` carries the spring's state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

/// Smooth times below this (seconds) are raised to it, so the spring's stiffness stays finite.
inline constexpr float kShortestSmoothTime = 0.0001f;
/// The spring's decay over one step of `omega * deltaTime`: a cheap, close stand-in for exp(-x) over the range
/// that frame times give. Shared by every `SmoothDamp`.
constexpr float SpringDecay(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

/// Equal within a relative tolerance of 1e-6 (with a tiny absolute floor).
bool Approximately(float a, float b);

/// `t` wrapped into [0, `length`).
float Repeat(float t, float length);
/// `t` bounced back and forth between 0 and `length`.
float PingPong(float t, float length);
/// The shortest difference from angle `current` to angle `target`, in (-180, 180].
float DeltaAngle(float current, float target);
/// Lerp between angles the short way round; `t` is clamped.
float LerpAngle(float a, float b, float t);

/// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
float RoundToEven(float value);
double RoundToEven(double value);
/// Integer conversions that are safe for every input: halves go to even, NaN gives 0, and values beyond the
/// range of int saturate.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
/// Truncation toward zero with the same guarantees, for casts of floats that may be anything.
int ToIntSaturated(double value);
int64_t ToInt64Saturated(double value);

/// 1 for positive values and zero, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

/// Integer sums and products that wrap on overflow instead of being undefined.
template <class T>
constexpr T WrappingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <class T>
constexpr T WrappingSubtract(T a, T b) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <class T>
constexpr T WrappingMultiply(T a, T b) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    // Promoted to at least unsigned int so that small types do not overflow a signed int on the way.
    using Wide = std::common_type_t<U, unsigned int>;
    return static_cast<T>(static_cast<U>(static_cast<Wide>(static_cast<U>(a)) * static_cast<Wide>(static_cast<U>(b))));
}

}  // namespace engine::Mathf
