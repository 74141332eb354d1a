/*
 * Turns each YAML file still unclaimed into JSON, after running the checks registered for its
 * path. AddCheck fills one list shared by the whole program, and Bake goes through it for every
 * file, so a check has to be registered before the first bake that needs it. Converters with YAML
 * sources of their own must be offered them before this one.
 */
#include "bake/DataFileConverter.h"

#include <algorithm>
#include <array>

#include <yaml-cpp/yaml.h>

#include "bake/BakeContext.h"
#include "bake/Yaml.h"

namespace bake {

namespace {

// Shipped copies of backend replies, which the game loads by their bare names: the caches' folder, and the build
// type's own folder that holds the mystery-box settings.
constexpr std::array<std::string_view, 2> kBareNameFolders = {"PreCache/", "Premium/"};
constexpr std::string_view kSourceExtension = ".yaml";

std::vector<std::pair<std::string, DataFileConverter::Check>>& Checks() {
    // A static inside the function is built on first use, so AddCheck works from static
    // initialisers of other source files, whatever order they run in.
    static std::vector<std::pair<std::string, DataFileConverter::Check>> checks;
    return checks;
}
}  // namespace

void DataFileConverter::AddCheck(std::string prefix, Check check) {
    Checks().emplace_back(std::move(prefix), std::move(check));
}

void DataFileConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    // The predicate also creates the job, which works because erase_if calls it once per path.
    // "Strings/en.yaml" bakes to "Strings/en.json", but "PreCache/shop.yaml" to "PreCache/shop".
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!path.ends_with(kSourceExtension)) return false;
        const std::string stem = path.substr(0, path.size() - kSourceExtension.size());
        const bool bare =
            std::ranges::any_of(kBareNameFolders, [&](std::string_view folder) { return path.starts_with(folder); });
        jobs.push_back({this, {path}, {bare ? stem : stem + ".json"}});
        return true;
    });
}

void DataFileConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    const YAML::Node document = Yaml::Parse(context.ReadSource(source), source);
    const engine::Json data = Yaml::ToJson(document, source);
    // Compared with the count after the checks, so faults the context already held do not stop
    // this file. A check that throws skips the write as well.
    const size_t faults = context.FaultCount();
    for (const auto& [prefix, check] : Checks()) {
        if (source.starts_with(prefix)) check(data, document, source, context);
    }
    if (context.FaultCount() == faults) context.WriteOutput(job.outputs.front(), data.DumpPretty());
}

}  // namespace bake
