#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Checks of what the game sends out or opens: only http and https addresses, and nothing that could end a line.
class WebAddress {
public:
    /// Empty when `url` is a well-formed http or https address; otherwise why it is refused.
    static std::string Check(std::string_view url);
    /// Empty when the header can be sent as it stands; otherwise why it is refused.
    static std::string CheckHeader(std::string_view name, std::string_view value);
};

}  // namespace engine
