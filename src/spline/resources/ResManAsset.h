#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game::ResourceMan {

/// Marks a text field as a resource path for the authoring tools, with the themes they offer it from.
struct ResManAsset {
    std::string prefix;
    std::string suffix;
    /// Absent lists add nothing to the text form.
    std::optional<std::vector<std::string>> includeThemes;
    std::optional<std::vector<std::string>> excludeThemes;

    /// "{prefix: P suffix: S includeThemes: A, B excludeThemes: C}".
    std::string ToString() const;
};

}  // namespace game::ResourceMan
