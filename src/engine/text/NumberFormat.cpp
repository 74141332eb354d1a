/*
 * Turns integers and reals into text under a format string, without using the process locale. A
 * value first becomes a sign, a string of decimal digits and a power of ten, so that rounding,
 * scaling and layout work on decimal digits and not on binary fractions. Hex for integers, and NaN
 * and infinities for reals, are split off before that step. The format then decides the path: a
 * letter with an optional precision picks a standard layout, and anything else is parsed as a
 * custom pattern, measured in a first pass and written in a second.
 */
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/text/FormatError.h"

namespace engine::NumberFormat {

namespace {

constexpr int kMaxPrecision = 99;
constexpr int kSingleGeneralDigits = 7;       // a float switches to an exponent from 1E+07
constexpr int kDoubleGeneralDigits = 15;      // a double from 1E+15
constexpr int kSmallestPlainExponent = -4;    // 0.0001 is written plainly, 0.00001 as 1E-05
constexpr int kDefaultPlaces = 2;             // N, F and P
constexpr int kDefaultScientificPlaces = 6;   // E
constexpr int kScientificExponentDigits = 3;  // "1.5E+003"
constexpr int kGeneralExponentDigits = 2;     // "1.5E+03"
constexpr int kGroupSize = 3;
constexpr int kMaxSections = 3;
constexpr std::string_view kPerMille = "\u2030";

// value = 0.d1 d2 d3 ... x 10^exponent. The digits have no leading or trailing zero; none at all is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the rule that the digits end in a nonzero one. The exponent stays as it is, because it
// counts from the front: 1200 goes from "1200" to "12", both with exponent 4. All zeros become the
// empty digits of zero, with exponent 0.
void TrimZeros(Decimal& number) {
    size_t last = number.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        number.digits.clear();
        number.exponent = 0;
        return;
    }
    number.digits.erase(last + 1);
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal number;
    number.negative = negative;
    if (magnitude == 0) return number;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    number.digits.assign(buffer, result.ptr);
    number.exponent = static_cast<int>(number.digits.size());
    TrimZeros(number);
    return number;
}

// The shortest digits that read back as `value`.
template <class Real>
Decimal FromReal(Real value) {
    Decimal number;
    number.negative = std::signbit(value);
    if (value == 0) return number;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));  // "d.ddde+XX"
    size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') number.digits += c;
    }
    std::string_view exponent = text.substr(e + 1);
    bool negativeExponent = exponent.front() == '-';
    int power = 0;
    // from_chars does not accept a leading '+', so the sign is read by hand and skipped.
    std::from_chars(exponent.data() + 1, exponent.data() + exponent.size(), power);
    // Moving the point before the first digit raises the power by one: 1250 is "1.25e+03", stored
    // as digits "125" with exponent 4.
    number.exponent = (negativeExponent ? -power : power) + 1;
    TrimZeros(number);
    return number;
}

// Keeps the first `keep` digits, rounding halves away from zero.
void RoundToDigits(Decimal& number, int keep) {
    if (number.IsZero() || keep >= static_cast<int>(number.digits.size())) return;
    // The value is below a tenth of the last place kept, so it becomes zero: 0.04 has exponent -1
    // and, at 0 places, keep -1.
    if (keep < 0) {
        number.digits.clear();
        number.exponent = 0;
        return;
    }
    // Works on the shortest decimal digits, so 2.675 at two places sees "2675", finds the 5 and
    // gives 2.68, although the nearest double is slightly below 2.675. With keep 0 the first digit
    // decides: 0.6 becomes 1 and 0.4 becomes zero.
    bool up = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && number.digits[static_cast<size_t>(i)] == '9'; --i) number.digits[static_cast<size_t>(i)] = '0';
        // The carry ran past the front: 9.96 at one place keeps "99", turns it into "00" and then
        // "100" with exponent 2, which trims to "1", that is 10.
        if (i < 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        } else {
            ++number.digits[static_cast<size_t>(i)];
        }
    }
    TrimZeros(number);
}

// The exponent counts the digits before the point, so adding the places gives how many digits to
// keep: 12.345 at one place keeps 3.
void RoundToPlaces(Decimal& number, int places) {
    RoundToDigits(number, number.exponent + places);
}

