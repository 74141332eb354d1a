#pragma once
#include <functional>
#include <optional>
#include <string>

#include "bake/Model.h"

namespace bake {

class Palette;

/// Reads a model recipe (`Models/*.yaml`, see README.md): parts made of shapes, each shape moved, repeated and
/// mirrored, painted from the palette; an optional skin of bones, each part bound to one.
class ModelRecipe {
public:
    /// The text of another model recipe, for a skin that takes its bones from one; none when there is no such recipe.
    using RecipeSource = std::function<std::optional<std::string>(const std::string& path)>;

    /// Reads a recipe. Without a palette only the structure is read (names, bones, placements), not the shapes.
    /// Without a source a skin cannot take its bones from another recipe.
    static Model Read(const std::string& text, const std::string& file, const Palette* palette,
                      const RecipeSource& source = {});
    /// The recipe whose bones a recipe's skin takes, or empty when it lists its own (or has none).
    static std::string BonesSource(const std::string& text, const std::string& file);
};

}  // namespace bake
