/*
 * Claims YAML files in the material folders and turns each into one JSON file. Read does the
 * shared work: Dependencies and Bake both go through it, and it keeps every finished material or
 * BakeError by path, so a base used by many files is parsed once. ReadInto fills one material and
 * calls Read again for its base, while m_Reading holds the chain of files being read, so that a
 * loop is caught. Bake writes the JSON only after the engine's loader has accepted it.
 */
#include "bake/MaterialFileConverter.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/BakeContext.h"
#include "bake/Yaml.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"

namespace bake {

namespace {
using engine::Json;

constexpr std::string_view kSourceExtension = ".yaml";
constexpr std::string_view kBaseKey = "base";
// What the material loader reads; the named tables change one name at a time.
constexpr std::string_view kValueKeys[] = {"shader",       "name",          "color", "texture",
                                           "textureScale", "textureOffset", "queue"};
constexpr std::string_view kTableKeys[] = {"floats", "colors", "vectors", "textures"};

bool IsIn(std::span<const std::string_view> keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

// Moves matching paths out of the unclaimed list and into jobs, one job per file:
// "Materials/Rock.yaml" gives "Materials/Rock.json".
void MaterialFileConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!path.ends_with(kSourceExtension)) return false;
        // The slash is part of the prefix, so "MaterialsOld/a.yaml" does not count as being in
        // "Materials".
        const bool inFolder = std::any_of(std::begin(kFolders), std::end(kFolders), [&](const char* folder) {
            return path.starts_with(std::string(folder) + "/");
        });
        if (!inFolder) return false;
        jobs.push_back({this, {path}, {path.substr(0, path.size() - kSourceExtension.size()) + ".json"}});
        return true;
    });
}

std::vector<std::string> MaterialFileConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    return Read(job.sources.front(), context).dependencies;
}

// The returned reference stays good while more materials are read, since inserting into a std::map
// does not move its elements.
const MaterialFileConverter::Material& MaterialFileConverter::Read(const std::string& path, BakeContext& context) {
    if (auto it = m_Materials.find(path); it != m_Materials.end()) {
        // A stored failure is thrown again as it was, so a broken base gives each material built
        // on it the same error, at the place of the fault.
        if (auto* error = std::get_if<BakeError>(&it->second)) throw *error;
        return std::get<Material>(it->second);
    }
    if (std::find(m_Reading.begin(), m_Reading.end(), path) != m_Reading.end()) {
        throw BakeError({path, 0}, "starts from itself");
    }
    m_Reading.push_back(path);
    Material material;
    try {
        ReadInto(path, context, material);
    } catch (const BakeError& error) {
        m_Reading.pop_back();
        m_Materials.emplace(path, error);
        throw;
    }
    m_Reading.pop_back();
    return std::get<Material>(m_Materials.emplace(path, std::move(material)).first->second);
}

void MaterialFileConverter::ReadInto(const std::string& path, BakeContext& context, Material& material) {
    const YAML::Node document = Yaml::Parse(context.ReadSource(path), path);
    // An empty file is a material with no values, not an error.
    if (document.IsNull()) return;
    if (!document.IsMap()) throw BakeError({path, Yaml::Line(document)}, "a material file is a mapping");
    Yaml::CheckKeys(document, path);
    // The base is applied before the loop over the keys, so `base:` works the same wherever it
    // stands in the file.
    if (const YAML::Node base = document[std::string(kBaseKey)]) {
        const std::string basePath = Yaml::Text(base, path, kBaseKey);
        const BakeJob* job = context.JobOf(basePath);
        if (!job || job->converter != this) {
            throw BakeError(Yaml::At(base, path), fmt::format("no material file \"{}\" to start from", basePath));
        }
        if (std::find(m_Reading.begin(), m_Reading.end(), basePath) != m_Reading.end()) {
            throw BakeError(Yaml::At(base, path), fmt::format("{} starts from this file again", basePath));
        }
        const Material& from = Read(basePath, context);
        // The copy brings the base's origins too, so an error in an inherited key points into the
        // base's file. The dependencies start over with just the base's path.
        material = from;
        material.dependencies = {basePath};
    }
    auto bakeTexture = [&](const YAML::Node& node) {
        const std::string texture = Yaml::Text(node, path, "a texture");
        const std::string output = context.OutputFor(texture);
        if (output.empty()) throw BakeError(Yaml::At(node, path), fmt::format("no content file \"{}\"", texture));
        // Only a texture that some job of this bake produces becomes a dependency.
        if (context.JobOf(texture)) material.dependencies.push_back(texture);
        return Json(output);
    };
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string key = it->first.Scalar();
        const YAML::Node value = it->second;
        if (key == kBaseKey) continue;
        if (IsIn(kValueKeys, key)) {
            material.values.Set(key, key == "texture" ? bakeTexture(value) : Yaml::ToJson(value, path));
            material.origins[key] = Yaml::At(it->first, path);
        } else if (IsIn(kTableKeys, key)) {
            if (!value.IsMap()) throw BakeError(Yaml::At(value, path), fmt::format("{} maps names to values", key));
            Yaml::CheckKeys(value, path);
            // The table copied from the base is edited in place: floats {a: 1, b: 2} in the base
            // and {b: 3} here give {a: 1, b: 3}.
            Json& table = material.values[key];
            if (!table.IsObject()) table = Json::MakeObject();
            for (auto entry = value.begin(); entry != value.end(); ++entry) {
                const std::string name = entry->first.Scalar();
                table.Set(name, key == "textures" ? bakeTexture(entry->second) : Yaml::ToJson(entry->second, path));
                // Names inside tables share one map with the top keys, because Bake matches both
                // against the loader's message.
                material.origins[name] = Yaml::At(entry->first, path);
            }
            material.origins[key] = Yaml::At(it->first, path);
        } else {
            throw BakeError(Yaml::At(it->first, path), fmt::format("unknown material key \"{}\"", key));
        }
    }
}

void MaterialFileConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    const Material& material = Read(source, context);
    const std::string text = material.values.DumpPretty();
    // The loader names the key it stopped at right after this; the line is that key's.
    const std::string prefix = fmt::format("malformed material \"{}\": ", source);
    try {
        context.GetWorld().MakeCurrent();
        // The loaded material is dropped; the call is made for the exception it throws on bad
        // input.
        engine::Material::FromJson(text, source);
    } catch (const std::exception& error) {
        std::string_view message = error.what();
        if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
        Origin origin{source, 0};
        size_t longest = 0;
        for (const auto& [name, at] : material.origins) {
            if (name.size() > longest && message.starts_with(name)) {
                origin = at;
                longest = name.size();
            }
        }
        throw BakeError(origin, std::string(message));
    }
    context.WriteOutput(job.outputs.front(), text);
}

}  // namespace bake
