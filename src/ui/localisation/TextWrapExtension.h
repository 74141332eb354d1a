#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/WorldStatic.h"
#include "engine/widgets/WrapStyle.h"

namespace engine {
class TextLayout;
}

namespace game {

/// Two wrap styles for centred titles and buttons: instead of a full first line and a lone word on the second,
/// they spread the words over the fewest lines the text needs and make those lines as even as possible (minimum
/// raggedness). Eastern scripts may break between characters. Other alignments, and texts with line breaks of
/// their own, go to the kit's default style.
class TextWrapExtension {
public:
    /// "Min Ragged": balanced lines for centred text without authored line breaks.
    class MinRaggedWrap final : public engine::WrapStyle {
    public:
        static constexpr std::string_view kName = "Min Ragged";
        std::string_view Name() const override { return kName; }
        bool Wrap(const engine::TextLayout& layout, std::u32string_view text, std::u32string& finalText,
                  int maxLineCount, bool keepCharCount, bool wrapLineColors) const override;
    };

    /// "Min Ragged - Override Linebreaks": authored line breaks become spaces, then as "Min Ragged".
    class MinRaggedOverrideLineBreaks final : public engine::WrapStyle {
    public:
        static constexpr std::string_view kName = "Min Ragged - Override Linebreaks";
        std::string_view Name() const override { return kName; }
        bool Wrap(const engine::TextLayout& layout, std::u32string_view text, std::u32string& finalText,
                  int maxLineCount, bool keepCharCount, bool wrapLineColors) const override;
    };

    /// Width of a text in the layout's units.
    using Measure = std::function<float(std::u32string_view)>;

    /// On by default; off, both styles wrap as the default style does.
    static engine::WorldStatic<bool> minimumRaggednessLinebreaks;
    /// The layout's style names as they stood once these styles were registered.
    static const std::vector<std::string>& sanityPatchCheck();

    static bool WrapTextMinRagged(const engine::TextLayout& layout, std::u32string_view text, std::u32string& finalText,
                                  int maxLineCount, bool keepCharCount, bool wrapLineColors);
    static bool WrapTextOverrideLinebreaks(const engine::TextLayout& layout, std::u32string_view text,
                                           std::u32string& finalText, int maxLineCount, bool keepCharCount,
                                           bool wrapLineColors);

    /// The words of a text, each with the run of spaces before it; both lists have the same length. Markup
    /// travels with the word before it.
    static void SplitWords(const engine::TextLayout& layout, std::u32string_view text,
                           std::vector<std::u32string>& spaces, std::vector<std::u32string>& words);
    /// Lays the words out on the fewest lines that the target width needs (at most `lineLimit` when above 0),
    /// as evenly as possible. `fits` says whether every line is within the width.
    static void MinRagged(const std::vector<std::u32string>& words, const std::vector<std::u32string>& spaces,
                          float targetWidth, int lineLimit, std::vector<std::u32string>& lines, bool& fits,
                          const Measure& measure);
    /// A text's width as the layout draws it: kerned advances plus spacing, markup skipped.
    static float WordGlyphLength(const engine::TextLayout& layout, std::u32string_view text);
    /// The cost of putting words `start` to `end - 1` on one line: the square of its distance from the target.
    static float MinRaggedCost(size_t start, size_t end, const std::vector<float>& cumulativeWidths, float targetWidth);
    /// Whether a line may break after the `length` characters from `start`.
    static bool IsCompleteWord(std::u32string_view text, size_t start, size_t length);

    static bool IsSpace(char32_t character);
    static bool IsEastern(char32_t character);
};

}  // namespace game
