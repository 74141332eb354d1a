#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

/// The registry of wrap styles by name. "Default" is the kit's greedy style and is always there.
class WrapStyles {
public:
    static constexpr std::string_view kDefault = "Default";

    /// Adds a style; a second style of the same name is refused with an error.
    static bool Register(std::shared_ptr<const WrapStyle> style);
    static void Unregister(std::string_view name);
    /// The style of that name. An unknown name logs "Unknown Wrap Text style: {name}" and gives the default.
    static const WrapStyle& Find(std::string_view name);
    static const WrapStyle& Default();
    /// A new copy of the registered names, in registration order.
    static std::vector<std::string> Names();
};

}  // namespace engine
