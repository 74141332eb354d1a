#include "engine/widgets/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <utf8.h>

#include "engine/text/CharClass.h"
#include "engine/widgets/Font.h"

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
// "[RRGGBB]" and "[RRGGBBAA]" with their brackets.
constexpr size_t kShortColour = 8;
constexpr size_t kLongColour = 10;
constexpr char32_t kThinSpace = 0x2009;
constexpr char32_t kHairSpace = 0x200A;
constexpr char32_t kZeroWidthSpace = 0x200B;
// Ideographs, kana, hangul and their punctuation: text of these scripts may break after any character.
constexpr char32_t kFirstEastern = 0x3000;
// A line this much wider than its region still fits: sums of advances round differently in another order.
constexpr float kFitSlack = 1e-3f;

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

bool ParseHex(std::u32string_view digits, glm::vec4& colour) {
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < digits.size() / 2; ++i) {
        const int high = HexDigit(digits[i * 2]);
        const int low = HexDigit(digits[i * 2 + 1]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
}  // namespace

bool TextLayout::ParseSymbol(std::u32string_view text, size_t& index, std::vector<glm::vec4>* colours) {
    if (index >= text.size() || text[index] != '[') return false;
    const std::u32string_view rest = text.substr(index);
    if (rest.starts_with(U"[-]")) {
        if (colours && colours->size() > 1) colours->pop_back();
        index += 3;
        return true;
    }
    for (size_t length : {kShortColour, kLongColour}) {
        if (rest.size() < length || rest[length - 1] != ']') continue;
        glm::vec4 colour;
        if (!ParseHex(rest.substr(1, length - 2), colour)) continue;
        if (colours) {
            // The tint's alpha (the base of the stack) scales every colour's.
            colour.w *= colours->empty() ? 1.0f : colours->front().w;
            colours->push_back(colour);
        }
        index += length;
        return true;
    }
    return false;
}

bool TextLayout::IsZeroWidth(char32_t character) {
    return character == 0x200B || character == 0x200C || character == 0x200D || character == 0x2060 ||
           character == 0xFEFF;
}

float TextLayout::GlyphAdvance(char32_t character, char32_t previous) const {
    if (!font || character == '\n' || IsZeroWidth(character)) return 0;
    return font->Advance(character, fontSize) + font->Kerning(previous, character, fontSize);
}

float TextLayout::MeasureLine(std::u32string_view line) const {
    float width = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (SkipSymbol(line, i)) {
            --i;
            continue;
        }
        const float advance = GlyphAdvance(line[i], previous);
        if (advance == 0) {
            previous = 0;
            continue;
        }
        width += advance + spacingX;
        previous = line[i];
    }
    return width;
}

glm::vec2 TextLayout::Measure(std::u32string_view text) const {
    float widest = 0;
    int lines = 1;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(U'\n', start);
        widest =
            std::max(widest, MeasureLine(text.substr(start, end == std::u32string_view::npos ? end : end - start)));
        if (end == std::u32string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * LineHeight() - spacingY};
}

int TextLayout::LinesThatFit() const {
    if (LineHeight() <= 0) return 0;
    return static_cast<int>(std::floor((regionHeight + spacingY) / LineHeight() + 1e-4f));
}

bool TextLayout::IsBreakingSpace(char32_t character) {
    return character == '\n' || character == ' ' || character == kThinSpace || character == kHairSpace ||
           character == kZeroWidthSpace;
}

bool TextLayout::IsNonStarter(char32_t character) {
    // Small hiragana and katakana, the prolonged sound marks, iteration marks and voiced sound marks.
    static constexpr std::u32string_view kNonStarters =
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶーｰ々〻ゝゞヽヾ\u3099\u309A゛゜";
    // Small katakana for Ainu, and the half-width small kana.
    return kNonStarters.find(character) != std::u32string_view::npos || (character >= 0x31F0 && character <= 0x31FF) ||
           (character >= 0xFF67 && character <= 0xFF6F);
}

