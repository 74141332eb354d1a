/*
 * Breaks centred text into lines of similar width by picking, among the ways to split the words,
 * one with the least total squared slack. Both registered styles forward to static functions that
 * meet in WrapTextMinRagged, which either hands the text to the default style or splits, measures
 * and lays out the words. SplitWords yields two parallel lists; MinRagged builds a cost table from
 * their widths and reads the line breaks back from its last row. Apart from the switch and the
 * list of style names, nothing is kept between calls.
 */
#include "ui/localisation/TextWrapExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/widgets/TextLayout.h"
#include "engine/widgets/WrapStyles.h"

namespace game {

namespace {

constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kFirstEastern = 0x3000;
// Adding a squared cost to this value cannot give less than it, so the strict comparison in
// MinRagged never picks a start that the lines before cannot reach.
constexpr float kUnreachable = std::numeric_limits<float>::max();

// The registered names are taken once the styles are in, so that a check can see that they were.
std::vector<std::string>& RegisteredNames() {
    // Local to the function, so it is constructed on first use, whatever the order in which static
    // objects are initialised.
    static std::vector<std::string> names;
    return names;
}

// Initialising this constant does the registering, so no explicit call is needed. The names are
// read after both Register calls, or the snapshot would lack the new styles.
[[maybe_unused]] const bool kRegistered = [] {
    engine::WrapStyles::Register(std::make_shared<TextWrapExtension::MinRaggedWrap>());
    engine::WrapStyles::Register(std::make_shared<TextWrapExtension::MinRaggedOverrideLineBreaks>());
    RegisteredNames() = engine::WrapStyles::Names();
    return true;
}();

// One entry of the layout table: the least cost of the lines so far and where the last of them starts.
struct Choice {
    float cost = kUnreachable;
    size_t start = 0;
};

}  // namespace

engine::WorldStatic<bool> TextWrapExtension::minimumRaggednessLinebreaks{true};

const std::vector<std::string>& TextWrapExtension::sanityPatchCheck() {
    return RegisteredNames();
}

bool TextWrapExtension::MinRaggedWrap::Wrap(const engine::TextLayout& layout, std::u32string_view text,
                                            std::u32string& finalText, int maxLineCount, bool keepCharCount,
                                            bool wrapLineColors) const {
    return WrapTextMinRagged(layout, text, finalText, maxLineCount, keepCharCount, wrapLineColors);
}

bool TextWrapExtension::MinRaggedOverrideLineBreaks::Wrap(const engine::TextLayout& layout, std::u32string_view text,
                                                          std::u32string& finalText, int maxLineCount,
                                                          bool keepCharCount, bool wrapLineColors) const {
    return WrapTextOverrideLinebreaks(layout, text, finalText, maxLineCount, keepCharCount, wrapLineColors);
}

bool TextWrapExtension::WrapTextOverrideLinebreaks(const engine::TextLayout& layout, std::u32string_view text,
                                                   std::u32string& finalText, int maxLineCount, bool keepCharCount,
                                                   bool wrapLineColors) {
    // With the switch off the text goes on with its line feeds intact, so the default style
    // receives the authored breaks.
    if (!*minimumRaggednessLinebreaks || text.find(kLineFeed) == std::u32string_view::npos) {
        return WrapTextMinRagged(layout, text, finalText, maxLineCount, keepCharCount, wrapLineColors);
    }
    // Each feed becomes exactly one space, which keeps the length. A feed left in would make
    // WrapTextMinRagged pass the text to the default style.
    std::u32string joined(text);
    std::replace(joined.begin(), joined.end(), kLineFeed, U' ');
    return WrapTextMinRagged(layout, joined, finalText, maxLineCount, keepCharCount, wrapLineColors);
}

bool TextWrapExtension::WrapTextMinRagged(const engine::TextLayout& layout, std::u32string_view text,
                                          std::u32string& finalText, int maxLineCount, bool keepCharCount,
                                          bool wrapLineColors) {
    if (text.find(kLineFeed) != std::u32string_view::npos || !*minimumRaggednessLinebreaks ||
        layout.alignment != engine::TextAlignment::Center) {
        return engine::WrapStyles::Default().Wrap(layout, text, finalText, maxLineCount, keepCharCount, wrapLineColors);
    }
    std::vector<std::u32string> spaces;
    std::vector<std::u32string> words;
    SplitWords(layout, text, spaces, words);

    std::vector<std::u32string> lines;
    bool fits = true;
    const Measure measure = [&layout](std::u32string_view part) { return WordGlyphLength(layout, part); };
    MinRagged(words, spaces, layout.regionWidth, maxLineCount, lines, fits, measure);

    finalText.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) finalText += kLineFeed;
        finalText += lines[i];
    }
    return fits;
}

void TextWrapExtension::SplitWords(const engine::TextLayout& layout, std::u32string_view text,
                                   std::vector<std::u32string>& spaces, std::vector<std::u32string>& words) {
    spaces.clear();
    words.clear();
    // An empty text gives one empty pair, whereas a text of spaces alone gives two empty lists.
    if (text.empty()) {
        spaces.emplace_back();
        words.emplace_back();
        return;
    }
    size_t spaceStart = 0;
    size_t index = 0;
    // Where breaks are allowed only beside spaces, "ab  cd " gives the words "ab" and "cd" with
    // the runs "" and two spaces.
    while (index < text.size()) {
        while (index < text.size() && IsSpace(text[index])) ++index;
        if (index == text.size()) break;  // spaces after the last word are dropped

        const size_t wordStart = index;
        size_t end = wordStart + 1;
        for (;;) {
            // SkipSymbol moves the index it is given, so it works on a copy and `end` advances
            // only when markup was found.
            size_t past = end;
            if (end < text.size() && layout.SkipSymbol(text, past)) {
                end = past;  // markup stays with the word before it
                continue;
            }
            if (IsCompleteWord(text, wordStart, end - wordStart)) break;
            ++end;
        }
        spaces.emplace_back(text.substr(spaceStart, wordStart - spaceStart));
        words.emplace_back(text.substr(wordStart, end - wordStart));
        spaceStart = end;
        index = end;
    }
}

