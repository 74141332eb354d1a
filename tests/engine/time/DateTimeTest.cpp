/*
 * Pins down a calendar value stored as ticks since 1 January of year 1, together with a kind that
 * says whether it is local, universal or unspecified. The tests go from construction and range
 * checks through arithmetic and Unix time to offsets, formatting and parsing. Equality and
 * differences look at ticks alone, so the kind is checked separately wherever it matters.
 * Impossible parts and results out of range throw, text that fails to parse gives an empty
 * optional, and a bad format string throws FormatError.
 */
#include "engine/time/DateTime.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/text/FormatError.h"

namespace engine {
namespace {

TEST(DateTime, CountsTicksFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // A millisecond holds 10,000 ticks, so the last one of year 9999 starts 9,999 ticks before the
    // maximum, which is itself a valid value.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::kMaxTicks);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTime, CalendarParts) {
    DateTime t(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    // January's 31 days plus 29 make 60: the count starts at 1, not 0.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is one.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
}

TEST(DateTime, RefusesImpossibleParts) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
}

TEST(DateTime, ArithmeticAndDifferencesIgnoreTheKind) {
    DateTime start(2027, 1, 31, 12, 0, 0, 0, DateTimeKind::Local);
    // One and a half days are 36 hours, so noon on 31 January becomes midnight on 2 February. The
    // expected value has no kind, yet compares equal.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2027, 2, 2));
    EXPECT_EQ(start.AddMonths(1), DateTime(2027, 2, 28, 12, 0, 0));  // cut to the shorter month
    // Going back 13 months crosses two year ends, from January 2027 to December 2025, where day 31
    // exists and is kept.
    EXPECT_EQ(start.AddMonths(-13), DateTime(2025, 12, 31, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Half a second before noon is 11:59:59.500, so the millisecond part stays positive after a
    // step back.
    EXPECT_EQ(start.AddSeconds(-0.5).Millisecond(), 500);
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(start - DateTime(2027, 1, 30, 12, 0, 0, 0, DateTimeKind::Utc), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(start.SpecifyKind(DateTimeKind::Utc), start);
    EXPECT_LT(DateTime(2027, 1, 1), start);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    // NaN compares false with both limits, so a plain range check would let it through.
    EXPECT_THROW(start.AddDays(std::nan("")), std::out_of_range);
    EXPECT_THROW(start.AddYears(8000), std::out_of_range);
}

TEST(DateTime, UnixMillisecondsCutTowardZero) {
    EXPECT_EQ(DateTime(1970, 1, 2).ToUnixMilliseconds(), 86'400'000);
    EXPECT_EQ(DateTime(1970, 1, 2).ToUnixSeconds(), 86'400);
    // Five ticks before the epoch are a small fraction of a millisecond, which cuts to 0; rounding
    // down would give -1. The next line is a whole millisecond before it and does give -1.
    EXPECT_EQ(DateTime(1970, 1, 1).AddTicks(-5).ToUnixMilliseconds(), 0);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).ToUnixMilliseconds(), -1);
    DateTime stamp = DateTime::FromUnixMilliseconds(1'800'000'000'123);
    EXPECT_EQ(stamp.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(stamp.ToUnixMilliseconds(), 1'800'000'000'123);
    EXPECT_EQ(stamp.ToString("o"), "2027-01-15T08:00:00.1230000Z");
    // The count itself is a valid integer, but turned into ticks it would not fit 64 bits, so it
    // has to be refused before the value wraps.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(INT64_MAX), std::out_of_range);
}

TEST(DateTime, LocalAndUniversalMoveByTheGivenOffset) {
    DateTime utc(2027, 1, 5, 23, 30, 0, 0, DateTimeKind::Utc);
    // 23:30 plus two hours is 01:30 on the next day, so the shift has to carry into the date.
    DateTime local = utc.ToLocal(TimeSpan(2, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Day(), 6);
    EXPECT_EQ(local.Hour(), 1);
    EXPECT_EQ(local.ToUniversal(TimeSpan(2, 0, 0)).Ticks(), utc.Ticks());
}

TEST(DateTime, CustomAndStandardFormatsAreInvariant) {
    DateTime t(2027, 1, 5, 9, 3, 7, 45, DateTimeKind::Local);
    // Both parts carry the sign: -5 hours and -30 minutes make -05:30, whereas -5 with +30 would
    // make -04:30.
    TimeSpan zone(-5, -30, 0);
    struct Case {
        const char* format;
        const char* expected;
    };
    // A single letter selects a standard format, so "d" is the whole short date and "%d" is needed
    // for the bare day. The lowercase f keeps trailing zeros and the capital F drops them: 45 ms
    // is "045" under both "fff" and "FFFFFFF", and "ff" cuts it to "04" without rounding.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2027-01-05 09:03:07"},
        {"yyyy/MM/dd HH:mm", "2027/01/05 09:03"},
        {"H:mm:ss zzz dd/MM/yy ", "9:03:07 -05:30 05/01/27 "},
        {"d M yy y", "5 1 27 27"},
        {"ddd dddd MMM MMMM", "Tue Tuesday Jan January"},
        {"h:mm tt", "9:03 AM"},
        {"fff FFFFFFF ff", "045 045 04"},
        {"ss.FFF", "07.045"},
        {"'at' HH\\h", "at 09h"},
        {"z zz K", "-5 -05 -05:30"},
        {"", "01/05/2027 09:03:07"},
        {"d", "01/05/2027"},
        {"s", "2027-01-05T09:03:07"},
        {"t", "09:03"},
        {"D", "Tuesday, 05 January 2027"},
        {"o", "2027-01-05T09:03:07.0450000-05:30"},
        {"%d", "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(t.ToString(c.format, zone), c.expected) << c.format;
    // K writes nothing for an unspecified kind, which leaves the trailing space.
    EXPECT_EQ(DateTime(2027, 1, 5, 15, 0, 0).ToString("hh tt K"), "03 PM ");
    // With no fraction left to write, the point before FFF goes too.
    EXPECT_EQ(DateTime(2027, 1, 5, 0, 0, 0).ToString("ss.FFF"), "00");
    // A universal time ignores the zone passed in.
    EXPECT_EQ(DateTime(2027, 1, 5, 0, 0, 0, 0, DateTimeKind::Utc).ToString("zzz K", zone), "+00:00 Z");
    EXPECT_THROW(t.ToString("Q"), FormatError);
    // Seven fraction digits reach a single tick, so an eighth is refused.
    EXPECT_THROW(t.ToString("ffffffff"), FormatError);
    EXPECT_THROW(t.ToString("'open"), FormatError);
}

TEST(DateTime, ParsesIso8601) {
    struct Case {
        const char* text;
        DateTime expected;
        // Held apart from the expected value because comparing two DateTimes would not notice a
        // wrong kind.
        DateTimeKind kind;
    };
    // An offset is subtracted to reach universal time: 12:00+01:00 is 11:00, and 00:30-05:30 is
    // 06:00. Fraction digits past the seventh are cut, not rounded: .123456789 gives 1,234,567
    // ticks.
    const Case cases[] = {
        {"2027-01-05", DateTime(2027, 1, 5), DateTimeKind::Unspecified},
        {"2027-01-05T12:00", DateTime(2027, 1, 5, 12, 0, 0), DateTimeKind::Unspecified},
        {"2027-01-05 12:00:30.25", DateTime(2027, 1, 5, 12, 0, 30, 250), DateTimeKind::Unspecified},
        {"2027-01-05T12:00:00Z", DateTime(2027, 1, 5, 12, 0, 0), DateTimeKind::Utc},
        {"2027-01-05T12:00:00+01:00", DateTime(2027, 1, 5, 11, 0, 0), DateTimeKind::Utc},
        {"2027-01-05T00:30:00-0530", DateTime(2027, 1, 5, 6, 0, 0), DateTimeKind::Utc},
        {"2027-01-05T12:00:00.123456789Z", DateTime(2027, 1, 5, 12, 0, 0).AddTicks(1234567), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        std::optional<DateTime> parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
    // Well-formed text can still fail: 0001-01-01T00:00+01:00 would fall an hour before the
    // smallest value, and that must come back empty instead of throwing.
    for (const char* bad : {"", "2027", "2027-1-05", "2027-02-30", "2027-01-05T25:00", "2027-01-05T12",
                            "2027-01-05T12:00Zjunk", "2027-01-05T12:00+1", "0001-01-01T00:00+01:00", "x"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
    }
}

TEST(DateTime, ParsesExactFormats) {
    std::optional<DateTime> parsed = DateTime::ParseExact("2027/01/05 18:30", "yyyy/MM/dd HH:mm");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, DateTime(2027, 1, 5, 18, 30, 0));
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::ParseExact("5.1.2027 7:05:09.120", "d.M.yyyy H:mm:ss.fff"), DateTime(2027, 1, 5, 7, 5, 9, 120));
    EXPECT_EQ(DateTime::ParseExact("on 2027-01-05", "'on' yyyy-MM-dd"), DateTime(2027, 1, 5));
    // Two-letter parts need both digits, and text left over after the format, even one space, is a
    // mismatch.
    for (const char* bad : {"2027/1/05 18:30", "2027/01/05 18:30 ", "2027/02/30 18:30", "2027/01/05", "abc"}) {
        EXPECT_FALSE(DateTime::ParseExact(bad, "yyyy/MM/dd HH:mm")) << bad;
    }
    // A format that parsing does not support is the caller's mistake, so it throws where
    // mismatched text gives an empty result.
    EXPECT_THROW(DateTime::ParseExact("Jan", "MMM"), FormatError);
}

}  // namespace
}  // namespace engine
