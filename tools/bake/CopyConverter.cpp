#include "bake/CopyConverter.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "bake/BakeContext.h"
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

void CopyConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    if (!source.ends_with(kSystemExtension)) {
        context.WriteOutput(job.outputs.front(), context.ReadSource(source));
        return;
    }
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
