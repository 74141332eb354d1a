/*
 * Builds the one-line text form of a resource path marker, with each theme list flattened to
 * comma-separated names.
 */
#include "spline/resources/ResManAsset.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace game::ResourceMan {

std::string ResManAsset::ToString() const {
    // An absent list and a present but empty one print alike.
    const auto joined = [](const std::optional<std::vector<std::string>>& names) {
        return names ? fmt::format("{}", fmt::join(*names, ", ")) : std::string();
    };
    return fmt::format("{{prefix: {} suffix: {} includeThemes: {} excludeThemes: {}}}", prefix, suffix,
                       joined(includeThemes), joined(excludeThemes));
}

}  // namespace game::ResourceMan
