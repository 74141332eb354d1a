#pragma once
#include <stdexcept>

namespace engine {

/// A format pattern that cannot be read, or that names an argument that was not given.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
