/*
 * Bakes each picture recipe into a PNG of the models it names. Claim takes the recipes out of the
 * unclaimed list, Dependencies names the palette, models and bones a picture rests on, and Bake
 * reads the recipe again, places every model part in a ThumbnailRenderer and encodes the result.
 * Dependencies and Bake both go through ReadRecipe and make the same check on each model, so the
 * two need to change together.
 */
#include "bake/ThumbnailConverter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <fmt/format.h>
#include <stb/stb_image_write.h>
#include <yaml-cpp/yaml.h>

#include "bake/BakeContext.h"
#include "bake/ModelConverter.h"
#include "bake/ModelRecipe.h"
#include "bake/Palette.h"
#include "bake/RecipeMap.h"
#include "bake/ThumbnailRenderer.h"
#include "bake/Yaml.h"

namespace bake {

namespace {
constexpr std::string_view kSourceExtension = ".yaml";
constexpr std::string_view kFolder = "Thumbnails/";
constexpr std::string_view kCharacterFolder = "Characters/";
constexpr float kDefaultTurn = 20;
constexpr float kDefaultTilt = 10;

bool IsRecipe(const std::string& path) {
    if (!path.ends_with(kSourceExtension)) return false;
    if (path.starts_with(kFolder)) return path.find('/', kFolder.size()) == std::string::npos;
    // Characters/<name>/Thumbnails/<item>.yaml
    if (!path.starts_with(kCharacterFolder)) return false;
    // For Characters/A/Thumbnails/Hat.yaml this is the slash after A. The folder has to follow at
    // once, and one more slash after it means a deeper folder, which is refused.
    const size_t name = path.find('/', kCharacterFolder.size());
    if (name == std::string::npos || path.compare(name + 1, kFolder.size(), kFolder) != 0) return false;
    return path.find('/', name + 1 + kFolder.size()) == std::string::npos;
}

struct Recipe {
    std::vector<std::string> models;
    // Runs parallel to models: entry i is where model i is named, so that an error can point at
    // that list item.
    std::vector<Origin> modelsAt;
    std::string rig;
    Origin rigAt;
    ThumbnailRenderer::View view;
};

Recipe ReadRecipe(const std::string& text, const std::string& file) {
    const YAML::Node document = Yaml::Parse(text, file);
    RecipeMap top(document, file, "a picture recipe");
    Recipe recipe;
    const YAML::Node models = top.Required("models");
    if (!models.IsSequence() || models.size() == 0) {
        throw BakeError(Yaml::At(models, file), "models is a list of model recipes");
    }
    for (const YAML::Node& model : models) {
        recipe.models.push_back(Yaml::Text(model, file, "a model recipe"));
        recipe.modelsAt.push_back(Yaml::At(model, file));
    }
    if (top.Has("rig")) {
        recipe.rigAt = top.At("rig");
        recipe.rig = top.Text("rig");
    }
    recipe.view.turn = top.Number("turn", kDefaultTurn);
    recipe.view.tilt = top.Number("tilt", kDefaultTilt);
    top.Finish();
    return recipe;
}

// The callback for stb's PNG writer. Its target is the std::string that Bake passes as context,
// and the bytes are copied into it.
void AppendBytes(void* target, void* data, int size) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

void ThumbnailConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    // A claimed path leaves the list. Thumbnails/Hat.yaml becomes a job with the output
    // Thumbnails/Hat.png.
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!IsRecipe(path)) return false;
        jobs.push_back({this, {path}, {path.substr(0, path.size() - kSourceExtension.size()) + ".png"}});
        return true;
    });
}

