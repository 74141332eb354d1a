#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

/// Hashes text of any kind alike, so that a map keyed by std::string (with std::equal_to<>) can be probed with a
/// string_view or a literal without building a string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace engine
