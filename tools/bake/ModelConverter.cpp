/*
 * Turns each model recipe into a .glb file. Bake reads the recipe with the palette, checks the
 * model, writes it to memory, and stores the bytes only after the engine's mesh reader agrees with
 * them. The palette is read on first use and then shared by later jobs of this converter.
 */
#include "bake/ModelConverter.h"

#include <fmt/format.h>

#include "bake/BakeContext.h"
#include "bake/GltfWriter.h"
#include "bake/ModelRecipe.h"
#include "engine/render/Mesh.h"

namespace bake {

namespace {
constexpr std::string_view kSourceExtension = ".yaml";
constexpr std::string_view kOutputExtension = ".glb";
}  // namespace

void ModelConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!path.starts_with(kFolder) || !path.ends_with(kSourceExtension)) return false;
        const std::string stem = path.substr(0, path.size() - kSourceExtension.size());
        jobs.push_back({this, {path}, {stem + std::string(kOutputExtension)}});
        return true;
    });
}

std::vector<std::string> ModelConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    std::vector<std::string> dependencies{Palette::kFile};
    const std::string& source = job.sources.front();
    const std::string rig = ModelRecipe::BonesSource(context.ReadSource(source), source);
    // A rig that is no model recipe of this bake is left out here; Bake reports it when it tries
    // to borrow the bones.
    if (Bakes(context.JobOf(rig))) dependencies.push_back(rig);
    return dependencies;
}

ModelRecipe::RecipeSource ModelConverter::SourceOf(BakeContext& context) {
    // The returned function holds a reference to the context, so it must not outlive it.
    return [&context](const std::string& path) -> std::optional<std::string> {
        if (!Bakes(context.JobOf(path))) return std::nullopt;
        return context.ReadSource(path);
    };
}

const Palette& ModelConverter::GetPalette(BakeContext& context) {
    if (!m_Palette) {
        if (!context.JobOf(Palette::kFile)) {
            // Nothing is stored on failure, so every model baked without a palette reports this.
            throw BakeError({Palette::kFile, 0}, "models paint from this palette, and there is none");
        }
        m_Palette = Palette::Read(context.ReadSource(Palette::kFile), Palette::kFile);
    }
    return *m_Palette;
}

void ModelConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    const Palette& palette = GetPalette(context);
    const Model model = ModelRecipe::Read(context.ReadSource(source), source, &palette, SourceOf(context));
    for (const ModelPart& part : model.m_Parts) {
        if (part.mesh.IsEmpty()) throw BakeError(part.origin, fmt::format("the part \"{}\" has no faces", part.name));
    }
    const size_t triangles = model.TriangleCount();
    if (triangles > static_cast<size_t>(model.m_Budget)) {
        throw BakeError(model.m_BudgetAt,
                        fmt::format("{} triangles, over the budget of {}", triangles, model.m_Budget));
    }
    const std::string bytes = GltfWriter::Write(model);
    // The engine's own reader has the last word on what was written.
    try {
        const std::shared_ptr<engine::Mesh> mesh = engine::Mesh::FromGltf(bytes, job.outputs.front());
        // Thrown inside the try so that the handler below turns it into an error against the
        // recipe.
        if (mesh->GetTriangleCount() != triangles) throw std::runtime_error("the engine reads other triangles");
    } catch (const std::exception& error) {
        throw BakeError({source, 0}, error.what());
    }
    context.WriteOutput(job.outputs.front(), bytes);
}

}  // namespace bake