std::vector<std::string> ThumbnailConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    const Recipe recipe = ReadRecipe(context.ReadSource(source), source);
    std::vector<std::string> dependencies{Palette::kFile};
    auto depend = [&](const std::string& model, const Origin& at) {
        if (!ModelConverter::Bakes(context.JobOf(model))) {
            throw BakeError(at, fmt::format("no model recipe \"{}\"", model));
        }
        dependencies.push_back(model);
        // A model can take its bones from another recipe, so a change there changes the picture
        // too. This reads the model's source, hence the check above comes first.
        const std::string bones = ModelRecipe::BonesSource(context.ReadSource(model), model);
        if (!bones.empty() && ModelConverter::Bakes(context.JobOf(bones))) dependencies.push_back(bones);
    };
    for (size_t i = 0; i < recipe.models.size(); ++i) depend(recipe.models[i], recipe.modelsAt[i]);
    if (!recipe.rig.empty()) depend(recipe.rig, recipe.rigAt);
    // std::unique drops only neighbouring duplicates, so the list is sorted first. Models that
    // share one bones recipe would otherwise list it twice.
    std::sort(dependencies.begin(), dependencies.end());
    dependencies.erase(std::unique(dependencies.begin(), dependencies.end()), dependencies.end());
    return dependencies;
}

void ThumbnailConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    const Recipe recipe = ReadRecipe(context.ReadSource(source), source);
    const Palette palette = Palette::Read(context.ReadSource(Palette::kFile), Palette::kFile);
    const ModelRecipe::RecipeSource recipes = ModelConverter::SourceOf(context);
    auto read = [&](const std::string& path, const Origin& at) {
        if (!ModelConverter::Bakes(context.JobOf(path)))
            throw BakeError(at, fmt::format("no model recipe \"{}\"", path));
        return ModelRecipe::Read(context.ReadSource(path), path, &palette, recipes);
    };
    std::optional<Model> rig;
    if (!recipe.rig.empty()) {
        rig = read(recipe.rig, recipe.rigAt);
        // Parts are matched to the rig by bone name below, so a rig without bones could hold none
        // of them.
        if (!rig->IsSkinned()) throw BakeError(recipe.rigAt, fmt::format("{} has no bones to dress", recipe.rig));
    }

    ThumbnailRenderer renderer;
    for (size_t i = 0; i < recipe.models.size(); ++i) {
        const Model model = read(recipe.models[i], recipe.modelsAt[i]);
        for (const ModelPart& part : model.m_Parts) {
            glm::mat4 placed = model.PartMatrix(part);
            // A part with a negative bone index hangs on no bone and keeps its place in the model,
            // even when there is a rig.
            if (part.bone >= 0) {
                // A piece made for one rig sits on another's bone of the same name, as the game dresses it.
                const std::string& boneName = model.m_Bones[static_cast<size_t>(part.bone)].name;
                // Without a rig the model's own bones serve, so a skinned model can be drawn by
                // itself.
                const Model& bones = rig ? *rig : model;
                const auto found = std::ranges::find(bones.m_Bones, boneName, &ModelBone::name);
                if (found == bones.m_Bones.end()) {
                    throw BakeError(recipe.modelsAt[i],
                                    fmt::format("{} has no bone \"{}\" for {}", recipe.rig, boneName, part.name));
                }
                // The matrix on the right acts first: the part takes its own placement, then the
                // bone carries it.
                placed = bones.BoneMatrix(static_cast<size_t>(found - bones.m_Bones.begin())) * placed;
            }
            renderer.Add(part.mesh, placed);
        }
    }
    // Models can be listed and still bring no triangles, which would give an empty picture.
    if (renderer.IsEmpty()) throw BakeError({source, 0}, "the picture has nothing to draw");

    const std::vector<uint8_t> rgba = renderer.Render(kSize, recipe.view);
    std::string png;
    // Four channels of one byte each, with rows of kSize * 4 = 512 bytes and no padding. The
    // writer returns 0 on failure, and the output is written only after it succeeds.
    if (!stbi_write_png_to_func(AppendBytes, &png, kSize, kSize, 4, rgba.data(), kSize * 4)) {
        throw BakeError({source, 0}, "could not encode the picture");
    }
    context.WriteOutput(job.outputs.front(), png);
}

}  // namespace bake
