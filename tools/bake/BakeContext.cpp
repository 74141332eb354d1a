/*
 * Keeps what the converters share while a bake runs: access to files in both folders, the way from
 * a source to its job, the faults and a world for loading baked files back. Baker::Run builds one
 * context once the jobs are claimed, and Plan and the converters then work through it. The fault
 * count is kept apart from the fault texts, and the count decides whether a job failed.
 */
#include "bake/BakeContext.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/scene/World.h"

namespace bake {

namespace {
// Checking loads nothing at random; a fixed seed keeps two bakes of one tree the same.
constexpr uint32_t kCheckSeed = 1;
}  // namespace

BakeContext::BakeContext(std::filesystem::path sourceFolder, std::filesystem::path outFolder,
                         const std::vector<BakeJob>& jobs)
    : m_SourceFolder(std::move(sourceFolder)), m_OutFolder(std::move(outFolder)) {
    for (const BakeJob& job : jobs) {
        // Keeps the address of the caller's element, so the job vector must outlive this context
        // and must not grow or be reordered.
        for (const std::string& source : job.sources) m_JobOf[source] = &job;
        m_Outputs.insert(job.outputs.begin(), job.outputs.end());
    }
}

BakeContext::~BakeContext() {
    // The checking world goes first, then the world that was current before it is restored;
    // without a call to GetWorld both steps do nothing.
    m_World.reset();
    if (m_PreviousWorld) m_PreviousWorld->MakeCurrent();
}

std::string BakeContext::ReadSource(const std::string& path) const {
    std::ifstream file(m_SourceFolder / path, std::ios::binary);
    if (!file) throw BakeError({path, 0}, "cannot be read");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void BakeContext::WriteOutput(const std::string& path, std::string_view bytes) const {
    const std::filesystem::path full = m_OutFolder / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a full disk still shows in the test below.
    file.close();
    if (!file) throw std::runtime_error(fmt::format("cannot write {}", full.string()));
}

void BakeContext::Fault(const Origin& where, std::string_view message) {
    // Counted before the search for duplicates, so a job that meets a fault already listed still
    // fails.
    ++m_FaultCount;
    const std::string file = (m_SourceFolder / where.file).lexically_normal().string();
    std::string text =
        where.line > 0 ? fmt::format("{}:{}: {}", file, where.line, message) : fmt::format("{}: {}", file, message);
    // A fault in a base is met again by each file that starts from it; once is enough.
    if (std::find(m_Faults.begin(), m_Faults.end(), text) == m_Faults.end()) m_Faults.push_back(std::move(text));
}

const BakeJob* BakeContext::JobOf(const std::string& source) const {
    auto it = m_JobOf.find(source);
    return it == m_JobOf.end() ? nullptr : it->second;
}

std::string BakeContext::OutputFor(const std::string& path) const {
    if (const BakeJob* job = JobOf(path)) return job->outputs.empty() ? std::string() : job->outputs.front();
    return IsOutput(path) ? path : std::string();
}

engine::World& BakeContext::GetWorld() {
    if (!m_World) {
        m_PreviousWorld = engine::World::Current();
        engine::WorldOptions options;
        options.contentFolder = m_OutFolder.string();
        options.withSystems = false;
        options.seed = kCheckSeed;
        m_World = std::make_unique<engine::World>(std::move(options));
    }
    return *m_World;
}

}  // namespace bake
