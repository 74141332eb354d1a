#pragma once
#include <string>
#include <string_view>

namespace engine {

class TextLayout;

/// A way of breaking a label's text into lines. Labels name the style they use; the game adds its own. The layout
/// calls a style only when its region is at least 1 wide and 1 high and one line fits; `maxLineCount` (at least 1)
/// is then how many lines fit, never more than the label's own limit.
class WrapStyle {
public:
    virtual ~WrapStyle() = default;
    virtual std::string_view Name() const = 0;
    /// Writes the text with line feeds where lines break; returns whether every line fits the region's width.
    virtual bool Wrap(const TextLayout& layout, std::u32string_view text, std::u32string& finalText, int maxLineCount,
                      bool keepCharCount, bool wrapLineColors) const = 0;
};

}  // namespace engine
