/*
 * Turns the list of scene sources into a JSON list of the outputs they bake to. `Claim` moves the
 * one source path into a job; `Dependencies` and `Bake` each read and check the list anew from
 * that job, so nothing is kept between them.
 */
#include "bake/SceneListConverter.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/BakeContext.h"
#include "bake/ObjectFileConverter.h"
#include "bake/Yaml.h"

namespace bake {

namespace {
YAML::Node ReadList(const std::string& source, BakeContext& context) {
    const YAML::Node document = Yaml::Parse(context.ReadSource(source), source);
    if (!document.IsMap()) throw BakeError({source, Yaml::Line(document)}, "expected scenes: [file, ...]");
    Yaml::CheckKeys(document, source);
    // Other keys are refused before the list is looked up, so a misspelt `scenes` is named in the
    // fault instead of being reported as missing.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it->first.Scalar() != "scenes") {
            throw BakeError(Yaml::At(it->first, source), fmt::format("unknown key \"{}\"", it->first.Scalar()));
        }
    }
    const YAML::Node scenes = document["scenes"];
    if (!scenes || !scenes.IsSequence()) throw BakeError({source, Yaml::Line(document)}, "expected scenes: [...]");
    return scenes;
}
}  // namespace

void SceneListConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (path != kSource) return false;
        jobs.push_back({this, {path}, {kOutput}});
        return true;
    });
}

// Gives the paths as written, without checking that they name object files; `Bake` does that.
std::vector<std::string> SceneListConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    std::vector<std::string> scenes;
    for (const YAML::Node& scene : ReadList(job.sources.front(), context)) {
        scenes.push_back(Yaml::Text(scene, job.sources.front(), "a scene"));
    }
    return scenes;
}

void SceneListConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    engine::Json scenes = engine::Json::MakeArray();
    for (const YAML::Node& scene : ReadList(source, context)) {
        const std::string path = Yaml::Text(scene, source, "a scene");
        const BakeJob* owner = context.JobOf(path);
        // Tested before the owner's outputs are read. A fault here leaves the loop before
        // `WriteOutput`, so no partial list is written.
        if (!ObjectFileConverter::Bakes(owner)) {
            throw BakeError(Yaml::At(scene, source), fmt::format("no object file \"{}\"", path));
        }
        // Pushed in source order, repeats included, because a scene's position is its build index.
        scenes.Push(owner->outputs.front());
    }
    engine::Json document = engine::Json::MakeObject();
    document.Set("scenes", std::move(scenes));
    context.WriteOutput(job.outputs.front(), document.DumpPretty());
}

}  // namespace bake
