#include "bake/CopyConverter.h"

#include "bake/BakeContext.h"

namespace bake {

void CopyConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    for (std::string& path : unclaimed) jobs.push_back({this, {path}, {path}});
    unclaimed.clear();
}

void CopyConverter::Bake(const BakeJob& job, BakeContext& context) {
    context.WriteOutput(job.outputs.front(), context.ReadSource(job.sources.front()));
}

}  // namespace bake
