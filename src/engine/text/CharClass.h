#pragma once

/// Unicode character classes of code points, by their general categories.
namespace engine::CharClass {

/// Any letter (categories Lu, Ll, Lt, Lm, Lo).
bool IsLetter(char32_t c);
/// A decimal digit of any script (Nd).
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
/// Any number: decimal digits, letter numbers such as Roman numerals, and others such as superscripts (Nd, Nl, No).
bool IsNumber(char32_t c);
/// Unicode white space: spaces of every width, tabs, line and paragraph breaks.
bool IsWhiteSpace(char32_t c);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
/// Any punctuation (the P categories).
bool IsPunctuation(char32_t c);
/// An opening bracket or an opening quote (Ps, Pi).
bool IsOpeningPunctuation(char32_t c);
/// A mark that the line breaking rules never let start a line, even after a space: closing brackets, "!" and
/// "?", and the marks between the parts of a sentence or a number ("," "." ":" ";").
bool NeverStartsLine(char32_t c);
/// A character of a word as patterns see it: a letter, a decimal digit, a combining mark or a connector such as
/// "_".
bool IsWordCharacter(char32_t c);

}  // namespace engine::CharClass