// The digits before the point, "" below 1.
std::string IntegerDigits(const Decimal& number) {
    if (number.exponent <= 0) return {};
    std::string digits = number.digits.substr(0, static_cast<size_t>(number.exponent));
    digits.resize(static_cast<size_t>(number.exponent), '0');
    return digits;
}

// A position before the first digit or past the last one reads as '0'. For 0.05, stored as "5"
// with exponent -1, two places give "05".
std::string FractionDigits(const Decimal& number, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        int at = number.exponent + i;
        digits += at >= 0 && at < static_cast<int>(number.digits.size()) ? number.digits[static_cast<size_t>(at)] : '0';
    }
    return digits;
}

std::string Grouped(const std::string& digits) {
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % kGroupSize == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// A zero never gets a minus. Callers that round do so before asking, so -0.001 at two places
// prints 0.00.
std::string Sign(const Decimal& number) {
    return number.negative && !number.IsZero() ? "-" : "";
}

std::string Fixed(Decimal number, int places, bool grouping) {
    RoundToPlaces(number, places);
    std::string whole = IntegerDigits(number);
    if (whole.empty()) whole = "0";
    std::string text = Sign(number) + (grouping ? Grouped(whole) : whole);
    if (places > 0) text += "." + FractionDigits(number, places);
    return text;
}

std::string Exponent(int power, char letter, int minDigits) {
    return fmt::format("{}{}{:0{}}", letter, power < 0 ? '-' : '+', std::abs(power), minDigits);
}

std::string Scientific(Decimal number, int places, char letter) {
    // One digit stands before the point, hence places + 1. The power is read after rounding
    // because a carry can raise it: 9.99 at one place becomes 1.0E+001.
    RoundToDigits(number, places + 1);
    int power = number.IsZero() ? 0 : number.exponent - 1;
    std::string digits = number.digits;
    digits.resize(static_cast<size_t>(places) + 1, '0');
    std::string text = Sign(number) + digits.substr(0, 1);
    if (places > 0) text += "." + digits.substr(1);
    return text + Exponent(power, letter, kScientificExponentDigits);
}

// `significant` 0 keeps every digit; an exponent is used from `switchAt` up and from 1E-05 down.
std::string General(Decimal number, int significant, int switchAt, char letter) {
    if (significant > 0) RoundToDigits(number, significant);
    if (number.IsZero()) return "0";
    int power = number.exponent - 1;
    const std::string& digits = number.digits;
    std::string text = Sign(number);
    // The choice is made on the rounded value: 1234 with three significant digits has power 3,
    // reaches the switch of 3 and prints 1.23E+03.
    if (power >= switchAt || power < kSmallestPlainExponent) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        return text + Exponent(power, letter, kGeneralExponentDigits);
    }
    if (number.exponent <= 0) return text + "0." + std::string(static_cast<size_t>(-number.exponent), '0') + digits;
    text += IntegerDigits(number);
    if (digits.size() > static_cast<size_t>(number.exponent))
        text += "." + digits.substr(static_cast<size_t>(number.exponent));
    return text;
}

// A standard format: one letter and an optional precision (-1 when absent). None for a custom pattern.
struct Standard {
    char letter;
    int precision;
};

// Decides between the two kinds of format. "N2" is standard; "0.00" is custom since it does not
// start with a letter, and "Nx" since something other than digits follows. Three or more digits
// after the letter throw rather than fall back to a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{'G', -1};
    char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    std::string_view digits = format.substr(1);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    if (digits.empty()) return Standard{letter, -1};
    if (digits.size() > 2) throw FormatError(fmt::format("precision too large in \"{}\"", format));
    int precision = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    if (precision > kMaxPrecision) throw FormatError(fmt::format("precision too large in \"{}\"", format));
    return Standard{letter, precision};
}

[[noreturn]] void ThrowUnknown(Standard standard) {
    throw FormatError(fmt::format("unknown number format \"{}\"", standard.letter));
}

