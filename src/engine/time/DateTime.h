#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

/// Whether a date-time is in universal time, in the device's local time, or not said.
enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar date and time: 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), up to the end of
/// year 9999, with a kind. Comparisons and differences look at the ticks only, never at the kind.
///
/// It knows no time zone: the caller gives the offset of local time from universal time where one matters
/// (`ToLocal`, `ToUniversal`, the "zzz" of `ToString`).
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    /// std::out_of_range when `ticks` lies outside [0, kMaxTicks].
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// From calendar parts; std::out_of_range when one is outside its range (February 30, hour 24...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    /// 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }

    /// A UTC date-time from milliseconds since the Unix epoch; std::out_of_range beyond the calendar.
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    /// Milliseconds since the Unix epoch, the fraction cut off toward zero. The kind is not looked at.
    int64_t ToUnixMilliseconds() const;
    int64_t ToUnixSeconds() const;

    static bool IsLeapYear(int year);
    /// 28 to 31; std::out_of_range for a bad month or year.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return m_Ticks; }
    constexpr DateTimeKind Kind() const { return m_Kind; }
    /// The same ticks with another kind.
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(m_Ticks, kind); }

    int Year() const;
    int Month() const;  ///< 1 to 12
    int Day() const;    ///< 1 to 31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  ///< 1 to 366
    /// The same day at 00:00:00, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    /// Each throws std::out_of_range when the result leaves the calendar (and for NaN). Fractional amounts go
    /// to the nearest tick.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    /// Calendar months; the day is cut to the end of a shorter month (January 31 plus a month is February 28).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    /// Local time for a zone `utcOffset` ahead of universal time: the ticks moved by the offset, kind Local.
    DateTime ToLocal(TimeSpan utcOffset) const;
    /// Universal time from local time in a zone `utcOffset` ahead of it: the ticks moved back, kind Utc.
    DateTime ToUniversal(TimeSpan utcOffset) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    constexpr bool operator==(const DateTime& other) const { return m_Ticks == other.m_Ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return m_Ticks <=> other.m_Ticks; }

    /// Text in the invariant culture. `format` is one standard letter ("d", "D", "f", "F", "g", "G" (the
    /// default), "M", "o", "r", "s", "t", "T", "u", "y") or a custom pattern of yyyy, yy, y, MMMM, MMM, MM, M,
    /// dddd, ddd, dd, d, HH, H, hh, h, mm, m, ss, s, f to fffffff, F to FFFFFFF, tt, t, zzz, zz, z, K, quoted
    /// literals and \-escapes; ":" and "/" are written as they are. z, zz and zzz write `utcOffset`, or +00:00
    /// for a Utc value; K writes "Z" for Utc, `utcOffset` for Local and nothing for Unspecified. A standard
    /// letter that is not listed throws `FormatError`.
    std::string ToString(std::string_view format = {}, TimeSpan utcOffset = TimeSpan()) const;

    /// Reads "2027-01-05", "2027-01-05T12:00", "2027-01-05 12:00:30.25" and the like, with an optional "Z" or
    /// "+01:00" / "-0530" zone. With a zone the result is converted to UTC (kind Utc); without, it is
    /// Unspecified. Anything else gives none.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    /// Reads text that matches `format` exactly, made of the numeric parts yyyy, MM, M, dd, d, HH, H, mm, m,
    /// ss, s, f to fffffff and literals (quoted, escaped or plain); the kind is Unspecified. A mismatch or an
    /// impossible date gives none.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

private:
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil ToCivil() const;
    static int64_t DaysFromCivil(int year, int month, int day);

    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

}  // namespace engine
