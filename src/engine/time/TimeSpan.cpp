/*
 * Does span arithmetic on a signed 64-bit tick count and throws instead of wrapping. Whole parts
 * and operators go through the checked helpers, while fractional amounts share one rounding,
 * range-checked conversion.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace {

// The largest int64_t, 2^63 - 1, has no exact double and would round up to this value, so the
// bound is written out.
constexpr double kTickRange = 9223372036854775808.0;  // 2^63

[[noreturn]] void ThrowTooLong() {
    throw std::overflow_error("TimeSpan: too long");
}

int64_t CheckedAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) ThrowTooLong();
    return sum;
}

int64_t CheckedSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) ThrowTooLong();
    return difference;
}

TimeSpan FromUnits(double amount, int64_t ticksPerUnit) {
    if (std::isnan(amount)) throw std::invalid_argument("TimeSpan: the amount is not a number");
    // Goes to the nearest tick, halves away from zero: 0.00016 ms is 1.6 ticks and becomes 2.
    double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    // Has to come before the cast, which is undefined for a double out of range. -2^63 itself
    // fits, hence the inclusive lower bound; infinities fail here too.
    if (!(ticks < kTickRange && ticks >= -kTickRange)) ThrowTooLong();
    return TimeSpan(static_cast<int64_t>(ticks));
}
}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const std::pair<int, int64_t> parts[] = {{days, kTicksPerDay},
                                             {hours, kTicksPerHour},
                                             {minutes, kTicksPerMinute},
                                             {seconds, kTicksPerSecond},
                                             {milliseconds, kTicksPerMillisecond}};
    for (auto [count, ticksPerUnit] : parts) {
        int64_t ticks = 0;
        if (__builtin_mul_overflow(static_cast<int64_t>(count), ticksPerUnit, &ticks)) ThrowTooLong();
        // Parts may differ in sign: 1 hour and -30 minutes give 30 minutes. Each partial sum must
        // fit, so too many days throw even if negative hours would bring the total back.
        m_Ticks = CheckedAdd(m_Ticks, ticks);
    }
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, kTicksPerDay);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, kTicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, kTicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, kTicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, kTicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    // Throws for the lowest tick count, whose magnitude does not fit.
    return m_Ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(CheckedAdd(m_Ticks, other.m_Ticks));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return TimeSpan(CheckedSubtract(m_Ticks, other.m_Ticks));
}

TimeSpan TimeSpan::operator-() const {
    return TimeSpan(CheckedSubtract(0, m_Ticks));
}

std::string TimeSpan::ToString() const {
    // Built from the magnitude, so that the sign is written once and MinValue needs no negation.
    bool negative = m_Ticks < 0;
    // Unsigned negation wraps by definition, so the lowest count gives 2^63 here.
    uint64_t ticks = negative ? 0 - static_cast<uint64_t>(m_Ticks) : static_cast<uint64_t>(m_Ticks);
    uint64_t days = ticks / kTicksPerDay;
    // Whole days are already split off: 36 hours print as 1.12:00:00.
    uint64_t hours = ticks / kTicksPerHour % 24;
    uint64_t minutes = ticks / kTicksPerMinute % 60;
    uint64_t seconds = ticks / kTicksPerSecond % 60;
    uint64_t fraction = ticks % kTicksPerSecond;
    std::string text = negative ? "-" : "";
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    // Seven digits because a tick is 1e-7 s: half a second prints as .5000000.
    if (fraction > 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace engine
