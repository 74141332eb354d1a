#pragma once
#include <string>
#include <vector>

#include "bake/BakeJob.h"

namespace bake {

class BakeContext;

/// Bakes one kind of source. The baker offers every source file to each converter in turn (see Baker.cpp); what
/// one claims the next never sees.
class Converter {
public:
    virtual ~Converter() = default;

    /// The name in messages ("objects", "atlas").
    virtual const char* Name() const = 0;

    /// Moves the sources that this converter bakes out of `unclaimed`, grouped into jobs.
    virtual void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) = 0;

    /// Other source files that the job reads, so that a change to them bakes it again and their own jobs run
    /// first. Called only for a job whose own sources changed; may throw BakeError.
    virtual std::vector<std::string> Dependencies(const BakeJob& job, BakeContext& context) { return {}; }

    /// Writes the job's outputs. Reports faults to the context or throws BakeError; a job with faults writes nothing
    /// that stays.
    virtual void Bake(const BakeJob& job, BakeContext& context) = 0;

    /// The file that a reference to one of the job's sources gets: the first output, unless a job writes one
    /// output per source.
    virtual std::string OutputOf(const BakeJob& job, const std::string& source) const { return job.outputs.front(); }
};

}  // namespace bake
