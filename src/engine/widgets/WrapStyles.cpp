#include "engine/widgets/WrapStyles.h"
#include "engine/widgets/WrapStyle.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/widgets/TextLayout.h"

namespace engine {

namespace {
class DefaultWrap final : public WrapStyle {
public:
    std::string_view Name() const override { return WrapStyles::kDefault; }
    bool Wrap(const TextLayout& layout, std::u32string_view text, std::u32string& finalText, int maxLineCount,
              bool keepCharCount, bool wrapLineColors) const override {
        return layout.WrapDefault(text, finalText, maxLineCount, keepCharCount, wrapLineColors);
    }
};

// Styles are stateless and registered once by the code that defines them, so one list serves every world.
std::vector<std::shared_ptr<const WrapStyle>>& Registry() {
    static std::vector<std::shared_ptr<const WrapStyle>> styles{std::make_shared<DefaultWrap>()};
    return styles;
}
}  // namespace

bool WrapStyles::Register(std::shared_ptr<const WrapStyle> style) {
    if (!style) return false;
    auto& styles = Registry();
    const bool taken = std::any_of(styles.begin(), styles.end(),
                                   [&](const auto& existing) { return existing->Name() == style->Name(); });
    if (taken) {
        Log::Error("Duplicate Wrap Text style: {}", style->Name());
        return false;
    }
    styles.push_back(std::move(style));
    return true;
}

void WrapStyles::Unregister(std::string_view name) {
    if (name == kDefault) return;
    std::erase_if(Registry(), [name](const auto& style) { return style->Name() == name; });
}

const WrapStyle& WrapStyles::Find(std::string_view name) {
    for (const auto& style : Registry()) {
        if (style->Name() == name) return *style;
    }
    Log::Error("Unknown Wrap Text style: {}", name);
    return Default();
}

const WrapStyle& WrapStyles::Default() {
    return *Registry().front();
}

std::vector<std::string> WrapStyles::Names() {
    std::vector<std::string> names;
    for (const auto& style : Registry()) names.emplace_back(style->Name());
    return names;
}

}  // namespace engine