bool TextLayout::MayBreakBetween(char32_t before, char32_t after) {
    if (IsBreakingSpace(after)) return true;
    if (before >= 0xD800 && before <= 0xDBFF && after >= 0xDC00 && after <= 0xDFFF) return false;
    // What belongs to the character before it (punctuation, small kana, the long vowel mark) never starts a line,
    // and an opening bracket never ends one.
    const bool keepsBefore = CharClass::IsPunctuation(after) || IsNonStarter(after);
    if (before >= kFirstEastern) return !keepsBefore && !CharClass::IsOpeningPunctuation(before);
    if (CharClass::IsLetter(before) && CharClass::IsLetter(after) && after >= kFirstEastern) return !keepsBefore;
    return CharClass::IsNumber(before) && CharClass::IsLetter(after);
}

bool TextLayout::MayBreakAtSpace(char32_t before, char32_t after) {
    constexpr char32_t kOpeningGuillemets[] = {U'«', U'‹'};
    constexpr char32_t kClosingGuillemets[] = {U'»', U'›'};
    if (std::ranges::find(kOpeningGuillemets, before) != std::end(kOpeningGuillemets)) return false;
    if (std::ranges::find(kClosingGuillemets, after) != std::end(kClosingGuillemets)) return false;
    return after == 0 || !CharClass::NeverStartsLine(after);
}

bool TextLayout::WrapDefault(std::u32string_view text, std::u32string& finalText, int maxLineCount, bool keepCharCount,
                             bool wrapLineColors) const {
    finalText.clear();
    finalText.reserve(text.size() + 8);
    int lines = 1;
    float lineWidth = 0;
    // The last place on the current line where it may break: a space that the break replaces, or a place between
    // two characters where a line feed goes in. The line's width before that place, and up to its end (the space
    // included), so that a break can tell how wide the closed line is and how much moves to the next.
    size_t breakAt = std::u32string::npos;
    bool breakIsSpace = false;
    float widthBeforeBreak = 0;
    float widthThroughBreak = 0;
    char32_t previous = 0;   // for kerning: cleared by a break and by characters that take no room
    char32_t lastShown = 0;  // the text's last character so far, markup aside, for the break rules
    char32_t lastInk = 0;    // the same, spaces aside too
    // The line feed that a break put between two characters to start the current line; none when the line starts
    // the text, after an authored line feed or where a space was.
    size_t insertedBreak = std::u32string::npos;
    bool fits = true;
    // Closes the current line; false at the line limit, with the text cut where that line ends.
    auto breakLine = [&](float closedWidth, size_t cutAt) -> bool {
        if (closedWidth > regionWidth + kFitSlack) fits = false;
        if (maxLineCount > 0 && lines >= maxLineCount) {
            finalText.resize(std::min(cutAt, finalText.size()));
            return false;
        }
        ++lines;
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t symbolStart = i;
        if (SkipSymbol(text, i)) {
            finalText.append(text.substr(symbolStart, i - symbolStart));
            --i;
            continue;
        }
        const char32_t character = text[i];
        if (character == '\n') {
            if (!breakLine(lineWidth, finalText.size())) return false;
            finalText.push_back('\n');
            lineWidth = 0;
            breakAt = std::u32string::npos;
            insertedBreak = std::u32string::npos;
            previous = 0;
            lastShown = character;
            continue;
        }
        const bool space = IsBreakingSpace(character);
        if (!space && lastShown != 0 && !IsBreakingSpace(lastShown) && MayBreakBetween(lastShown, character)) {
            breakAt = finalText.size();
            breakIsSpace = false;
            widthBeforeBreak = widthThroughBreak = lineWidth;
        }
        lastShown = character;
        const float advance = GlyphAdvance(character, previous);
        const float step = advance == 0 ? 0 : advance + spacingX;
        if (!space && lineWidth > 0 && lineWidth + step > regionWidth) {
            if (breakAt == std::u32string::npos) {
                // A word wider than the line is never cut: it runs over, and the text does not fit.
                fits = false;
            } else {
                if (!breakLine(widthBeforeBreak, breakAt)) return false;
                if (breakIsSpace) {
                    finalText[breakAt] = '\n';
                    insertedBreak = std::u32string::npos;
                } else {
                    finalText.insert(finalText.begin() + static_cast<std::ptrdiff_t>(breakAt), U'\n');
                    insertedBreak = breakAt;
                }
                lineWidth -= widthThroughBreak;
                breakAt = std::u32string::npos;
                previous = 0;
            }
        }
        // After a break the kerning against the previous character no longer applies.
        const float placed = advance == 0 ? 0 : GlyphAdvance(character, previous) + spacingX;
        const float widthBefore = lineWidth;
        finalText.push_back(character);
        lineWidth += placed;
        previous = advance == 0 ? 0 : character;
        if (!space) lastInk = character;
        if (space && widthBefore > 0 && MayBreakAtSpace(lastInk, NextInk(text, i + 1))) {
            breakAt = finalText.size() - 1;
            breakIsSpace = true;
            widthBeforeBreak = widthBefore;
            widthThroughBreak = lineWidth;
        }
    }
    if (insertedBreak != std::u32string::npos) KeepCompanyOnLastLine(finalText, insertedBreak);
    return fits && lineWidth <= regionWidth + kFitSlack;
}

