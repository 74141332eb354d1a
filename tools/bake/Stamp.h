#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bake {

/// What the last bake left in the out folder: for each job that baked cleanly, its outputs and the state of every
/// file it read, so that a bake of an unchanged tree does nothing.
class Stamp {
public:
    /// The file in the out folder that holds it.
    static constexpr const char* kFileName = ".bake-stamp.json";

    struct Entry {
        std::vector<std::string> outputs;
        std::vector<std::string> dependencies;     ///< direct ones, as the converter named them
        std::map<std::string, std::string> files;  ///< every file read, directly or not -> its state
    };

    /// Reads the stamp of an out folder; a missing or damaged one is empty, so everything bakes.
    static Stamp Read(const std::filesystem::path& outFolder);
    void Write(const std::filesystem::path& outFolder) const;

    /// A file's modification time and size, or "missing".
    static std::string FileState(const std::filesystem::path& file);

    std::string m_Baker;                  ///< identifies the program that baked; another one bakes everything again
    std::map<std::string, Entry> m_Jobs;  ///< by the job's first source
};

}  // namespace bake