// N, F, P and E mean the same for integers and reals.
std::optional<std::string> Common(const Decimal& number, Standard standard) {
    int places = standard.precision;
    switch (standard.letter) {
        case 'N':
        case 'n':
            return Fixed(number, places < 0 ? kDefaultPlaces : places, true);
        case 'F':
        case 'f':
            return Fixed(number, places < 0 ? kDefaultPlaces : places, false);
        case 'P':
        case 'p': {
            Decimal hundredfold = number;
            // Multiplying by 100 just moves the point, so no digit is lost: 0.125 goes from
            // exponent 0 to 2 and prints 12.50 %. Zero keeps exponent 0.
            if (!hundredfold.IsZero()) hundredfold.exponent += 2;
            return Fixed(hundredfold, places < 0 ? kDefaultPlaces : places, true) + " %";
        }
        case 'E':
        case 'e':
            return Scientific(number, places < 0 ? kDefaultScientificPlaces : places, standard.letter);
        default:
            return std::nullopt;
    }
}

enum class Part { Zero, Hash, Point, Comma, Percent, PerMille, Literal };

struct Item {
    Part part;
    std::string literal;
};

// Cuts at semicolons that are neither quoted nor behind a backslash. The result has at least one
// section, which Custom relies on, and at most three; a later semicolon stays in the third. The
// pieces are views into the format and must not outlive it.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';' && sections.size() + 1 < kMaxSections) {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

std::vector<Item> ParseSection(std::string_view section) {
    std::vector<Item> items;
    // Neighbouring text is joined into one item. As the default case adds one byte at a time, this
    // also puts the bytes of a multi-byte character back together.
    auto literal = [&items](std::string_view text) {
        if (items.empty() || items.back().part != Part::Literal) items.push_back({Part::Literal, {}});
        items.back().literal += text;
    };
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '0':
                items.push_back({Part::Zero, {}});
                break;
            case '#':
                items.push_back({Part::Hash, {}});
                break;
            case '.':
                items.push_back({Part::Point, {}});
                break;
            case ',':
                items.push_back({Part::Comma, {}});
                break;
            case '%':
                items.push_back({Part::Percent, {}});
                break;
            case '\'':
            case '"': {
                size_t close = section.find(c, i + 1);
                if (close == std::string_view::npos) throw FormatError("unclosed quote in a number format");
                literal(section.substr(i + 1, close - i - 1));
                i = close;
                break;
            }
            case '\\':
                if (i + 1 < section.size()) literal(section.substr(++i, 1));
                break;
            default:
                if (section.substr(i, kPerMille.size()) == kPerMille) {
                    items.push_back({Part::PerMille, {}});
                    i += kPerMille.size() - 1;
                } else {
                    literal(section.substr(i, 1));
                }
        }
    }
    return items;
}

bool IsDigitPart(Part part) {
    return part == Part::Zero || part == Part::Hash;
}

// What a custom section asks for, found before anything is written.
struct Layout {
    int point = -1;            // index of the first decimal point item
    int integerPlaces = 0;     // digit placeholders before the point
    int minIntegerDigits = 0;  // from the first 0 before the point
    int fractionPlaces = 0;
    int minFractionDigits = 0;  // up to the last 0 after the point
    bool grouping = false;
    int scale = 0;  // power of ten to apply: %, per mille and commas before the point
};

// Collects the counts that Custom needs before it can scale, round and align. "#,##0.00" gives
// four integer places with at least one digit, two required fraction places, and grouping.
Layout Analyse(const std::vector<Item>& items) {
    Layout layout;
    int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        if (items[static_cast<size_t>(i)].part == Part::Point) {
            layout.point = i;
            break;
        }
    }
    int integerEnd = layout.point < 0 ? count : layout.point;
    int firstZero = -1;
    int lastDigit = -1;
    bool seenDigit = false;
    bool pendingComma = false;
    for (int i = 0; i < integerEnd; ++i) {
        Part part = items[static_cast<size_t>(i)].part;
        if (IsDigitPart(part)) {
            if (part == Part::Zero && firstZero < 0) firstZero = layout.integerPlaces;
            // A comma groups when digit placeholders stand on both sides of it, so it stays
            // pending until the second one is seen.
            if (pendingComma) layout.grouping = true;
            ++layout.integerPlaces;
            lastDigit = i;
            seenDigit = true;
            pendingComma = false;
        } else if (part == Part::Comma && seenDigit) {
            pendingComma = true;
        }
    }
    // From the first 0 on, each integer place is filled, even one marked '#': "#0#" asks for at
    // least two digits.
    if (firstZero >= 0) layout.minIntegerDigits = layout.integerPlaces - firstZero;
    // Commas after the last digit placeholder divide by a thousand each: "0,," gives scale -6, so
    // 12345678 prints 12.
    for (int i = lastDigit + 1; i < integerEnd; ++i) {
        if (items[static_cast<size_t>(i)].part == Part::Comma) layout.scale -= 3;
    }
    for (int i = layout.point + 1; layout.point >= 0 && i < count; ++i) {
        Part part = items[static_cast<size_t>(i)].part;
        if (!IsDigitPart(part)) continue;
        ++layout.fractionPlaces;
        if (part == Part::Zero) layout.minFractionDigits = layout.fractionPlaces;
    }
    for (const Item& item : items) {
        if (item.part == Part::Percent) layout.scale += 2;
        if (item.part == Part::PerMille) layout.scale += 3;
    }
    return layout;
}