char32_t TextLayout::NextInk(std::u32string_view text, size_t index) const {
    while (index < text.size()) {
        if (SkipSymbol(text, index)) continue;
        if (!IsBreakingSpace(text[index])) return text[index];
        ++index;
    }
    return 0;
}

void TextLayout::KeepCompanyOnLastLine(std::u32string& text, size_t lineFeed) const {
    size_t letters = 0;
    for (size_t i = lineFeed + 1; i < text.size(); ++i) {
        if (SkipSymbol(text, i)) {
            --i;
            continue;
        }
        if (!IsZeroWidth(text[i]) && !CharClass::IsPunctuation(text[i])) ++letters;
    }
    if (letters != 1 || lineFeed < 2) return;
    // The last line as it would be with the line before broken at `at` instead.
    const auto fitsFrom = [&](size_t at) {
        std::u32string lastLine(text, at, lineFeed - at);
        lastLine.append(text, lineFeed + 1);
        return MeasureLine(lastLine) <= regionWidth + kFitSlack;
    };
    // Text that spaces its words (Korean) takes the whole word down from the space before it.
    const size_t lineStart = text.rfind(U'\n', lineFeed - 1);
    const size_t from = lineStart == std::u32string::npos ? 0 : lineStart + 1;
    for (size_t at = lineFeed - 1; at > from; --at) {
        if (text[at] == U' ') {
            if (!fitsFrom(at + 1)) break;
            text[at] = U'\n';
            text.erase(lineFeed, 1);
            return;
        }
    }
    // Otherwise one character comes down: plain text, with a place to break before it.
    if (text[lineFeed - 1] == ']' || !MayBreakBetween(text[lineFeed - 2], text[lineFeed - 1])) return;
    if (!fitsFrom(lineFeed - 1)) return;
    text.erase(lineFeed, 1);
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(lineFeed - 1), U'\n');
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    DecodeUtf8(text, result);
    return result;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    out.reserve(text.size());
    auto at = text.begin();
    while (at != text.end()) {
        try {
            out.push_back(static_cast<char32_t>(utf8::next(at, text.end())));
        } catch (const utf8::exception&) {
            out.push_back(kReplacement);
            ++at;
        }
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t character : text) {
        const bool valid = character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF);
        utf8::append(valid ? character : kReplacement, std::back_inserter(result));
    }
    return result;
}

}  // namespace engine
