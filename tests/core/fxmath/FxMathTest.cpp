/*
 * Checks fixed-point arithmetic in which a raw value of 4096 stands for 1.0, so most expected
 * values are raw integers. Conversions, arithmetic, roots and trigonometry are tables of cases run
 * through `ExpectAll`; sweeps over raw values then look for arctangent inputs that throw. The last
 * test runs the `FxMathTest` component in a world and reads its results from the log.
 */
#include "core/fxmath/FxMath.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/CoreTest.h"
#include "core/fxmath/FxMathTest.h"

namespace {

namespace Fx = game::FxMath;

// One row: a label for the failure message, the raw result and the raw value expected.
struct Case {
    const char* what;
    int32_t actual;
    int32_t expected;
};

// Uses `EXPECT_EQ`, so one wrong row does not hide the rows after it.
void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// One raw unit is 1/4096, so 1/8192 is half a unit and goes to the even 0, while 3/8192 is one and
// a half and goes to 2. Values too large clamp. `FromParts` takes thousandths and adds them
// upwards: (-2, 250) is -8192 + 1024 = -7168, or -1.75.
TEST(FxMathTest, ConversionsRoundHalvesToEven) {
    ExpectAll({
        {"ToFixed(0.5)", Fx::ToFixed(0.5f), 2048},
        {"ToFixed(1/8192)", Fx::ToFixed(1.0f / 8192), 0},
        {"ToFixed(3/8192)", Fx::ToFixed(3.0f / 8192), 2},
        {"ToFixed(-1/8192)", Fx::ToFixed(-1.0f / 8192), 0},
        {"ToFixed(-3/8192)", Fx::ToFixed(-3.0f / 8192), -2},
        {"ToFixed(huge)", Fx::ToFixed(1e12f), INT32_MAX},
        {"ToInt(-1)", Fx::ToInt(-1), -1},
        {"FromParts(1, 500)", Fx::FromParts(1, 500), 6144},
        {"FromParts(1, 5)", Fx::FromParts(1, 5), 4116},
        {"FromParts(-2, 250)", Fx::FromParts(-2, 250), -7168},
    });
    EXPECT_FLOAT_EQ(Fx::ToFloat(6144), 1.5f);
}

// A product is shifted down by 12 bits: 6144 * 6144 / 4096 = 9216. The shift floors, so the tiny
// negative product stays -1, whereas division drops the fraction: -1365.33 becomes -1365. Dividing
// by zero gives 0, and a product too large wraps instead of clamping.
TEST(FxMathTest, ArithmeticShiftsFloorAndDivisionTruncates) {
    ExpectAll({
        {"Mul(1.5, 1.5)", Fx::Mul(6144, 6144), 9216},
        {"Mul(-1, 1)", Fx::Mul(-1, 1), -1},
        {"Div(1, 2)", Fx::Div(4096, 8192), 2048},
        {"Div by 0", Fx::Div(4096, 0), 0},
        {"Div(-1, 3) truncates", Fx::Div(-4096, 3 * 4096), -1365},
        {"DegToRadians(180)", Fx::DegToRadians(180 * 4096), 12867},
        {"RadToDegrees(pi)", Fx::RadToDegrees(12868), 180 * 4096},
        {"Mul keeps the low 32 bits", Fx::Mul(Fx::MaxValueFx, Fx::Two), -8194},
    });
}

TEST(FxMathTest, SquareRoot) {
    ExpectAll({
        {"Sqrt(1)", Fx::Sqrt(4096), 4096},
        {"Sqrt(4)", Fx::Sqrt(16384), 8192},
        {"Sqrt(2)", Fx::Sqrt(8192), 5792},
        {"Sqrt(100)", Fx::Sqrt(409600), 40960},
        {"Sqrt(0)", Fx::Sqrt(0), 0},
    });
    EXPECT_NEAR(Fx::ToFloat(Fx::Sqrt(Fx::ToFixed(250000))), 500.0f, 0.02f);
    // The inner handler checks the message, then rethrows so that the outer check still sees the
    // exception type.
    EXPECT_THROW(
        {
            try {
                Fx::Sqrt(-1);
            } catch (const std::domain_error& error) {
                EXPECT_STREQ(error.what(), "Input Error - less than zero");
                throw;
            }
        },
        std::domain_error);
}

// Angles are raw radians, with 6434 for a quarter turn. The expected values are those of the
// lookup table, not exact sines: a quarter turn gives 4080 instead of 4096, and pi gives 214
// instead of 0.
TEST(FxMathTest, TrigonometryFollowsTheTable) {
    ExpectAll({
        {"Sin(0)", Fx::Sin(0), 0},
        {"Sin(pi/2)", Fx::Sin(6434), 4080},
        {"Sin(3pi/2)", Fx::Sin(19302), -4095},
        {"Sin(-pi/2)", Fx::Sin(-6434), -4095},
        {"Sin(pi)", Fx::Sin(12868), 214},
        {"Sin(2pi)", Fx::Sin(25736), -357},
        {"Sin(2pi + 1)", Fx::Sin(25736 + 4096), Fx::Sin(4096)},
        {"Sin(1)", Fx::Sin(4096), 3434},
        {"Cos(0)", Fx::Cos(0), 4080},
        {"Tan(0)", Fx::Tan(0), 0},
        {"Asin(0)", Fx::Asin(0), 1},
        {"Asin(1)", Fx::Asin(4096), 6434},
        {"Asin(-1)", Fx::Asin(-4096), -6434},
        {"Asin(0.5)", Fx::Asin(2048), 2146},
        {"Atan(1)", Fx::Atan(4096), 3218},
        {"Atan2(1, 0)", Fx::Atan2(4096, 0), 6434},
        {"Atan2(-1, 0)", Fx::Atan2(-4096, 0), -6434},
        {"Atan2(0, -1)", Fx::Atan2(0, -4096), 12867},
        {"Atan2(0, 0)", Fx::Atan2(0, 0), 0},
    });
    // Extreme angles wrap without leaving the table.
    EXPECT_NO_THROW(Fx::Sin(INT32_MIN));
    EXPECT_NO_THROW(Fx::Sin(INT32_MAX));
    // One raw unit above 1.0 is already outside the domain.
    EXPECT_THROW(Fx::Asin(4097), std::domain_error);
}

TEST(FxMathTest, ArctangentOfLargeValuesIsAQuarterTurn) {
    // The square of 725 no longer fits in 32 bits.
    for (const float real : {725.0f, 1000.0f, 1024.0f, 524287.0f}) {
        // 725 squared is 525625, or 2152960000 raw, just past `INT32_MAX`; 724 squared still fits.
        EXPECT_EQ(Fx::Atan(Fx::ToFixed(real)), Fx::PI_Half) << real;
        EXPECT_EQ(Fx::Atan(Fx::ToFixed(-real)), -Fx::PI_Half) << real;
    }
    EXPECT_EQ(Fx::Atan(INT32_MIN), -Fx::PI_Half);
    // Both arguments are negative, so the positive ratio's angle is moved back by pi. Here -0.001
    // becomes -4 raw, which makes the ratio 3072.
    EXPECT_EQ(Fx::Atan2(Fx::ToFixed(-3), Fx::ToFixed(-0.001f)), Fx::Atan(Fx::Div(Fx::ToFixed(3), 4)) - Fx::PI);
}

TEST(FxMathTest, ArctangentNeverThrowsAcrossTheRange) {
    // The counter is 64 bits wide because the last step goes past `INT32_MAX`. The odd stride
    // keeps changing the fractional bits.
    for (int64_t raw = INT32_MIN; raw <= INT32_MAX; raw += 4099) {
        ASSERT_NO_THROW(Fx::Atan(static_cast<int32_t>(raw))) << raw;
    }
    // A finer sweep from -3200 to 3200, around the values where the square stops fitting.
    for (int32_t raw = -4 * 4096 * 800; raw <= 4 * 4096 * 800; raw += 7) {
        ASSERT_NO_THROW(Fx::Atan(raw)) << raw;
    }
}

class FxMathBatteryTest : public test::CoreTest {};

TEST_F(FxMathBatteryTest, RunsOnceWhenAskedAndReportsEachTest) {
    auto& battery = world.Make<game::FxMathTest>();
    world.Step();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Test '"));
    // The flag is a one-shot request: the next step runs the battery and clears it.
    battery.execute = true;
    world.Step();
    EXPECT_FALSE(battery.execute);
    for (const char* name : {"FloatConversion", "MinValueFloat", "MaxValueFloat", "Mul", "Div", "Sqrt", "Sin", "Cos",
                             "Asin", "Atan", "Atan2"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Log, fmt::format("Test '{}'  Failure rate: ", name))) << name;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Passed Test 'Asin'  Failure rate: 0/1000 average error: "));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

}  // namespace
