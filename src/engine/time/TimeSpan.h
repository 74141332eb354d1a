#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// A signed length of time in 100 ns ticks.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}
    /// From parts, which may be of any sign and size; std::overflow_error when the sum leaves the range.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    /// From an amount of a unit, to the nearest tick. NaN throws std::invalid_argument, a value beyond the range
    /// std::overflow_error.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return m_Ticks; }
    /// Whole parts, each with the sign of the span: 1 day 2 h 3 min reads Days 1, Hours 2, Minutes 3.
    constexpr int Days() const { return static_cast<int>(m_Ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(m_Ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_Ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_Ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_Ticks / kTicksPerMillisecond % 1000); }

    /// The whole span in one unit, with fractions.
    double TotalDays() const { return static_cast<double>(m_Ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(m_Ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_Ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_Ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_Ticks) / kTicksPerMillisecond; }

    /// The length without its sign; std::overflow_error for `MinValue`.
    TimeSpan Duration() const;

    /// std::overflow_error when the result leaves the range.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// "[-][d.]hh:mm:ss[.fffffff]", as in "1.02:03:04" or "00:00:00.5000000".
    std::string ToString() const;

private:
    int64_t m_Ticks = 0;
};

}  // namespace engine
