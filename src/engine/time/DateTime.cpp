/*
 * Holds a date and time as one count of 100 ns ticks from the start of year 1, and converts it to
 * and from calendar parts and text. The tick constructor refuses counts outside years 1 to 9999,
 * and the arithmetic ends in it, so results stay in that range. Calendar work goes through
 * std::chrono days, shifted between year 1 and 1970. Formatting and exact parsing share one path:
 * a standard letter is expanded to a custom pattern, which is split into tokens that are then
 * written or read in order. The parsers return none for text that does not fit, while a bad format
 * throws.
 */
#include "engine/time/DateTime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/text/FormatError.h"

namespace engine {

namespace {

// 719162 days, with no remainder because the epoch falls on a midnight.
constexpr int64_t kDaysToUnixEpoch = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;
constexpr int kMaxYear = 9999;
constexpr int kFractionDigits = 7;  // a tick is a ten-millionth of a second
// Indexed by a number of digits. With n digits written, one unit of the last digit is worth
// kFractionScale[7 - n] ticks: for three digits, 10,000.
constexpr int64_t kFractionScale[kFractionDigits + 1] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};

// Indexed by DayOfWeek, so Sunday must stay first.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

// Standard one-letter formats of the invariant culture, as the custom patterns they stand for.
struct StandardFormat {
    char letter;
    std::string_view pattern;
};
constexpr StandardFormat kStandardFormats[] = {
    {'d', "MM/dd/yyyy"},
    {'D', "dddd, dd MMMM yyyy"},
    {'f', "dddd, dd MMMM yyyy HH:mm"},
    {'F', "dddd, dd MMMM yyyy HH:mm:ss"},
    {'g', "MM/dd/yyyy HH:mm"},
    {'G', "MM/dd/yyyy HH:mm:ss"},
    {'M', "MMMM dd"},
    {'m', "MMMM dd"},
    {'o', "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"},
    {'O', "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"},
    {'r', "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"},
    {'R', "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"},
    {'s', "yyyy'-'MM'-'dd'T'HH':'mm':'ss"},
    {'t', "HH:mm"},
    {'T', "HH:mm:ss"},
    {'u', "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"},
    {'y', "yyyy MMMM"},
    {'Y', "yyyy MMMM"},
};

// One piece of a custom pattern: a run of one pattern letter, or literal text.
struct Token {
    char letter = 0;  // 0 for a literal
    int count = 0;
    std::string literal;
};

// Each of these letters needs a case in DateTime::ToString, or its run would print nothing.
// ParseExact reads only some of them and throws for the rest.
bool IsPatternLetter(char c) {
    return std::string_view("yMdHhmsfFtzKg").find(c) != std::string_view::npos;
}

// Splits a pattern into runs of one letter and literals: "HH:mm" gives H twice, the literal ":",
// and m twice. The length of a run selects the form to print.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&tokens](std::string_view text) {
        // Neighbouring literals join into one token, so quoted, escaped and plain text in a row is
        // a single piece to compare when parsing.
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
        tokens.back().literal += text;
    };
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Only the same kind of quote closes a literal, so a double-quoted one may contain
            // single quotes.
            size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) throw FormatError("DateTime: unclosed quote in the format");
            addLiteral(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size()) throw FormatError("DateTime: the format ends in an escape");
            addLiteral(pattern.substr(i + 1, 1));
            i += 2;
        } else if (c == '%') {
            ++i;  // marks a one-letter custom pattern
        } else if (IsPatternLetter(c)) {
            size_t end = pattern.find_first_not_of(c, i);
            if (end == std::string_view::npos) end = pattern.size();
            tokens.push_back({c, static_cast<int>(end - i), {}});
            i = end;
        } else {
            // Goes byte by byte, but addLiteral joins the bytes again, so a UTF-8 character of
            // several bytes comes through whole.
            addLiteral(pattern.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

std::string_view Expand(std::string_view format) {
    if (format.empty()) format = "G";
    // A single character must be a standard format. A lone custom letter needs the percent sign:
    // "%d" has two characters, passes through here and prints the day, while "d" alone prints the
    // whole date.
    if (format.size() != 1) return format;
    for (const StandardFormat& standard : kStandardFormats) {
        if (standard.letter == format[0]) return standard.pattern;
    }
    throw FormatError(fmt::format("DateTime: unknown standard format \"{}\"", format));
}

// `width` is a minimum: 2024 padded to three stays "2024".
std::string Padded(int64_t value, int width) {
    return fmt::format("{:0{}}", value, width);
}

// A day or month name: abbreviated to three letters for a run of three, in full for more.
std::string_view Name(std::string_view name, int count) {
    return count == 3 ? name.substr(0, 3) : name;
}

std::string Offset(TimeSpan offset, int count) {
    int64_t minutes = offset.Ticks() / TimeSpan::kTicksPerMinute;
    // The sign comes from the whole offset before the hours are split off. For minus 30 minutes
    // the hours are 0, which has no sign of its own, yet the result is "-00:30".
    char sign = minutes < 0 ? '-' : '+';
    minutes = std::abs(minutes);
    if (count == 1) return fmt::format("{}{}", sign, minutes / 60);
    if (count == 2) return fmt::format("{}{:02}", sign, minutes / 60);
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

void CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) throw std::out_of_range("DateTime: outside years 1 to 9999");
}

int64_t CheckedTicks(double amount, int64_t ticksPerUnit) {
    double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    // Written as a negated test so that NaN, which fails every comparison, is refused as well. The
    // limit also keeps the cast to int64_t in range.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::kMaxTicks))) {
        throw std::out_of_range("DateTime: the amount to add is out of range");
    }
    return static_cast<int64_t>(ticks);
}

