#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bake/BakeError.h"
#include "bake/BakeJob.h"

namespace engine {
class World;
}

namespace bake {

/// What every converter shares during one bake: the two folders, the jobs, the faults so far, and a world in which
/// baked files are loaded back to check them.
class BakeContext {
public:
    BakeContext(std::filesystem::path sourceFolder, std::filesystem::path outFolder, const std::vector<BakeJob>& jobs);
    ~BakeContext();
    BakeContext(const BakeContext&) = delete;
    BakeContext& operator=(const BakeContext&) = delete;

    const std::filesystem::path& SourceFolder() const { return m_SourceFolder; }
    const std::filesystem::path& OutFolder() const { return m_OutFolder; }

    /// The bytes of a source file; a BakeError when it cannot be read.
    std::string ReadSource(const std::string& path) const;
    /// Writes a baked file, making its folders.
    void WriteOutput(const std::string& path, std::string_view bytes) const;

    /// Records a fault; the job that reports one fails.
    void Fault(const Origin& where, std::string_view message);
    /// Faults reported so far, a repeated one included: a job failed when this grew while it ran.
    size_t FaultCount() const { return m_FaultCount; }
    /// Each fault as printed: "content/Screens/Menu.yaml:12: Menu/Play.Button.m_Lable: ...".
    const std::vector<std::string>& Faults() const { return m_Faults; }

    /// The job that bakes a source file, or null when none does.
    const BakeJob* JobOf(const std::string& source) const;
    /// Whether some job writes this file.
    bool IsOutput(const std::string& path) const { return m_Outputs.contains(path); }
    /// The file a reference to content gets: a source's baked form, or an output named as it is. Empty when
    /// neither exists.
    std::string OutputFor(const std::string& path) const;

    /// A world without systems whose content is the out folder, made on first use.
    engine::World& GetWorld();

private:
    std::filesystem::path m_SourceFolder;
    std::filesystem::path m_OutFolder;
    std::unordered_map<std::string, const BakeJob*> m_JobOf;
    std::unordered_set<std::string> m_Outputs;
    engine::World* m_PreviousWorld = nullptr;
    std::vector<std::string> m_Faults;
    size_t m_FaultCount = 0;
    std::unique_ptr<engine::World> m_World;
};

}  // namespace bake
