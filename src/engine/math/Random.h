#pragma once
#include <cstdint>

#include "engine/math/MathTypes.h"

namespace engine {

/// A seedable xorshift128 generator. The same seed always gives the same sequence.
///
/// There is one global generator (`Global()`), which the game seeds at start-up; code that needs a sequence of
/// its own makes a `Random` object.
class Random {
public:
    /// The four words of the generator; never all zero.
    struct State {
        uint32_t x = 0;
        uint32_t y = 0;
        uint32_t z = 0;
        uint32_t w = 0;
        bool operator==(const State&) const = default;
    };

    /// Seeded with 0.
    Random() { InitState(0); }
    explicit Random(uint32_t seed) { InitState(seed); }

    /// The global generator: a built-in one, unless `SetGlobal` put another in its place.
    static Random& Global();
    /// Makes `generator` the global one (it must outlive its use); null restores the built-in one.
    static void SetGlobal(Random* generator);

    /// Starts the sequence that `seed` gives.
    void InitState(uint32_t seed);
    State GetState() const { return m_State; }
    /// Resumes a sequence saved with `GetState`. An all-zero state, which would repeat 0 for ever, seeds with 0.
    void SetState(const State& state);

    /// The next 32 random bits.
    uint32_t NextUInt();
    /// In [0, 1], both ends included.
    float Value();
    /// In [`min`, `max`): the top is excluded, and equal bounds give `min`. With `min` > `max` the range is
    /// mirrored: the result lies in (`max`, `min`], so the first bound is still the one that can come up.
    int Range(int min, int max);
    /// In [`min`, `max`], both ends included (either order).
    float Range(float min, float max);

    /// A non-negative integer below 2147483647.
    int Next();
    /// In [0, `maxExclusive`); 0 when `maxExclusive` is 0 or less.
    int Next(int maxExclusive);
    /// In [0, 1).
    double NextDouble();

    /// A point inside the circle of radius 1, evenly spread by area.
    Vector2 InsideUnitCircle();
    /// A point inside the sphere of radius 1, evenly spread by volume.
    Vector3 InsideUnitSphere();
    /// A point on the sphere of radius 1, evenly spread.
    Vector3 OnUnitSphere();
    /// A rotation drawn evenly from all rotations.
    Quaternion RotationUniform();

private:
    State m_State;
};

}  // namespace engine
