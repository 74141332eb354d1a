#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game::ResourceMan {

/// A parsed theme index: every file of one theme, as listed.
class ThemeData {
public:
    /// Parses an index: a count line (it only sizes the list), then one path per line, exactly as written. Lines
    /// end in a line feed, a carriage return or both; a final line break adds no entry. A missing, non-numeric or
    /// negative count throws `std::invalid_argument`.
    void LoadFromString(std::string_view text);

    /// Paths relative to the theme folder, with extensions, in index order.
    std::vector<std::string> files;
};

}  // namespace game::ResourceMan
