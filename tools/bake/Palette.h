#pragma once
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "bake/BakeError.h"

namespace YAML {
class Node;
}

namespace bake {

/// The named colours that every model recipe paints with (`Palette.yaml` at the top of the content folder):
///
///     colors:
///       Sand: "#E8C48A"
///       Glass: "#9AD8E8C0"   # with alpha
///
/// Colours are written as the screen shows them; the renderer draws vertex colours as they stand.
class Palette {
public:
    /// Its source, relative to the content folder.
    static constexpr const char* kFile = "Palette.yaml";

    /// Reads a palette file; a malformed colour stops it, naming its line.
    static Palette Read(const std::string& text, const std::string& file);
    static Palette FromNode(const YAML::Node& document, const std::string& file);

    /// The colour of a name that a recipe wrote at `where`; an unknown name is a fault there.
    glm::vec4 Color(const std::string& name, const Origin& where) const;
    size_t Size() const { return m_Colors.size(); }

private:
    std::map<std::string, glm::vec4, std::less<>> m_Colors;
};

}  // namespace bake