bool TextWrapExtension::IsCompleteWord(std::u32string_view text, size_t start, size_t length) {
    // The kit's default wrap breaks by the same rules, so both styles keep a word whole where it does.
    const size_t end = start + length;
    // The length test comes first because text[end] does not exist at the end of the text; it also
    // ends the search in SplitWords.
    return end >= text.size() || engine::TextLayout::MayBreakBetween(text[end - 1], text[end]);
}

float TextWrapExtension::WordGlyphLength(const engine::TextLayout& layout, std::u32string_view text) {
    float width = 0;
    char32_t previous = 0;
    size_t index = 0;
    while (index < text.size()) {
        // Skipped markup leaves `previous` alone, so the glyphs on either side of it are still
        // kerned as neighbours.
        if (layout.SkipSymbol(text, index)) continue;
        const char32_t character = text[index];
        float symbolAdvance = 0;
        if (layout.symbols && layout.FindSymbol(text, index, symbolAdvance)) {
            width += layout.spacingX + layout.FontScale() * symbolAdvance;
            previous = character;
        } else if (const float advance = layout.GlyphAdvance(character, previous); advance != 0) {
            width += advance + layout.spacingX;
            previous = character;
        } else {
            // A character without an advance adds no spacing either, and the next glyph is not
            // kerned against it.
            previous = 0;
        }
        ++index;
    }
    return width;
}

float TextWrapExtension::MinRaggedCost(size_t start, size_t end, const std::vector<float>& cumulativeWidths,
                                       float targetWidth) {
    // Each word counts the space run before it, the line's first included, and each gap between two words 1 more.
    const size_t gaps = end > start + 1 ? end - start - 1 : 0;
    // With cumulative widths 0, 30 and 80 and a target of 100, words 0 and 1 take 80 + 1 = 81,
    // leaving a slack of 19 and a cost of 361. A line that is too wide is penalised in the same
    // way as one that is too short.
    const float width = (cumulativeWidths[end] - cumulativeWidths[start]) + static_cast<float>(gaps);
    const float slack = targetWidth - width;
    return slack * slack;
}

void TextWrapExtension::MinRagged(const std::vector<std::u32string>& words, const std::vector<std::u32string>& spaces,
                                  float targetWidth, int lineLimit, std::vector<std::u32string>& lines, bool& fits,
                                  const Measure& measure) {
    const size_t count = words.size();
    std::vector<float> cumulative(count + 1, 0.0f);
    // Entry i + 1 covers words 0 to i with their space runs, so the width of any range is one
    // subtraction. `spaces` must be as long as `words`.
    for (size_t i = 0; i < count; ++i) cumulative[i + 1] = cumulative[i] + measure(words[i]) + measure(spaces[i]);

    // A total of 250 on a width of 100 needs 3 lines; a limit of 2 lowers that to 2, a limit of 0
    // leaves it. A total of 0 gives no lines at all, and `fits` stays true.
    const auto needed = static_cast<int>(std::ceil(cumulative[count] / targetWidth));
    const int lineCount = lineLimit > 0 && lineLimit < needed ? lineLimit : needed;

    // table[line][end] holds the best way to put the first `end` words on exactly `line` lines.
    // Ignoring spaces, widths 60, 30 and 20 on a target of 100 need 2 lines: breaking after the
    // first word costs 1600 + 2401 = 4001, after the second 81 + 6400 = 6481, so the first wins.
    std::vector<std::vector<Choice>> table(static_cast<size_t>(lineCount) + 1, std::vector<Choice>(count + 1));
    table[0][0].cost = 0;
    for (size_t line = 1; line < table.size(); ++line) {
        for (size_t end = 0; end <= count; ++end) {
            Choice& best = table[line][end];
            for (size_t start = 0; start <= end; ++start) {
                const float cost = table[line - 1][start].cost + MinRaggedCost(start, end, cumulative, targetWidth);
                if (cost < best.cost) best = {cost, start};  // on a tie the earlier start stays
            }
        }
    }

    lines.clear();
    fits = true;
    size_t end = count;
    // Walks back from the last line, whose end is the word count; the start of each line is the
    // end of the one before it. The lines therefore come out last first and are reversed
    // afterwards.
    for (size_t line = table.size() - 1; line >= 1; --line) {
        const size_t start = table[line][end].start;
        std::u32string text;
        for (size_t word = start; word < end; ++word) {
            // The space run before a line's first word is left out, as the line break takes its
            // place.
            if (word > start) text += spaces[word];
            text += words[word];
        }
        // Measures the finished line instead of using the table's width, which includes the
        // leading spaces and the extra gap units. A line that is too wide is still returned.
        if (measure(text) > targetWidth) fits = false;
        lines.push_back(std::move(text));
        end = start;
    }
    std::reverse(lines.begin(), lines.end());
}

bool TextWrapExtension::IsSpace(char32_t character) {
    return engine::TextLayout::IsBreakingSpace(character);
}

bool TextWrapExtension::IsEastern(char32_t character) {
    return character >= kFirstEastern;
}

}  // namespace game