// fromRight is the number of integer digits still to come, so a comma follows when that is a
// nonzero multiple of three: in 1234567, after the 1 and the 4.
void AppendIntegerDigit(std::string& out, char digit, int fromRight, bool grouping) {
    out += digit;
    if (grouping && fromRight > 0 && fromRight % kGroupSize == 0) out += ',';
}

std::string Custom(Decimal number, std::string_view format) {
    std::vector<std::string_view> sections = SplitSections(format);
    std::string_view section = sections[0];
    bool writeSign = true;
    // A negative value with its own section loses the automatic minus, as that section says how to
    // mark it: -5 with "0;(0)" prints (5). An empty section falls back to the first one, minus
    // included.
    if (number.negative && !number.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        writeSign = false;
    } else if (number.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }
    std::vector<Item> items = ParseSection(section);
    Layout layout = Analyse(items);

    // Scaling comes before rounding, so that the places count in the number as shown: 0.256 with
    // "0%" becomes 25.6 and prints 26%.
    if (!number.IsZero()) number.exponent += layout.scale;
    RoundToPlaces(number, layout.fractionPlaces);
    std::string whole = IntegerDigits(number);
    if (static_cast<int>(whole.size()) < layout.minIntegerDigits) {
        // Zeros added here are grouped and aligned like real digits: 12 with "0,000" prints 0,012.
        whole.insert(0, static_cast<size_t>(layout.minIntegerDigits) - whole.size(), '0');
    }
    std::string fraction = FractionDigits(number, layout.fractionPlaces);
    while (static_cast<int>(fraction.size()) > layout.minFractionDigits && fraction.back() == '0') fraction.pop_back();

    std::string out = writeSign ? Sign(number) : "";
    int wholeCount = static_cast<int>(whole.size());
    int integerPlace = 0;
    int fractionPlace = 0;
    bool pointWritten = false;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Item& item = items[static_cast<size_t>(i)];
        bool beforePoint = layout.point < 0 || i < layout.point;
        switch (item.part) {
            case Part::Zero:
            case Part::Hash:
                if (beforePoint) {
                    // Digits line up from the right; the first placeholder takes any that are left over.
                    int fromRight = layout.integerPlaces - 1 - integerPlace++;
                    // With 1234 and "0-00" the first of three placeholders writes 12 and the
                    // others 3 and 4, giving 12-34. When the number has fewer digits than the
                    // pattern has places, the leading placeholders write nothing.
                    if (fromRight == layout.integerPlaces - 1) {
                        for (int k = 0; k < wholeCount - fromRight; ++k) {
                            AppendIntegerDigit(out, whole[static_cast<size_t>(k)], wholeCount - 1 - k, layout.grouping);
                        }
                    } else if (fromRight < wholeCount) {
                        AppendIntegerDigit(out, whole[static_cast<size_t>(wholeCount - 1 - fromRight)], fromRight,
                                           layout.grouping);
                    }
                } else if (fractionPlace < static_cast<int>(fraction.size())) {
                    out += fraction[static_cast<size_t>(fractionPlace++)];
                }
                break;
            case Part::Point:
                if (pointWritten) break;
                pointWritten = true;
                // No placeholder has written the integer part, so it goes here: with ".00", 12.5
                // prints 12.50 and 0.5 prints .50.
                if (layout.integerPlaces == 0) out += whole;
                if (!fraction.empty()) out += '.';
                break;
            case Part::Percent:
                out += '%';
                break;
            case Part::PerMille:
                out += kPerMille;
                break;
            case Part::Literal:
                out += item.literal;
                break;
            case Part::Comma:
                break;
        }
    }
    return out;
}

