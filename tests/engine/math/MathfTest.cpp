/*
 * Pins down the scalar helpers at the inputs where plain arithmetic goes wrong: NaN, infinities,
 * halves, overflow, empty ranges and angles across 360. Most checks are exact; tolerances appear
 * where float rounding builds up. SmoothDamp is the one helper here that carries state between
 * calls, through a velocity the caller keeps.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, LerpsClampAndUnclampedDoesNot) {
    EXPECT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1), 10);
    EXPECT_EQ(Mathf::Lerp(10, 20, 2), 20);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 40), 1);
    // An empty range gives 0 rather than dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
}

TEST(Mathf, RoundingTakesHalvesToEvenAndIntegerConversionsAreSafe) {
    struct Case {
        float value;
        int rounded;
    };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. For -0.5 a negative zero would
    // pass too, as it compares equal to 0.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToEven(c.value), static_cast<float>(c.rounded)) << c.value;
    }
    EXPECT_EQ(Mathf::RoundToEven(2.5), 2.0);
    // Casting NaN or an out-of-range float to int is undefined in C++, so NaN must give 0 and
    // large values must stop at the limits.
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(kNaN), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::kInfinity), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_EQ(Mathf::ToInt64Saturated(1e300), std::numeric_limits<int64_t>::max());
    // Truncates towards zero, where rounding or flooring would give -3.
    EXPECT_EQ(Mathf::ToIntSaturated(-2.9), -2);
}

TEST(Mathf, IntegerSumsWrap) {
    EXPECT_EQ(Mathf::WrappingAdd(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::WrappingSubtract(std::numeric_limits<int64_t>::min(), int64_t{1}),
              std::numeric_limits<int64_t>::max());
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(Mathf::WrappingMultiply(65536, 65536), 0);
    // The true product 32768 is one above the int16_t maximum and wraps back to -32768.
    EXPECT_EQ(Mathf::WrappingMultiply(int16_t{-32768}, int16_t{-1}), int16_t{-32768});
}

TEST(Mathf, RepeatAndPingPongStayInRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_EQ(Mathf::Repeat(360, 360), 0);
    // A tiny negative would round up to the length itself.
    EXPECT_LT(Mathf::Repeat(-1e-9f, 360), 360);
    EXPECT_EQ(Mathf::Repeat(5, 0), 0);
    EXPECT_EQ(Mathf::Repeat(kNaN, 1), 0);
    // The path goes up to 2 and back with period 4: 3 gives 4 - 3 = 1, and 5 gives 5 - 4 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
}

TEST(Mathf, AnglesGoTheShortWayRound) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // Exactly half a turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // The result is not wrapped: 350 + 20 x 0.5 = 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The 20 degrees left are within the step of 30, so the target is returned as given, not as
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetAndIgnoresAZeroStep) {
    float value = 0;
    float velocity = 0;
    float previous = value;
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60);
        ASSERT_GE(value, previous);  // approaches without overshooting
        ASSERT_LE(value, 10);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-3f);
    // A zero step must not turn the velocity into NaN through a division by the time step.
    EXPECT_EQ(Mathf::SmoothDamp(4, 4, velocity, 0.3f, 0), 4);
    EXPECT_FALSE(std::isnan(velocity));
    float limited = 0;
    float limitedVelocity = 0;
    limited = Mathf::SmoothDamp(limited, 1000, limitedVelocity, 0.1f, 0.1f, 5);
    EXPECT_LE(limited, 0.5f + 1e-4f);  // at most maxSpeed x smoothTime of change is considered
}

TEST(Mathf, ApproximatelyIsRelative) {
    // About one float step above 1. The tolerance grows with the values, so a gap of 0.5 passes at
    // a million while 0.001 fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0, 0));
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-3), -1);
}

}  // namespace
}  // namespace engine
