#pragma once
#include <string>

#include "bake/Model.h"

namespace bake {

class Palette;

/// Reads a model recipe (`Models/*.yaml`, see README.md): parts made of shapes, each shape moved, repeated and
/// mirrored, painted from the palette; an optional skin of bones, each part bound to one.
class ModelRecipe {
public:
    /// Reads a recipe. Without a palette only the structure is read (names, bones, placements), not the shapes.
    static Model Read(const std::string& text, const std::string& file, const Palette* palette);
};

}  // namespace bake