// Reads exactly `minDigits` to `maxDigits` ASCII digits at `at`.
std::optional<int> ReadNumber(std::string_view text, size_t& at, int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    // Stops at `maxDigits` even if more digits follow, and leaves `at` behind the last one read.
    // Callers ask for at most seven digits, so the value fits an int. After a failure `at` may
    // already have moved.
    while (digits < maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    return value;
}

// Moves `at` only on a match, so calls can be chained with || to try alternatives or skip an
// optional character.
bool ReadChar(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// The ticks of a fraction of a second written with `digits` digits.
int64_t FractionTicks(int value, int digits) {
    // The fraction "25" has two digits: 25 * 100,000 = 2,500,000 ticks, a quarter of a second.
    return static_cast<int64_t>(value) * kFractionScale[kFractionDigits - digits];
}

// Turns the constructor's range errors into none, so the parsers leave checks such as 30 February
// to it.
std::optional<DateTime> Make(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
    try {
        return DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_Ticks(ticks), m_Kind(kind) {
    CheckTicks(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_Kind(kind) {
    // DaysInMonth itself throws for a bad year or month, so DaysFromCivil below gets only real
    // dates. A leap second written as 60 is refused.
    if (day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("DateTime: a part of the date or time is out of range");
    }
    m_Ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
              minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
              millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t kLimit = kMaxTicks / TimeSpan::kTicksPerMillisecond;
    // This wide limit only keeps the multiplication from overflowing; the constructor then makes
    // the exact check, which also catches moments before year 1.
    if (milliseconds > kLimit || milliseconds < -kLimit) throw std::out_of_range("DateTime: outside years 1 to 9999");
    return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixMilliseconds() const {
    // Division drops the remainder toward zero, so a moment half a millisecond before 1970 gives
    // 0, not -1. ToUnixSeconds does the same with seconds.
    return (m_Ticks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
}

int64_t DateTime::ToUnixSeconds() const {
    return (m_Ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
}

bool DateTime::IsLeapYear(int year) {
    return std::chrono::year(year).is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > kMaxYear || month < 1 || month > 12) {
        throw std::out_of_range("DateTime: year or month out of range");
    }
    using namespace std::chrono;
    return static_cast<int>(static_cast<unsigned>(
        year_month_day_last(std::chrono::year(year), month_day_last(std::chrono::month(month))).day()));
}

DateTime::Civil DateTime::ToCivil() const {
    using namespace std::chrono;
    // sys_days counts from 1970, so dates before it have negative day numbers: tick 0 becomes day
    // -719162, which is 0001-01-01.
    year_month_day date{sys_days{days{m_Ticks / TimeSpan::kTicksPerDay - kDaysToUnixEpoch}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// The reverse of ToCivil. It checks nothing itself, so callers must pass a date that exists.
int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    sys_days date{year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                 std::chrono::day(static_cast<unsigned>(day))}};
    return date.time_since_epoch().count() + kDaysToUnixEpoch;
}

int DateTime::Year() const {
    return ToCivil().year;
}

int DateTime::Month() const {
    return ToCivil().month;
}

int DateTime::Day() const {
    return ToCivil().day;
}

int DateTime::Hour() const {
    // Ticks are not negative, so the remainder is not either. The same holds for the other parts
    // of the time.
    return static_cast<int>(m_Ticks / TimeSpan::kTicksPerHour % 24);
}

int DateTime::Minute() const {
    return static_cast<int>(m_Ticks / TimeSpan::kTicksPerMinute % 60);
}

int DateTime::Second() const {
    return static_cast<int>(m_Ticks / TimeSpan::kTicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(m_Ticks / TimeSpan::kTicksPerMillisecond % 1000);
}

// Day 0 gives 1, Monday, and day 6 gives 7 % 7 = 0, Sunday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((m_Ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    // The added 1 makes 1 January day 1.
    return static_cast<int>(m_Ticks / TimeSpan::kTicksPerDay - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(m_Ticks - m_Ticks % TimeSpan::kTicksPerDay, m_Kind);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(m_Ticks % TimeSpan::kTicksPerDay);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    // Signed overflow is undefined, so the sum is checked as it is made; a sum that fits but
    // leaves the calendar is refused by the constructor.
    if (__builtin_add_overflow(m_Ticks, ticks, &sum)) throw std::out_of_range("DateTime: outside years 1 to 9999");
    return DateTime(sum, m_Kind);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    // The amount is rounded to whole ticks before it is added, so 1.5 milliseconds adds exactly
    // 15,000 ticks.
    return AddTicks(CheckedTicks(milliseconds, TimeSpan::kTicksPerMillisecond));
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(CheckedTicks(seconds, TimeSpan::kTicksPerSecond));
}

DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(CheckedTicks(minutes, TimeSpan::kTicksPerMinute));
}

DateTime DateTime::AddHours(double hours) const {
    return AddTicks(CheckedTicks(hours, TimeSpan::kTicksPerHour));
}

DateTime DateTime::AddDays(double days) const {
    return AddTicks(CheckedTicks(days, TimeSpan::kTicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    Civil date = ToCivil();
    // Counts months from zero so that division carries the year. For 2024-01-31 plus one month:
    // 2024 * 12 + 0 + 1 = 24289, which is year 2024, remainder 1, so February. The 64-bit sum
    // holds any int of months.
    int64_t monthIndex = static_cast<int64_t>(date.year) * 12 + (date.month - 1) + months;
    int64_t year = monthIndex / 12;
    int month = static_cast<int>(monthIndex % 12) + 1;
    if (monthIndex < 0 || year < 1 || year > kMaxYear) throw std::out_of_range("DateTime: outside years 1 to 9999");
    // The day is cut to the length of the new month: 31 January 2024 becomes 29 February. Going
    // back a month then gives 29 January, so the steps do not undo each other.
    int day = std::min(date.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DaysFromCivil(static_cast<int>(year), month, day) * TimeSpan::kTicksPerDay + TimeOfDay().Ticks(),
                    m_Kind);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps the multiplication by 12 small; AddMonths checks the resulting year. 29 February plus
    // one year becomes 28 February.
    if (years < -kMaxYear || years > kMaxYear) throw std::out_of_range("DateTime: outside years 1 to 9999");
    return AddMonths(years * 12);
}

// Neither this nor ToUniversal looks at the present kind: converting twice moves the time twice.
DateTime DateTime::ToLocal(TimeSpan utcOffset) const {
    return Add(utcOffset).SpecifyKind(DateTimeKind::Local);
}

DateTime DateTime::ToUniversal(TimeSpan utcOffset) const {
    return Add(-utcOffset).SpecifyKind(DateTimeKind::Utc);
}

std::string DateTime::ToString(std::string_view format, TimeSpan utcOffset) const {
    Civil date = ToCivil();
    // A UTC value prints a zero offset for "z" whatever offset the caller passes.
    TimeSpan zone = m_Kind == DateTimeKind::Utc ? TimeSpan() : utcOffset;
    int64_t fraction = m_Ticks % TimeSpan::kTicksPerSecond;
    std::string text;
    for (const Token& token : Tokenize(Expand(format))) {
        int n = token.count;
        switch (token.letter) {
            case 0:
                text += token.literal;
                break;
            case 'y':
                // One or two letters print the year within its century, so 2005 is "5" for "y" and
                // "05" for "yy". Longer runs print the full year, padded to at least their length.
                text += n <= 2 ? Padded(date.year % 100, n) : Padded(date.year, n);
                break;
            case 'M':
                // The conditional yields a string_view, for numbers one into a temporary string.
                // That string lives until the end of this statement, so the view must not be kept
                // beyond it.
                text += n <= 2 ? Padded(date.month, n) : Name(kMonthNames[date.month - 1], n);
                break;
            case 'd':
                text += n <= 2 ? Padded(date.day, n) : Name(kDayNames[static_cast<int>(DayOfWeek())], n);
                break;
            case 'H':
                text += Padded(Hour(), std::min(n, 2));
                break;
            case 'h':
                // The 12-hour clock has no hour 0: 0 and 12 both print 12, and 13 prints 1.
                text += Padded(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2));
                break;
            case 'm':
                text += Padded(Minute(), std::min(n, 2));
                break;
            case 's':
                text += Padded(Second(), std::min(n, 2));
                break;
            case 'f':
            case 'F': {
                if (n > kFractionDigits) throw FormatError("DateTime: more than seven fraction digits");
                // Cuts rather than rounds, so .9999 s never carries into the seconds. A fraction
                // of 1,234,567 ticks with three letters is divided by 10,000 and gives "123".
                std::string digits = Padded(fraction / kFractionScale[kFractionDigits - n], n);
                if (token.letter == 'F') {
                    // When all digits are zeros, find_last_not_of returns npos and the added 1
                    // wraps to 0, which erases the whole string.
                    digits.erase(digits.find_last_not_of('0') + 1);
                    // With no digits left the point before them goes too: "ss.FFF" prints "05",
                    // not "05.".
                    if (digits.empty() && !text.empty() && text.back() == '.') text.pop_back();
                }
                text += digits;
                break;
            }
            case 't':
                text += std::string(Hour() < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
                break;
            case 'z':
                text += Offset(zone, std::min(n, 3));
                break;
            case 'K':
                // A value that is neither UTC nor local prints nothing for "K".
                if (m_Kind == DateTimeKind::Utc) text += 'Z';
                if (m_Kind == DateTimeKind::Local) text += Offset(zone, 3);
                break;
            case 'g':
                text += "A.D.";
                break;
            default:  // Tokenize makes tokens of the pattern letters above only
                break;
        }
    }
    return text;
}

// Reads a date, then optionally a time whose seconds and fraction may be left out, then optionally
// a zone. With no zone the parts are returned as written; "Z" marks them as UTC, and a numeric
// offset converts them to UTC.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    size_t at = 0;
    auto year = ReadNumber(text, at, 4, 4);
    if (!year || !ReadChar(text, at, '-')) return std::nullopt;
    auto month = ReadNumber(text, at, 2, 2);
    if (!month || !ReadChar(text, at, '-')) return std::nullopt;
    auto day = ReadNumber(text, at, 2, 2);
    if (!day) return std::nullopt;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    if (ReadChar(text, at, 'T') || ReadChar(text, at, ' ')) {
        auto h = ReadNumber(text, at, 2, 2);
        if (!h || !ReadChar(text, at, ':')) return std::nullopt;
        auto m = ReadNumber(text, at, 2, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (ReadChar(text, at, ':')) {
            auto s = ReadNumber(text, at, 2, 2);
            if (!s) return std::nullopt;
            second = *s;
            if (ReadChar(text, at, '.') || ReadChar(text, at, ',')) {
                // The number of digits read sets their weight: ".5" is 5 * 1,000,000 ticks. Digits
                // after the seventh are skipped, not rounded.
                size_t start = at;
                auto digits = ReadNumber(text, at, 1, kFractionDigits);
                if (!digits) return std::nullopt;
                fraction = FractionTicks(*digits, static_cast<int>(at - start));
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;  // finer than a tick
            }
        }
    }
    std::optional<DateTime> local = Make(*year, *month, *day, hour, minute, second, fraction);
    if (!local) return std::nullopt;
    if (at == text.size()) return local;
    if (ReadChar(text, at, 'Z')) {
        if (at != text.size()) return std::nullopt;
        return local->SpecifyKind(DateTimeKind::Utc);
    }
    // `at` is short of the end here, because a text that ended earlier has already returned.
    if (text[at] != '+' && text[at] != '-') return std::nullopt;
    int sign = text[at++] == '-' ? -1 : 1;
    auto offsetHours = ReadNumber(text, at, 2, 2);
    if (!offsetHours) return std::nullopt;
    // The result is ignored because the colon is optional: "+02:00" and "+0200" read alike.
    ReadChar(text, at, ':');
    auto offsetMinutes = ReadNumber(text, at, 2, 2);
    if (!offsetMinutes || at != text.size() || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
    try {
        // The sign applies to hours and minutes alike: "-05:30" is -330 minutes, and ToUniversal
        // subtracts it, so 10:00 becomes 15:30 UTC. Near either end of the calendar this can leave
        // the range, hence the catch.
        return local->ToUniversal(TimeSpan(0, sign * *offsetHours, sign * *offsetMinutes, 0));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Walks the format and the text side by side. A format that cannot be read throws only once its
// token is reached, so a text that fails earlier gives none instead.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    // Parts that the format does not mention keep these values: "HH:mm" alone gives a time on
    // 0001-01-01.
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    size_t at = 0;
    for (const Token& token : Tokenize(Expand(format))) {
        if (token.letter == 0) {
            // `at` moves only over characters that matched, so it does not pass the end and substr
            // does not throw.
            if (text.substr(at, token.literal.size()) != token.literal) return std::nullopt;
            at += token.literal.size();
            continue;
        }
        int n = token.count;
        // One letter reads one or two digits; a run reads exactly as many digits as it is long.
        int minDigits = n;
        // "d" reads "5" or "15", while "dd" needs "05". A single letter takes two digits when it
        // can, so "Md" reads "111" as month 11, day 1.
        int maxDigits = n == 1 ? 2 : n;
        int* target = nullptr;
        switch (token.letter) {
            case 'y':
                if (n != 4) throw FormatError("DateTime::ParseExact: years are read as yyyy");
                target = &year;
                break;
            case 'M':
                target = &month;
                break;
            case 'd':
                target = &day;
                break;
            case 'H':
                target = &hour;
                break;
            case 'm':
                target = &minute;
                break;
            case 's':
                target = &second;
                break;
            case 'f': {
                if (n > kFractionDigits) throw FormatError("DateTime::ParseExact: more than seven fraction digits");
                auto digits = ReadNumber(text, at, n, n);
                if (!digits) return std::nullopt;
                fraction = FractionTicks(*digits, n);
                // Continues with the next token of the loop, past the common reading code below,
                // since a fraction is scaled and has no int target.
                continue;
            }
            default:
                throw FormatError(fmt::format("DateTime::ParseExact: cannot read \"{}\"", token.letter));
        }
        // Runs of three or more would be names for months and days, which are not read; standard
        // formats such as "D" and "r" are therefore refused.
        if (n > 2 && token.letter != 'y') {
            throw FormatError(fmt::format("DateTime::ParseExact: cannot read {} \"{}\"", n, token.letter));
        }
        auto value = ReadNumber(text, at, minDigits, maxDigits);
        if (!value) return std::nullopt;
        *target = *value;
    }
    if (at != text.size()) return std::nullopt;
    // Ranges are checked only here, once the month and year are known. If a letter occurs twice,
    // the later value has replaced the earlier one.
    return Make(year, month, day, hour, minute, second, fraction);
}

}  // namespace engine
