#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// Numbers as text by the numeric format strings that localised patterns use, in the invariant culture ("."
/// decimal point, "," group separator), whatever the process locale.
///
/// Standard formats are a letter and an optional precision: G (general), D (integer digits), X / x (hex), N
/// (grouped), F (fixed), P (percent, "12.50 %"), E / e (scientific, "1.234568E+003"), R (round trip). Any other
/// text is a custom pattern of `0` (digit or zero), `#` (digit if any), `.`, `,` (grouping between digits,
/// scaling by 1000 before the point), `%`, quoted literals, `\` escapes and up to three `;` sections
/// (positive;negative;zero). Rounding to a given number of places takes halves away from zero, of the digits
/// that the value reads back from (so 2.5 gives 3 and 1.005 gives 1.01). Reals print no negative zero.
/// An unknown standard letter, or a precision above 99, throws `FormatError`.
namespace engine::NumberFormat {

/// `bits` is the width of the value's type, for hexadecimal of negative values (-1 as int32 is FFFFFFFF).
void AppendInteger(std::string& out, int64_t value, int bits, std::string_view format);
void AppendUnsigned(std::string& out, uint64_t value, std::string_view format);
/// `isSingle` marks a 32-bit float: it reads back from fewer digits, and G switches to an exponent from 1E+07
/// rather than 1E+15.
void AppendReal(std::string& out, double value, bool isSingle, std::string_view format);

/// The shortest text that reads back as the same float, in general form: "1.5", "0.1", "1E+07", "1.2345678E+07".
std::string Shortest(float value);
/// The same for doubles, with an exponent from 1E+15.
std::string Shortest(double value);

}  // namespace engine::NumberFormat
