/*
 * Claims whatever sources are still on offer and carries their bytes to the output unchanged,
 * either from the source itself or, for a ".system" source, from the file on this machine whose
 * path it holds. Since Claim empties the list, a converter offered the sources after this one gets
 * nothing. Dependencies looks into JSON sources only to name what should bake first; the copy
 * itself does not depend on it.
 */
#include "bake/CopyConverter.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "bake/BakeContext.h"
#include "engine/json/Json.h"
#include "engine/text/Strings.h"

namespace bake {

namespace {
constexpr std::string_view kSystemExtension = ".system";
}

void CopyConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    for (std::string& path : unclaimed) {
        std::string output = path;
        if (output.ends_with(kSystemExtension)) output.resize(output.size() - kSystemExtension.size());
        jobs.push_back({this, {path}, {std::move(output)}});
    }
    unclaimed.clear();
}

std::vector<std::string> CopyConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    if (!source.ends_with(".json")) return {};
    // Text that does not parse, or is not an object, simply has no dependencies; Bake still copies
    // it.
    const std::optional<engine::Json> document = engine::Json::Parse(context.ReadSource(source));
    if (!document || !document->IsObject()) return {};
    std::vector<std::string> named;
    for (const char* key : {"file", "fallback"}) {
        const std::string& path = (*document)[key].AsString();
        if (path.empty()) continue;
        // A file from a system package is baked from its ".system" source.
        for (const std::string& candidate : {path, path + std::string(kSystemExtension)}) {
            // A path that no job bakes under either name is left out without a fault.
            if (context.JobOf(candidate)) {
                named.push_back(candidate);
                break;
            }
        }
    }
    return named;
}

void CopyConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    if (!source.ends_with(kSystemExtension)) {
        context.WriteOutput(job.outputs.front(), context.ReadSource(source));
        return;
    }
    // A newline at the end of the source would otherwise count as part of the file name.
    const std::string systemPath(engine::Strings::Trim(context.ReadSource(source)));
    std::ifstream file(systemPath, std::ios::binary);
    if (systemPath.empty() || !file) {
        throw BakeError({source, 1}, "cannot read the system file \"" + systemPath +
                                         "\" (is its package in tools/deps/packages.txt installed?)");
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    context.WriteOutput(job.outputs.front(), bytes.str());
}

}  // namespace bake
