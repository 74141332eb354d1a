#pragma once
#include <string_view>

namespace engine {

/// Opens a web address in the user's browser or store.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Returns false, and opens nothing, for anything but an http or https address.
    virtual bool Open(std::string_view url) = 0;
};

}  // namespace engine
