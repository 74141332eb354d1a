/*
 * Does arithmetic, roots and trigonometry on raw integers, with floats only at the conversions and
 * in an error message. Products and quotients are formed in 64 bits before Low32 cuts them back,
 * so an oversized result wraps instead of saturating. Cosine and tangent come from the
 * table-driven sine; the arctangents reduce to Asin, which needs Sqrt.
 */
#include "core/fxmath/FxMath.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/text/Strings.h"

namespace game::FxMath {

namespace {
constexpr int32_t PI_OneDotHalf = 19302;
/// `RadToDeg` / 10: the sine counts whole degrees from whole tenths of a radian.
constexpr int32_t kTenthRadToDeg = 23468;
constexpr int32_t kSmallSqrtLimit = 409600;    // 100.0
constexpr int32_t kMediumSqrtLimit = 4096001;  // just over 1000.0

int32_t Low32(int64_t value) {
    return static_cast<int32_t>(value);
}

int32_t SinLookup(int32_t i, int32_t j) {
    const auto index = static_cast<size_t>(i);
    // Entry 90 has no successor, so it is returned before index + 1 is read.
    if (i > 89 || j < 1 || j > 9) return SIN_TABLE[index];
    return SIN_TABLE[index] + Mul(Div(SIN_TABLE[index + 1] - SIN_TABLE[index], 10), j);
}

/// Into 0 ... PI_2, where PI_2 itself stays.
int32_t WrapAngle(int32_t i) {
    int64_t angle = i;
    // Adds the fewest whole turns that reach 0 or more: -1 gains one and becomes 25735, and -25736
    // becomes 0.
    if (angle < 0) angle += int64_t{PI_2} * ((int64_t{PI_2} - 1 - angle) / PI_2);
    if (angle > PI_2) angle %= PI_2;
    return Low32(angle);
}
}  // namespace

float ToFloat(int32_t fx) {
    return static_cast<float>(static_cast<double>(fx) * (1.0 / One));
}

int32_t ToInt(int32_t fx) {
    return fx >> SHIFT;
}

int32_t ToFixed(float fl) {
    const double scaled = engine::Mathf::RoundToEven(static_cast<double>(fl) * One);
    if (std::isnan(scaled)) return 0;
    if (scaled >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (scaled <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

int32_t FromParts(int32_t PreDecimal, int32_t PostDecimal) {
    int32_t value = ToFixed(static_cast<float>(PreDecimal));
    // The parts are added with their own signs: 3 and 250 give 12288 + 1024 = 13312, or 3.25,
    // while -1 and 500 give -0.5.
    if (PostDecimal != 0) value = Low32(int64_t{value} + ToFixed(static_cast<float>(PostDecimal)) / 1000);
    return value;
}

int32_t Mul(int32_t a, int32_t b) {
    return Low32((int64_t{a} * b) >> SHIFT);
}

int32_t Div(int32_t a, int32_t divisor) {
    if (divisor == 0) return 0;
    return Low32((int64_t{a} << SHIFT) / divisor);
}

int32_t DegToRadians(int32_t degreesFx) {
    return Low32((int64_t{degreesFx} << SHIFT) / RadToDeg);
}

int32_t RadToDegrees(int32_t radiansFx) {
    return Low32((int64_t{radiansFx} * RadToDeg) >> SHIFT);
}

int32_t Sqrt(int32_t a, int32_t numberOfIterations) {
    if (a < 0) throw std::domain_error("Input Error - less than zero");
    if (a == 0) return 0;
    int32_t x = Low32((int64_t{a} + One) >> 1);
    // Averages x with a / x; for 4.0 the raw values run 10240, 8396, 8194, 8192. Above 1.0 a
    // larger input starts further from its root and needs more rounds.
    for (int32_t i = 0; i < numberOfIterations; ++i) x = Low32((int64_t{x} + Div(a, x)) >> 1);
    return x;
}

int32_t Sqrt(int32_t a) {
    if (a <= kSmallSqrtLimit) return Sqrt(a, 8);
    if (a < kMediumSqrtLimit) return Sqrt(a, 12);
    return Sqrt(a, 16);
}

int32_t Sin(int32_t i) {
    i = WrapAngle(i);
    // Mul by a plain 10 leaves whole tenths of a radian, then whole degrees: 8192 (2.0) gives 20,
    // then 114, and the second quadrant reads entry 180 - 114 = 66, which is 3741.
    const int32_t degrees = Mul(Mul(i, 10), kTenthRadToDeg);
    const bool onAxis = i == 0 || i == PI_Half || i == PI || i == PI_OneDotHalf || i == PI_2;
    const int32_t step = onAxis ? 0 : Mul(Mul(i, 100), kTenthRadToDeg) - Mul(degrees, 10);
    if (degrees <= 90) return SinLookup(degrees, step);
    if (degrees <= 180) return SinLookup(180 - degrees, step);
    if (degrees <= 270) return -SinLookup(degrees - 180, step);
    return -SinLookup(360 - degrees, step);
}

int32_t Cos(int32_t i) {
    return Sin(Low32(int64_t{i} + PI_Half));
}

int32_t Tan(int32_t i) {
    const int32_t c = Cos(i);
    return c == 0 ? MinValueFx : Div(Sin(i), c);
}

int32_t Asin(int32_t F) {
    const int32_t x = F < 0 ? Low32(-int64_t{F}) : F;
    if (x > One) throw std::domain_error("Bad Asin Input:" + engine::Strings::ToString(ToFloat(x)));
    // The added constants carry 24 fraction bits and each shift returns p to 12. Times the root of
    // 1 - x, p approximates the arccosine, which is 0 at x = 1, so Asin(One) is exactly PI_Half.
    int32_t p = Low32((35 * int64_t{x} - 599880) >> SHIFT);
    p = Low32((int64_t{p} * x + 1420468) >> SHIFT);
    p = Low32((int64_t{p} * x - 3592413) >> SHIFT);
    p = Low32((int64_t{p} * x + 26353447) >> SHIFT);
    const int32_t r = Mul(Sqrt(One - x), p);
    return F >= 0 ? PI_Half - r : r - PI_Half;
}

int32_t Atan(int32_t F) {
    // Past about 724.08 the square leaves 32 bits, where the arctangent is pi/2 to the last step anyway.
    const int64_t squarePlusOne = ((int64_t{F} * F) >> SHIFT) + One;
    if (squarePlusOne > std::numeric_limits<int32_t>::max()) return F < 0 ? -PI_Half : PI_Half;
    return Asin(Div(F, Sqrt(static_cast<int32_t>(squarePlusOne))));
}

int32_t Atan2(int32_t F1, int32_t F2) {
    if (F1 == 0 && F2 == 0) return 0;
    const int32_t q = Div(F1, F2);
    if (F2 > 0) return Atan(q);
    if (F2 == 0) return F1 < 0 ? -PI_Half : PI_Half;
    // For negative x the angle is measured back from PI: y = 1 and x = -1 give a = 1.0, so the
    // result is PI less about 45 degrees.
    const int32_t a = q < 0 ? Low32(-int64_t{q}) : q;
    return F1 >= 0 ? PI - Atan(a) : Atan(a) - PI;
}

}  // namespace game::FxMath
