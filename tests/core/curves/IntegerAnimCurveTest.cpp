/*
 * Checks the integer step curve, the helpers that reshape engine curves, and the two motion
 * polynomials. The integer curve keeps its keys in time order, holds each value until the next
 * key, and converts to and from the engine's float curves. The helpers return new curves, so one
 * source serves several checks. Only the integer curve's tests need a world, whose log shows the
 * unsupported wrap modes.
 */
#include "core/curves/IntegerAnimCurve.h"

#include <cmath>

#include "core/CoreTest.h"
#include "core/curves/AnimationCurveExtensions.h"
#include "core/curves/MotionCubic.h"
#include "core/curves/MotionQuadratic.h"

namespace {

using game::IntegerAnimCurve;
using game::IntegerKeyframe;
namespace Ext = game::AnimationCurveExtensions;

class IntegerAnimCurveTest : public test::CoreTest {};

TEST_F(IntegerAnimCurveTest, StepsBetweenKeysAndClampsOutside) {
    // Given in reverse, so key 0 having time 0 shows that the constructor sorts them.
    const IntegerKeyframe keys[] = {{10, 7}, {0, 5}};
    IntegerAnimCurve curve(keys);
    EXPECT_EQ(curve.GetKeyTime(0), 0);
    EXPECT_EQ(curve.Evaluate(0), 5);
    // No blending: time 9 still holds the 5 set at time 0, and the 7 starts exactly at 10.
    EXPECT_EQ(curve.Evaluate(9), 5);
    EXPECT_EQ(curve.Evaluate(10), 7);
    EXPECT_EQ(curve.Evaluate(20), 7);
    EXPECT_EQ(curve.Evaluate(-5), 5);
    EXPECT_EQ(IntegerAnimCurve().Evaluate(3), 0);

    curve.postWrapMode = engine::WrapMode::Loop;
    // An unsupported mode does not fall back to clamping, which would give 7 here; it logs an
    // error and returns 0.
    EXPECT_EQ(curve.Evaluate(20), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unsupported postWrapMode: Loop"));
    curve.preWrapMode = engine::WrapMode::PingPong;
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unsupported preWrapMode: PingPong"));
}

TEST_F(IntegerAnimCurveTest, AddingAtAnExistingTimeReplaces) {
    IntegerAnimCurve curve;
    // AddKey returns the index where the key landed. Time 1 goes in front of time 5, also at index
    // 0, so the replaced key at time 5 is then found at index 1.
    EXPECT_EQ(curve.AddKey(5, 1), 0);
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    EXPECT_EQ(curve.AddKey(5, 9), 1);
    EXPECT_EQ(curve.keyCount(), 2);
    EXPECT_EQ(curve.GetKeyValue(1), 9);
    // No key has time 4, so nothing is removed, not even the nearest key.
    curve.RemoveKeyAtTime(4);
    EXPECT_EQ(curve.keyCount(), 2);
    curve.RemoveKeyAtTime(5);
    EXPECT_EQ(curve.keyCount(), 1);
    EXPECT_THROW(curve.GetKeyValue(1), std::out_of_range);
}

TEST_F(IntegerAnimCurveTest, ConvertsToAndFromEngineCurves) {
    // Both numbers go up to the next integer: 0.2 becomes time 1 and -1.5 becomes value -1.
    // Rounding to the nearest would give time 0.
    engine::AnimationCurve source{{0.2f, -1.5f, 0, 0}};
    source.SetPostWrapMode(engine::WrapMode::Once);
    const IntegerAnimCurve curve(source);
    ASSERT_EQ(curve.keyCount(), 1);
    EXPECT_EQ(curve.GetKeyTime(0), 1);
    EXPECT_EQ(curve.GetKeyValue(0), -1);
    EXPECT_EQ(curve.postWrapMode, engine::WrapMode::Once);

    IntegerAnimCurve fixed;
    fixed.AddKey(4096, 2048);
    // True reads the integers as fixed point with 4096 as one: 4096 becomes 1.0 and 2048 becomes
    // 0.5. False keeps the plain numbers, as the last check shows.
    const engine::AnimationCurve real = fixed.ToAnimationCurve(true);
    ASSERT_EQ(real.Length(), 1);
    EXPECT_EQ(real[0].time, 1.0f);
    EXPECT_EQ(real[0].value, 0.5f);
    EXPECT_TRUE(std::isinf(real[0].inTangent));
    EXPECT_EQ(real[0].outTangent, 0);
    EXPECT_EQ(fixed.ToAnimationCurve(false)[0].time, 4096.0f);
}

TEST(AnimationCurveExtensionsTest, BarChartClosesOnlyWhereTheNextKeyIsFar) {
    const engine::AnimationCurve source{{0, 2, 0, 0}, {1, 3, 0, 0}};
    const engine::AnimationCurve bars = Ext::CreateBarChart(source, 1);
    ASSERT_EQ(bars.Length(), 4);
    // Bars of width 1 are centred on their keys: value 2 from -0.5 to 0.5, value 3 from 0.5 to
    // 1.5. The extra key at -0.51 holds 0 just before the first bar. The bars touch at 0.5, so no
    // zero is put between them.
    const float times[] = {-0.51f, -0.5f, 0.5f, 1.5f};
    const float values[] = {0, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(bars[i].time, times[i]);
        EXPECT_EQ(bars[i].value, values[i]);
    }
    EXPECT_EQ(Ext::CreateBarChart(engine::AnimationCurve(), 1).Length(), 0);
}

TEST(AnimationCurveExtensionsTest, MirrorOffsetAndArea) {
    const float inf = std::numeric_limits<float>::infinity();
    engine::AnimationCurve source{{0, 1, inf, 2}, {1, 3, -1, 0}};
    source.SetPreWrapMode(engine::WrapMode::Loop);
    const engine::AnimationCurve mirrored = Ext::MirrorY(source);
    EXPECT_EQ(mirrored[0].value, -1);
    // Values and finite tangents change sign, but an infinite tangent stays as it was.
    EXPECT_EQ(mirrored[0].inTangent, inf);
    EXPECT_EQ(mirrored[0].outTangent, -2);
    EXPECT_EQ(mirrored[1].inTangent, 1);
    EXPECT_EQ(mirrored.PreWrapMode(), engine::WrapMode::Loop);

    // Moves times by 2 and values by -1, so key (1, 3) becomes (3, 2); a shift leaves slopes
    // alone.
    const engine::AnimationCurve moved = Ext::Offset(source, 2, -1);
    EXPECT_EQ(moved[1].time, 3);
    EXPECT_EQ(moved[1].value, 2);
    EXPECT_EQ(moved[1].inTangent, -1);

    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0, 0, 2, 2);
    // Under y = x from 0 to 2 the area is 2 * 2 / 2 = 2. A last argument of 0 gives 0.
    EXPECT_NEAR(Ext::AreaUnderCurve(line, 0, 2, 4), 2.0f, 1e-5f);
    EXPECT_EQ(Ext::AreaUnderCurve(line, 0, 2, 0), 0);
}

TEST(MotionTest, EndsMeetAndVelocitiesMatch) {
    const game::MotionCubic cubic(0);
    EXPECT_FLOAT_EQ(cubic.Get(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(cubic.GetVelocity(0), 0);
    EXPECT_FLOAT_EQ(cubic.Get(2), 1);
    const game::MotionQuadratic linear(1);
    EXPECT_EQ(linear.a, 0);
    EXPECT_FLOAT_EQ(linear.Get(0.25f), 0.25f);
    // The argument is the starting velocity. To reach 1 at time 1 from 1.5, the curve is -0.5t² +
    // 1.5t, whose velocity at the end is -1 + 1.5 = 0.5. Times outside 0 to 1 are clamped, here to
    // 0.
    const game::MotionQuadratic fast(1.5f);
    EXPECT_FLOAT_EQ(fast.GetVelocity(1), 0.5f);
    EXPECT_FLOAT_EQ(fast.Get(-1), 0);
}

}  // namespace
