/*
 * Checks a seeded generator for repeatable sequences, exact range limits and shapes of the right
 * size. The seeds are fixed, so a failure repeats on the next run. Range checks combine limits on
 * each draw with evidence over many draws that the range is really filled. The last test swaps the
 * shared global generator and must put it back.
 */
#include "engine/math/Random.h"

#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/math/Vectors.h"

namespace engine {
namespace {

constexpr int kDraws = 4000;

TEST(Random, TheSameSeedGivesTheSameSequenceAndStatesResume) {
    Random a(1234);
    Random b(1234);
    Random c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t value = a.NextUInt();
        EXPECT_EQ(value, b.NextUInt());
        // Collected over all draws, since different seeds may still agree on a single value.
        differs |= value != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    Random::State saved = a.GetState();
    float first = a.Value();
    a.SetState(saved);
    EXPECT_EQ(a.Value(), first);
    a.SetState({});  // all zero would repeat 0 for ever
    // One draw may rightly be 0, so two are joined and only both being 0 fails.
    EXPECT_NE(a.NextUInt() | a.NextUInt(), 0u);
}

TEST(Random, IntegerRangesExcludeTheTopAndMirrorWhenReversed) {
    struct Case {
        int min;
        int max;
        int lowest;   // the smallest value that can come up
        int highest;  // the largest
    };
    // The first argument is included and the second excluded, even when reversed: 7, 3 gives 4 to
    // 7. Equal arguments return that value.
    const Case cases[] = {
        {5, 5, 5, 5}, {0, 1, 0, 0}, {3, 7, 3, 6}, {-2, 2, -2, 1}, {7, 3, 4, 7}, {-1, -3, -2, -1},
    };
    Random random(99);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.lowest) << c.min << ".." << c.max;
            ASSERT_LE(value, c.highest) << c.min << ".." << c.max;
            seen.insert(value);
        }
        // With the limits checked above, a full count proves that each value in the range came up.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.highest - c.lowest + 1)) << c.min << ".." << c.max;
    }
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, too large for int, so the width must not be computed in signed 32
        // bits.
        int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(wide, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(7);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // Each starts at the opposite end, so the first draws replace them.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < kDraws; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 1);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        float ranged = random.Range(-3.0f, 3.0f);
        ASSERT_GE(ranged, -3);
        ASSERT_LE(ranged, 3);
        double d = random.NextDouble();
        ASSERT_GE(d, 0);
        // NextDouble stops short of 1, while Value may return it.
        ASSERT_LT(d, 1);
        int n = random.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, std::numeric_limits<int>::max());
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-5), 0);
}

TEST(Random, ShapesLieWhereTheySay) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Vectors::Magnitude(random.InsideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_LE(Vectors::Magnitude(random.InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(Vectors::Magnitude(random.OnUnitSphere()), 1, 1e-5f);
        Quaternion q = random.RotationUniform();
        ASSERT_NEAR(glm::dot(q, q), 1, 1e-5f);
    }
}

TEST(Random, TheGlobalGeneratorCanBeReseededAndReplaced) {
    Random::Global().InitState(42);
    int first = Random::Global().Range(0, 1000);
    Random::Global().InitState(42);
    EXPECT_EQ(Random::Global().Range(0, 1000), first);

    Random own(42);
    Random::SetGlobal(&own);
    EXPECT_EQ(&Random::Global(), &own);
    // Must run before own goes out of scope, or the global would point at a dead object.
    Random::SetGlobal(nullptr);
    EXPECT_NE(&Random::Global(), &own);
}

}  // namespace
}  // namespace engine