// Tries custom patterns first, then the letters that integers and reals share, then G, R and D. An
// X that gets this far comes from a real and throws as unknown.
void AppendDecimal(std::string& out, const Decimal& number, std::string_view format, int generalSwitch,
                   bool isInteger) {
    std::optional<Standard> standard = ParseStandard(format);
    if (!standard) {
        out += Custom(number, format);
        return;
    }
    if (std::optional<std::string> text = Common(number, *standard)) {
        out += *text;
        return;
    }
    switch (standard->letter) {
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            int precision = standard->precision > 0 ? standard->precision : 0;
            // Without a precision an integer keeps all its digits and never turns to an exponent,
            // so the 0 passed as generalSwitch has no effect on it.
            bool plainInteger = isInteger && precision == 0;
            char letter = standard->letter == 'g' ? 'e' : 'E';
            out += plainInteger ? Sign(number) + (number.IsZero() ? "0" : IntegerDigits(number))
                                : General(number, precision, precision > 0 ? precision : generalSwitch, letter);
            return;
        }
        case 'D':
        case 'd': {
            if (!isInteger) ThrowUnknown(*standard);
            std::string digits = number.IsZero() ? "0" : IntegerDigits(number);
            if (static_cast<int>(digits.size()) < standard->precision) {
                digits.insert(0, static_cast<size_t>(standard->precision) - digits.size(), '0');
            }
            out += Sign(number) + digits;
            return;
        }
        default:
            ThrowUnknown(*standard);
    }
}

bool IsHex(std::string_view format, Standard& standard) {
    std::optional<Standard> parsed = ParseStandard(format);
    if (!parsed || (parsed->letter != 'X' && parsed->letter != 'x')) return false;
    standard = *parsed;
    return true;
}

// The precision is a least width, 1 when absent, and the letter's case picks that of the digits:
// 255 prints 00FF with X4 and ff with x.
void AppendHex(std::string& out, uint64_t bits, Standard standard) {
    int width = standard.precision < 0 ? 1 : standard.precision;
    out += standard.letter == 'X' ? fmt::format("{:0{}X}", bits, width) : fmt::format("{:0{}x}", bits, width);
}

}  // namespace

void AppendInteger(std::string& out, int64_t value, int bits, std::string_view format) {
    Standard hex{};
    if (IsHex(format, hex)) {
        // Cuts the sign extension down to the argument's own size, so an int16_t of -1 prints
        // FFFF. Shifting by 64 is undefined, hence the separate case.
        uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
        AppendHex(out, static_cast<uint64_t>(value) & mask, hex);
        return;
    }
    // Negated as unsigned, because the smallest int64_t has no positive counterpart and negating
    // it would overflow.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    AppendDecimal(out, FromUnsigned(magnitude, value < 0), format, 0, true);
}

void AppendUnsigned(std::string& out, uint64_t value, std::string_view format) {
    Standard hex{};
    if (IsHex(format, hex)) {
        AppendHex(out, value, hex);
        return;
    }
    AppendDecimal(out, FromUnsigned(value, false), format, 0, true);
}

void AppendReal(std::string& out, double value, bool isSingle, std::string_view format) {
    // Handled before the conversion, which needs digits and an 'e' in the text from to_chars. The
    // format is not looked at, so even an unknown letter does not throw here.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Narrowing back to float finds the float's own shortest digits: 0.1f prints 0.1 and not
    // 0.10000000149011612.
    Decimal number = isSingle ? FromReal(static_cast<float>(value)) : FromReal(value);
    AppendDecimal(out, number, format, isSingle ? kSingleGeneralDigits : kDoubleGeneralDigits, false);
}

// The empty format selects G without a precision, so no digit is rounded away: 1e7f gives 1E+07.
std::string Shortest(float value) {
    std::string text;
    AppendReal(text, value, true, {});
    return text;
}

std::string Shortest(double value) {
    std::string text;
    AppendReal(text, value, false, {});
    return text;
}

}  // namespace engine::NumberFormat
