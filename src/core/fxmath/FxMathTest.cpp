/*
 * Puts the same reals, mostly random ones, through a floating-point and a fixed-point function and
 * reports how far apart the results land. Setting the flag makes OnFrame call RunAll, which passes
 * RunTest one Draw per test, built with Conversion, Unary or Binary. RunTest calls that Draw once
 * per cycle, gathers the errors and logs them.
 */
#include "core/fxmath/FxMathTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fxmath/FxMath.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/text/Strings.h"

namespace game {

DESCRIBE(FxMathTest, engine::Component) {
    FIELD(execute);
}

namespace {
constexpr float kMulRange = 724.076f;     // the square of this is the largest real in use
constexpr float kAngleRange = 9.424778f;  // 3 pi / 2

float DrawReal(float min, float max) {
    return engine::Random::Global().Range(min, max);
}

float ClampReference(float value) {
    return std::clamp(value, FxMath::MinValueFloat, FxMath::MaxValueFloat);
}

FxMathTest::Sample Conversion(float real) {
    // Rounding to the nearest step is off by at most 1/8192, about 0.000122, which fits the 0.0002
    // allowed for the round trip.
    return {real, FxMath::ToFloat(FxMath::ToFixed(real))};
}

/// A test of a function of one real against its float reference.
FxMathTest::Draw Unary(float min, float max, float (*reference)(float), int32_t (*fixed)(int32_t)) {
    // The captures are copies, so the lambda can outlive this call. The reference gets x
    // unrounded, so the measured error includes rounding the input to fixed point.
    return [=] {
        const float x = DrawReal(min, max);
        return FxMathTest::Sample{reference(x), FxMath::ToFloat(fixed(FxMath::ToFixed(x)))};
    };
}

/// A test of a function of two reals against its float reference.
FxMathTest::Draw Binary(float range, float (*reference)(float, float), int32_t (*fixed)(int32_t, int32_t)) {
    return [=] {
        const float a = DrawReal(-range, range);
        const float b = DrawReal(-range, range);
        return FxMathTest::Sample{reference(a, b), FxMath::ToFloat(fixed(FxMath::ToFixed(a), FxMath::ToFixed(b)))};
    };
}

int32_t SqrtOnce(int32_t a) {
    return FxMath::Sqrt(a);
}

std::string Real(float value) {
    return engine::Strings::ToString(value);
}
}  // namespace

void FxMathTest::OnFrame() {
    if (!execute) return;
    // Cleared before the run, so one setting gives one run even if a test throws.
    execute = false;
    RunAll();
}

void FxMathTest::RunAll() {
    constexpr int kCycles = 1000;
    constexpr float kConversionEpsilon = 0.0002f;
    constexpr float kArithmeticEpsilon = 0.2f;
    constexpr float kTrigEpsilon = 0.15f;
    constexpr float kInverseEpsilon = 0.1f;
    RunTest("FloatConversion", kCycles, kConversionEpsilon,
            [] { return Conversion(DrawReal(FxMath::MinValueFloat, FxMath::MaxValueFloat)); });
    RunTest("MinValueFloat", 1, kConversionEpsilon, [] { return Conversion(FxMath::MinValueFloat); });
    RunTest("MaxValueFloat", 1, kConversionEpsilon, [] { return Conversion(FxMath::MaxValueFloat); });
    // Each input may be off by 1/8192, which a factor near 724 turns into about 0.088; the two
    // together reach about 0.177 of the 0.2 allowed.
    RunTest("Mul", kCycles, kArithmeticEpsilon, Binary(kMulRange, [](float a, float b) { return a * b; }, FxMath::Mul));
    RunTest("Div", kCycles, kArithmeticEpsilon,
            Binary(FxMath::MaxValueFloat, [](float a, float b) { return a / b; }, FxMath::Div));
    RunTest("Sqrt", kCycles, 0.02f, Unary(0, FxMath::MaxValueFloat, [](float x) { return std::sqrt(x); }, SqrtOnce));
    // The sine drops up to 0.1 radian and then up to a degree, about 0.117 together, within the
    // 0.15 allowed. The range runs past a full turn both ways, so wrapping is exercised too.
    RunTest("Sin", kCycles, kTrigEpsilon,
            Unary(-kAngleRange, kAngleRange, [](float x) { return std::sin(x); }, FxMath::Sin));
    RunTest("Cos", kCycles, kTrigEpsilon,
            Unary(-kAngleRange, kAngleRange, [](float x) { return std::cos(x); }, FxMath::Cos));
    // Both ends of the range are legal: 1 converts to exactly One, which Asin still accepts.
    RunTest("Asin", kCycles, kInverseEpsilon, Unary(-1, 1, [](float x) { return std::asin(x); }, FxMath::Asin));
    RunTest("Atan", kCycles, kInverseEpsilon, Unary(-1, 1, [](float x) { return std::atan(x); }, FxMath::Atan));
    RunTest("Atan2", kCycles, kInverseEpsilon,
            Binary(FxMath::MaxValueFloat, [](float y, float x) { return std::atan2(y, x); }, FxMath::Atan2));
}

void FxMathTest::RunTest(std::string_view name, int cycles, float epsilon, const Draw& draw) {
    int failures = 0;
    float total = 0;
    // Starts at the largest float so that the first error replaces it; with no cycles it is logged
    // as it stands.
    float minError = std::numeric_limits<float>::max();
    float maxError = 0;
    for (int i = 0; i < cycles; ++i) {
        const Sample sample = draw();
        const float error = std::abs(ClampReference(sample.reference) - sample.result);
        // An error equal to epsilon passes, and a single larger one marks the whole test FAILED.
        if (error > epsilon) ++failures;
        total += error;
        minError = std::min(minError, error);
        maxError = std::max(maxError, error);
    }
    const float average = cycles > 0 ? total / static_cast<float>(cycles) : 0;
    engine::Log::Info(
        "{} Test '{}'  Failure rate: {}/{} average error: {} minError: {} maxError: {} errorRange: {} "
        "total error: {}",
        failures == 0 ? "Passed" : "FAILED", name, failures, cycles, Real(average), Real(minError), Real(maxError),
        Real(maxError - minError), Real(total));
}

void FxMathTest::LogTestFail(std::string_view name, int count, int cycles, float error) {
    engine::Log::Info("Test '{}' {}/{} failed by: {}", name, count, cycles, Real(error));
}

}  // namespace game
