#pragma once
#include <stdexcept>
#include <string>

namespace bake {

/// Where something was written: a source file relative to the content folder, and a line (1-based; 0 for the
/// whole file).
struct Origin {
    std::string file;
    int line = 0;
};

/// A fault in the content that stops the file it is in, with the place that names it.
class BakeError : public std::runtime_error {
public:
    BakeError(Origin origin, const std::string& message) : std::runtime_error(message), m_Origin(std::move(origin)) {}

    const Origin& Where() const { return m_Origin; }

private:
    Origin m_Origin;
};

}  // namespace bake
