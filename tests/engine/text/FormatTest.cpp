/*
 * Pins down the text that Format produces for numbers, text and dates, mostly through tables of
 * pattern, argument and expected result that Check runs one by one. Further tests cover field
 * syntax, the errors for bad patterns, random patterns and independence from the global locale.
 * The C++ type of an argument matters throughout, because it decides the digits, the exponent
 * threshold and the hexadecimal width.
 */
#include "engine/text/Format.h"

#include <cmath>
#include <limits>
#include <locale>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace engine {
namespace {

// Each case has a single argument, so its pattern can refer only to field 0. The argument keeps
// the type of its literal, which makes 0.1f and 0.1 different cases.
struct Case {
    const char* pattern;
    FormatArg arg;
    const char* expected;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, c.arg), c.expected) << c.pattern << " -> " << c.expected;
}

TEST(Format, PlainArgumentsPrintAsTheGameExpects) {
    // The lowest int64_t is written as a subtraction because its magnitude does not fit the signed
    // type. 1.1f * 1.1f rounds to the float nearest 1.21, so three digits read back, while 0.1 +
    // 0.2 is not the double nearest 0.3 and needs 17.
    Check({
        {"{0}", 42, "42"},
        {"{0}", -7, "-7"},
        {"{0}", int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
        {"{0}", uint64_t{18446744073709551615u}, "18446744073709551615"},
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"{0}", 'x', "x"},
        {"{0}", U'\u00e9', "\u00e9"},
        {"{0}", "text", "text"},
        {"{0:00}", "text", "text"},  // formats do not apply to text
        // 32-bit floats: the shortest digits that read back, with an exponent from 1E+07.
        {"{0}", 1.5f, "1.5"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 1234567.0f, "1234567"},
        {"{0}", 12345678.0f, "1.2345678E+07"},
        {"{0}", 0.0001f, "0.0001"},
        {"{0}", 0.00001f, "1E-05"},
        {"{0}", -0.0f, "0"},
        {"{0}", 1.1f * 1.1f, "1.21"},
        // doubles switch to an exponent from 1E+15.
        {"{0}", 0.1, "0.1"},
        {"{0}", 0.1 + 0.2, "0.30000000000000004"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", -2.5e-10, "-2.5E-10"},
        {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0}", -std::numeric_limits<float>::infinity(), "-Infinity"},
    });
}

TEST(Format, StandardNumberFormats) {
    // Rounding works on the shortest decimal digits: 1.005 is stored slightly below its written
    // value, yet F2 gives 1.01. Hexadecimal width follows the type, so -1 prints 8, 16 or 2 digits
    // as int, int64_t or int8_t. P multiplies by 100 first, taking 0.125 to 12.5 and then 13. G
    // uses an exponent once the whole part has more digits than the precision, as 1234.5 does
    // under G3.
    Check({
        {"{0:d2}", 1, "01"},
        {"{0:D3}", -5, "-005"},
        {"{0:D}", 0, "0"},
        {"{0:n0}", 1234567, "1,234,567"},
        {"{0:n0}", -1234, "-1,234"},
        {"{0:N0}", 999.5, "1,000"},
        {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:N}", 1, "1.00"},
        {"{0:F2}", 1.005, "1.01"},  // halves of the digits as written, away from zero
        {"{0:F2}", 2.345f, "2.35"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F0}", -0.5, "-1"},
        {"{0:F1}", -0.04, "0.0"},  // no negative zero
        {"{0:F3}", 7, "7.000"},
        {"{0:F10}", 0.1f, "0.1000000000"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:X2}", int8_t{-1}, "FF"},
        {"{0:P0}", 0.125, "13 %"},
        {"{0:P1}", 0.5f, "50.0 %"},
        {"{0:P0}", 1, "100 %"},
        {"{0:E}", 1234.5678, "1.234568E+003"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:E0}", 5, "5E+000"},
        {"{0:E2}", 0.0, "0.00E+000"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G}", 255, "255"},
        {"{0:G2}", 255, "2.6E+02"},
        {"{0:g}", 1e-7, "1e-07"},
        {"{0:R}", 0.1, "0.1"},
    });
}

TEST(Format, CustomNumberPatterns) {
    // Commas just before the decimal point or the end each divide by 1000, so 0,, turns 1234567890
    // into 1235. Digits fill placeholders from the right and the leftmost takes the surplus,
    // giving 1234-56. A negative section replaces the minus sign, but an empty one falls back to
    // the first section and keeps it. 548 / 365.25 is just above 1.5 and 547 / 365.25 just below,
    // which brackets the rounding point.
    Check({
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", -5, "-05"},
        {"{0:00}", 7.5, "08"},
        {"{0:0}", 1.5, "2"},
        {"{0:0}", 2.5, "3"},
        {"{0:0}", -2.5, "-3"},
        {"{0:0}", -0.4, "0"},
        {"{0:0}", 548 / 365.25, "2"},
        {"{0:0}", 547 / 365.25, "1"},
        {"{0:0}", 0 / 365.25, "0"},
        {"{0:000}", -1.6, "-002"},
        {"{0:#,##0.00}", 1234567.891, "1,234,567.89"},
        {"{0:#,#}", 1234567, "1,234,567"},
        {"{0:#,##0}", 12, "12"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 2, "2"},
        {"{0:0.0#}", 2.125, "2.13"},
        {"{0:#.#}", 0, ""},
        {"{0:#0.#}", 0, "0"},
        {"{0:.00}", 0.5, ".50"},
        {"{0:.00}", 12.5, "12.50"},
        {"{0:0,,}", 1234567890, "1235"},
        {"{0:0,.0}", 1500, "1.5"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:00-00}", 1234, "12-34"},
        {"{0:00-00}", 123456, "1234-56"},
        {"{0:0;(0);zero}", -5, "(5)"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:0;(0);zero}", 5, "5"},
        {"{0:0;;zero}", -5, "-5"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:0.0 m}", 12.34, "12.3 m"},
        {"{0:#0 x}", 3, "3 x"},
        {"{0:score: 0}", 1234, "score: 1234"},
        {"{0:0.00}", 0.125f, "0.13"},
    });
}

TEST(Format, PatternsFillAlignAndEscape) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // Arguments that no field uses are allowed. Only a field without an argument is an error.
    EXPECT_EQ(Format("{1}", 1, 2, 3), "2");
    EXPECT_EQ(Format("no fields", 1, 2), "no fields");
    EXPECT_EQ(Format("{{0}} {0} }}", 1), "{0} 1 }");
    // A positive width pads on the left and a negative one on the right. The width is a minimum,
    // so longer text is not cut.
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,4}]", "\u00e9\u00e9"), "[  \u00e9\u00e9]");  // counted in characters
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
    EXPECT_EQ(Format("[{0, 6 :0.0}]", 3.14159), "[   3.1]");
    EXPECT_EQ(Format("{0}{0:00}", 4), "404");
    std::vector<FormatArg> args{7, "x"};
    EXPECT_EQ(Format("{1}{0}", args), "x7");
}

