#include "engine/math/Random.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"

namespace engine {

namespace {

// The multiplier of the classic linear seeding recurrence, which spreads a small seed over all four words.
constexpr uint32_t kSeedMultiplier = 1812433253u;
constexpr uint32_t kValueMask = 0x7FFFFFu;  // 23 bits: every value maps to a distinct float in [0, 1]
constexpr float kTwoPi = 2.0f * Mathf::kPI;

Random& BuiltIn() {
    static Random generator;
    return generator;
}

Random* g_Global = nullptr;

// A draw in [0, span) from 32 random bits, by a multiply rather than a modulo so that no value is favoured much.
uint32_t Below(uint32_t bits, uint32_t span) {
    return static_cast<uint32_t>((static_cast<uint64_t>(bits) * span) >> 32);
}

}  // namespace

Random& Random::Global() {
    return g_Global ? *g_Global : BuiltIn();
}

void Random::SetGlobal(Random* generator) {
    g_Global = generator;
}

void Random::InitState(uint32_t seed) {
    uint32_t words[4];
    words[0] = seed;
    for (uint32_t i = 1; i < 4; ++i) words[i] = kSeedMultiplier * (words[i - 1] ^ (words[i - 1] >> 30)) + i;
    m_State = {words[0], words[1], words[2], words[3]};
}

void Random::SetState(const State& state) {
    if (state == State{}) {
        InitState(0);
        return;
    }
    m_State = state;
}

uint32_t Random::NextUInt() {
    uint32_t t = m_State.x ^ (m_State.x << 11);
    m_State.x = m_State.y;
    m_State.y = m_State.z;
    m_State.z = m_State.w;
    m_State.w = m_State.w ^ (m_State.w >> 19) ^ t ^ (t >> 8);
    return m_State.w;
}

float Random::Value() {
    return static_cast<float>(NextUInt() & kValueMask) / static_cast<float>(kValueMask);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // Spans and offsets are computed unsigned, so that even the widest range neither overflows nor wraps wrongly.
    auto umin = static_cast<uint32_t>(min);
    auto umax = static_cast<uint32_t>(max);
    if (min < max) return static_cast<int>(umin + Below(NextUInt(), umax - umin));
    return static_cast<int>(umin - Below(NextUInt(), umin - umax));
}

float Random::Range(float min, float max) {
    return Mathf::LerpUnclamped(min, max, Value());
}

int Random::Next() {
    return static_cast<int>(Below(NextUInt(), static_cast<uint32_t>(std::numeric_limits<int>::max())));
}

int Random::Next(int maxExclusive) {
    return maxExclusive <= 0 ? 0 : Range(0, maxExclusive);
}

double Random::NextDouble() {
    return static_cast<double>(NextUInt()) / 4294967296.0;  // 2^32
}

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, kTwoPi);
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, kTwoPi);
    float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Quaternion Random::RotationUniform() {
    // Shoemake's method: three even draws give an even spread over the sphere of unit quaternions.
    float u1 = Value();
    float a = kTwoPi * Value();
    float b = kTwoPi * Value();
    float low = std::sqrt(1.0f - u1);
    float high = std::sqrt(u1);
    return Quaternions::Normalized(
        Quaternions::FromXyzw(low * std::sin(a), low * std::cos(a), high * std::sin(b), high * std::cos(b)));
}

}  // namespace engine
