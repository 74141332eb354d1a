#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

/// Where lines stand across the text's rectangle. Automatic follows the widget's pivot.
enum class TextAlignment : uint8_t { Automatic, Left, Center, Right, Justified };

/// The settings of one label being laid out, and the operations that wrap styles build on. Widths are in units
/// at the label's font size: each drawn character adds its kerned advance plus the horizontal spacing.
class TextLayout {
public:
    const Font* font = nullptr;
    float fontSize = 24;
    float spacingX = 0;
    float spacingY = 0;
    float regionWidth = 0;
    float regionHeight = 0;
    TextAlignment alignment = TextAlignment::Left;
    /// Colour markup is read (else shown as it stands).
    bool encoding = true;
    /// Inline emoticon symbols; the kit has none, so this stays off.
    bool symbols = false;

    /// Reads colour markup at `index` ("[RRGGBB]", "[RRGGBBAA]", "[-]") and moves past it. Anything else there,
    /// an unclosed bracket included, is text. A colour is pushed on `colours` (with `tint`'s alpha applied), and
    /// "[-]" pops one.
    static bool ParseSymbol(std::u32string_view text, size_t& index, std::vector<glm::vec4>* colours = nullptr);
    /// Whether a character takes no room and draws nothing (zero-width space, joiners, byte-order mark).
    static bool IsZeroWidth(char32_t character);

    /// The markup symbol at `index` is skipped when the layout reads markup.
    bool SkipSymbol(std::u32string_view text, size_t& index) const { return encoding && ParseSymbol(text, index); }
    /// An emoticon symbol at `index` and its advance; the kit has none.
    bool FindSymbol(std::u32string_view text, size_t index, float& advance) const { return false; }
    /// The advance of `character` after `previous` (0 for none), kerning included; 0 when it takes no room.
    float GlyphAdvance(char32_t character, char32_t previous) const;
    float FontScale() const { return 1; }
    float LineHeight() const { return fontSize + spacingY; }
    /// The width of one line (markup skipped).
    float MeasureLine(std::u32string_view line) const;
    /// The widest line and the height of all lines.
    glm::vec2 Measure(std::u32string_view text) const;
    /// How many lines of this layout fit its region's height.
    int LinesThatFit() const;

    /// The characters at which a line may break, and which take no room at the end of a line: line feed, space,
    /// thin space, hair space and zero-width space.
    static bool IsBreakingSpace(char32_t character);
    /// Whether a line may break between two characters of a text: before a space; after an eastern character
    /// (U+3000 up: ideographs, kana, hangul) unless punctuation or a non-starter follows or it opens a bracket;
    /// between a western letter and an eastern one; and between a number and a letter ("10km"). So western words
    /// and numbers never break, and Thai, written without spaces between its words, breaks at the zero-width
    /// spaces that its texts carry.
    static bool MayBreakBetween(char32_t before, char32_t after);
    /// Kana that never start a line: the small ones, the prolonged sound mark, iteration and sound marks.
    static bool IsNonStarter(char32_t character);
    /// Whether the greedy wrap may break at a space between `before` and `after`, the characters shown on either
    /// side of it. A mark that closes what precedes it never starts a line, even after a space ("prêt !",
    /// "Bonus :"), and spaced guillemets hold to the words that they enclose ("« Vrok »").
    static bool MayBreakAtSpace(char32_t before, char32_t after);

    /// The kit's own greedy wrap: fills each line as far as the region's width allows, breaking only where
    /// `MayBreakBetween` and `MayBreakAtSpace` allow. A word wider than a line stays whole and runs over, so the text
    /// does not fit (and a shrinking label shrinks it). Stops after `maxLineCount` lines (0 or less: no limit), cutting
    /// the text where the last line ends. Returns whether all of the text fits. A break replaces a space, so
    /// `keepCharCount` holds either way; colour runs carry across breaks in any case, so `wrapLineColors` changes
    /// nothing here.
    bool WrapDefault(std::u32string_view text, std::u32string& finalText, int maxLineCount, bool keepCharCount = true,
                     bool wrapLineColors = false) const;

private:
    /// The first character from `index` on that is neither markup nor a space; 0 at the end of the text.
    char32_t NextInk(std::u32string_view text, size_t index) const;
    /// A last line of a single letter after a break between two characters (one kana under a full line of
    /// Japanese, one syllable of a Korean word) reads as a slip: the break moves back, to the line's last space
    /// when it has one and the word fits below, else one character where the break rules allow it and the last
    /// line still fits, so that the line before gives it company. `lineFeed` is that break.
    void KeepCompanyOnLastLine(std::u32string& text, size_t lineFeed) const;
};

/// Text as characters: invalid UTF-8 becomes U+FFFD, so it still shows.
std::u32string DecodeUtf8(std::string_view text);
/// The same into `out`, which keeps its capacity: text that changes every frame decodes without allocating.
void DecodeUtf8(std::string_view text, std::u32string& out);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