TEST(Format, DateTimeArgumentsTakeDateFormats) {
    EXPECT_EQ(Format("{0:yyyy-MM-dd}", DateTime(2027, 1, 5)), "2027-01-05");
    // The offset is passed with the date, so zzz does not depend on the time zone of the machine
    // running the test.
    FormatArg local(DateTime(2027, 1, 5, 9, 3, 7, 0, DateTimeKind::Local), TimeSpan(1, 0, 0));
    // The space before the closing brace belongs to the date format, which is why two spaces
    // precede the last word.
    EXPECT_EQ(Format("shown at: {0:H:mm:ss zzz dd/MM/yy } with", std::span(&local, 1)),
              "shown at: 9:03:07 +01:00 05/01/27  with");
}

TEST(Format, BadPatternsThrowAFormatErrorThatCallersCanCatch) {
    // Some of these fail only because of the argument: {1} has no second argument to use, and D2
    // accepts integers but not 1.5. The index of eleven nines is too large for a 32-bit integer.
    const char* bad[] = {"{",
                         "{0",
                         "{0:00",
                         "}",
                         "a } b",
                         "{a}",
                         "{}",
                         "{-1}",
                         "{1}",
                         "{0,}",
                         "{0,x}",
                         "{0:F100}",
                         "{0:Q}",
                         "{0:D2}" /* a real */,
                         "{99999999999}",
                         "{0:'open}"};
    for (const char* pattern : bad) {
        EXPECT_THROW(Format(pattern, 1.5), FormatError) << pattern;
    }
    try {
        Format("{3}", 1);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("{3}"), std::string::npos);
    }
}

TEST(Format, RandomPatternsEitherFormatOrThrowAFormatError) {
    // Nearly all of these characters mean something in a pattern, so short random strings often
    // reach the parser's edge cases.
    const std::string_view alphabet = "{}0123,-:.#%;'\\NnFfDdXxPpEeGgR ";
    // The fixed seed makes a failing round repeat on the next run.
    Random random(77);
    const FormatArg args[] = {1234, -0.5, 1.5f, true, "text", DateTime(2027, 1, 5)};
    for (int round = 0; round < 5000; ++round) {
        std::string pattern;
        for (int length = random.Range(1, 12); length > 0; --length) {
            // This relies on Range leaving out its upper bound, as an index equal to the size
            // would be past the end.
            pattern += alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
        }
        try {
            Format(pattern, args);
        } catch (const FormatError&) {
        }
    }
}

TEST(Format, IgnoresTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet, so it is not deleted here.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(Format("{0:N2} {1} {2:0.0}", 1234.5, 0.25f, 2.0), "1,234.50 0.25 2.0");
    // The global locale is shared by the whole process, so it is put back before other tests run.
    std::locale::global(previous);
}

}  // namespace
}  // namespace engine
