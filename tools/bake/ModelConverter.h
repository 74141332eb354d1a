#pragma once
#include <memory>
#include <optional>

#include "bake/Converter.h"
#include "bake/ModelRecipe.h"
#include "bake/Palette.h"

namespace bake {

/// Bakes model recipes (`Models/*.yaml`) to binary glTF (`Models/*.glb`), painted from `Palette.yaml`, then loads
/// each through the engine's mesh reader. A model over the triangle budget that its recipe states stops the bake.
/// A recipe bakes again only when it, the palette or the recipe whose bones it takes changed.
class ModelConverter : public Converter {
public:
    static constexpr const char* kFolder = "Models/";

    /// Whether a job bakes a model recipe (so that a clip may name it).
    static bool Bakes(const BakeJob* job) { return job && dynamic_cast<const ModelConverter*>(job->converter); }

    const char* Name() const override { return "models"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
    /// Reads the model recipes of this bake, for a skin that takes its bones from another.
    static ModelRecipe::RecipeSource SourceOf(BakeContext& context);

private:
    const Palette& GetPalette(BakeContext& context);

    std::optional<Palette> m_Palette;
};

}  // namespace bake
