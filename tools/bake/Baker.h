#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// What to bake, from where, to where.
struct BakeOptions {
    std::filesystem::path sourceFolder;
    std::filesystem::path outFolder;
    /// Names the program that bakes (its own file's state); when it differs from the last bake's, all bakes again,
    /// since new code may read content differently.
    std::string bakerIdentity;
    bool force = false;  ///< bake everything, changed or not
};

/// How a bake went.
struct BakeReport {
    int baked = 0;     ///< jobs that ran and succeeded
    int upToDate = 0;  ///< jobs that had nothing to do
    int failed = 0;    ///< jobs that had faults, or that needed a job that had
    int removed = 0;   ///< outputs of sources that are gone
    std::vector<std::string> faults;
    bool Succeeded() const { return faults.empty(); }
};

/// Turns the content folder into the folder the game loads: finds the sources, lets each converter claim its own,
/// bakes what changed since the last bake, in an order where every file comes after those it reads, and removes
/// what is left of deleted sources.
class Baker {
public:
    static BakeReport Run(const BakeOptions& options);
};

}  // namespace bake
