/*
 * Bakes a content folder step by step: lists the sources, has them claimed as jobs, runs the jobs
 * whose record from the last bake no longer holds, and deletes what vanished sources left behind.
 * Plan finds those jobs and puts dependencies first; Baker::Run walks that order and updates the
 * stamp. Decide must come before Order, which follows the dependencies and clean flags that it
 * sets. A job is known by its place in one vector and, in the stamp, by its first source, so each
 * job needs a source and the vector stays fixed once the context is built.
 */
#include "bake/Baker.h"

#include <functional>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "bake/AtlasConverter.h"
#include "bake/BakeContext.h"
#include "bake/ClipConverter.h"
#include "bake/CopyConverter.h"
#include "bake/DataFileConverter.h"
#include "bake/MaterialFileConverter.h"
#include "bake/ModelConverter.h"
#include "bake/ObjectFileConverter.h"
#include "bake/SceneListConverter.h"
#include "bake/SoundConverter.h"
#include "bake/Stamp.h"
#include "bake/ThumbnailConverter.h"
#include "bake/TrackConverter.h"

namespace bake {

namespace {
namespace fs = std::filesystem;

/// One converter per kind of source. The first to claim a file bakes it, so a converter for some YAML (models,
/// clips, sound recipes) goes before the one for plain data, and copying, which takes everything, goes last.
std::vector<std::unique_ptr<Converter>> MakeConverters() {
    std::vector<std::unique_ptr<Converter>> converters;
    converters.push_back(std::make_unique<SceneListConverter>());
    converters.push_back(std::make_unique<TrackConverter>());
    converters.push_back(std::make_unique<ThumbnailConverter>());
    converters.push_back(std::make_unique<ObjectFileConverter>());
    converters.push_back(std::make_unique<MaterialFileConverter>());
    converters.push_back(std::make_unique<AtlasConverter>());
    converters.push_back(std::make_unique<ModelConverter>());
    converters.push_back(std::make_unique<ClipConverter>());
    converters.push_back(std::make_unique<SoundConverter>());
    converters.push_back(std::make_unique<DataFileConverter>());
    converters.push_back(std::make_unique<CopyConverter>());
    return converters;
}

bool IsHidden(const fs::path& relative) {
    for (const fs::path& part : relative) {
        // Each part of the path counts, not just the file name: `Sprites/.old/heart.svg` is hidden
        // too. The path is relative, so a dot folder above the content folder hides nothing.
        if (part.string().starts_with('.')) return true;
    }
    return false;
}

std::vector<std::string> ListSources(const fs::path& folder) {
    std::vector<std::string> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = entry.path().lexically_relative(folder);
        if (!IsHidden(relative)) sources.push_back(relative.generic_string());
    }
    // Directory iteration has no set order; sorting hands the converters the same list for the
    // same tree.
    std::sort(sources.begin(), sources.end());
    return sources;
}

/// The plan of one bake: each job's direct dependencies, whether it must run, and the order to run it in.
class Plan {
public:
    Plan(std::vector<BakeJob>& jobs, BakeContext& context, const Stamp& stamp)
        : m_Jobs(jobs), m_Context(context), m_Stamp(stamp), m_State(jobs.size()) {}

    void Decide() {
        for (size_t i = 0; i < m_Jobs.size(); ++i) {
            JobState& state = m_State[i];
            auto recorded = m_Stamp.m_Jobs.find(m_Jobs[i].sources.front());
            state.clean = recorded != m_Stamp.m_Jobs.end() && IsClean(m_Jobs[i], recorded->second);
            if (state.clean) {
                // The files behind a clean record are unchanged, so the recorded dependencies
                // still hold and the converter need not work them out again.
                state.dependencies = recorded->second.dependencies;
                continue;
            }
            const size_t faults = m_Context.FaultCount();
            try {
                state.dependencies = m_Jobs[i].converter->Dependencies(m_Jobs[i], m_Context);
            } catch (const BakeError& error) {
                m_Context.Fault(error.Where(), error.what());
            }
            // A job whose dependencies cannot be found out is failed but also not clean, so it
            // still gets into the order, where Run blocks it and counts it.
            state.failed = m_Context.FaultCount() > faults;
        }
        // A job is clean only while everything it read is; a dependency that must bake makes its readers bake.
        for (bool changed = true; changed;) {
            // Repeats until a pass changes nothing, since a job may stand before the one it reads.
            // If A reads B, B reads C and C has lost an output, A can pass as clean in the first
            // round and turn only after B has. Flags go from clean to not clean and never back, so
            // the loop ends even when jobs form a cycle.
            changed = false;
            for (size_t i = 0; i < m_Jobs.size(); ++i) {
                if (!m_State[i].clean) continue;
                for (const std::string& dependency : m_State[i].dependencies) {
                    const BakeJob* owner = m_Context.JobOf(dependency);
                    if (owner && !m_State[IndexOf(*owner)].clean) {
                        m_State[i].clean = false;
                        changed = true;
                        break;
                    }
                }
            }
        }
    }

    /// The jobs to run, each after the jobs it depends on; a cycle is a fault of the file that closes it.
    std::vector<size_t> Order() {
        std::vector<size_t> order;
        std::vector<int> mark(m_Jobs.size(), 0);  // 0 unvisited, 1 on the path, 2 done
        std::function<void(size_t)> visit = [&](size_t i) {
            if (mark[i] == 2) return;
            // Meeting a job that is still on the path means a cycle. If A and B read each other
            // and the walk starts at A, B leads back here with A: A gets the fault, then B and A
            // are pushed in that order. Run blocks B because A has failed, and A for its own
            // failure.
            if (mark[i] == 1) {
                m_Context.Fault({m_Jobs[i].sources.front(), 0}, "depends on itself through the files it reads");
                m_State[i].failed = true;
                return;
            }
            mark[i] = 1;
            for (const std::string& dependency : m_State[i].dependencies) {
                if (const BakeJob* owner = m_Context.JobOf(dependency)) {
                    // A clean dependency needs no visit: its outputs stand, and after Decide
                    // nothing that it reads has to bake either.
                    if (!m_State[IndexOf(*owner)].clean) visit(IndexOf(*owner));
                }
            }
            mark[i] = 2;
            order.push_back(i);
        };
        for (size_t i = 0; i < m_Jobs.size(); ++i) {
            if (!m_State[i].clean) visit(i);
        }
        return order;
    }

    /// Every file a job reads, directly or through its dependencies, with its state now.
    std::map<std::string, std::string> FilesRead(size_t job) const {
        std::map<std::string, std::string> files;
        std::set<size_t> seen;
        std::function<void(size_t)> add = [&](size_t i) {
            // Stops at a job already taken, as when two dependencies share a third; it also ends
            // the walk in a cycle.
            if (!seen.insert(i).second) return;
            for (const std::string& source : m_Jobs[i].sources) files[source] = State(source);
            for (const std::string& dependency : m_State[i].dependencies) {
                // Recorded even when no job bakes the file, so that a change to it still makes the
                // reader bake.
                files[dependency] = State(dependency);
                if (const BakeJob* owner = m_Context.JobOf(dependency)) add(IndexOf(*owner));
            }
        };
        add(job);
        return files;
    }

    bool IsClean(size_t job) const { return m_State[job].clean; }
    bool HasFailed(size_t job) const { return m_State[job].failed; }
    void SetFailed(size_t job) { m_State[job].failed = true; }
    const std::vector<std::string>& Dependencies(size_t job) const { return m_State[job].dependencies; }
    // Counts the distance from the start of the vector, so the argument must be an element of
    // m_Jobs itself, never a copy. The pointers from JobOf qualify because Run builds the context
    // from the same vector.
    size_t IndexOf(const BakeJob& job) const { return static_cast<size_t>(&job - m_Jobs.data()); }

private:
    struct JobState {
        std::vector<std::string> dependencies;
        bool clean = false;
        bool failed = false;
    };

    std::string State(const std::string& source) const { return Stamp::FileState(m_Context.SourceFolder() / source); }

    bool IsClean(const BakeJob& job, const Stamp::Entry& recorded) const {
        // The recorded files come from FilesRead, so the last test below also sees a change far
        // down the dependencies, not just in the job's own sources.
        if (recorded.outputs != job.outputs) return false;
        for (const std::string& output : job.outputs) {
            if (!fs::exists(m_Context.OutFolder() / output)) return false;
        }
        for (const std::string& source : job.sources) {
            // Catches a source that joined the job since, such as a new SVG in an atlas folder: no
            // recorded state would differ because of it.
            if (!recorded.files.contains(source)) return false;
        }
        for (const auto& [path, state] : recorded.files) {
            if (State(path) != state) return false;
        }
        return true;
    }

    std::vector<BakeJob>& m_Jobs;
    BakeContext& m_Context;
    const Stamp& m_Stamp;
    std::vector<JobState> m_State;
};

void RemoveOutputs(const std::vector<std::string>& outputs, const fs::path& outFolder, int* removed = nullptr) {
    for (const std::string& output : outputs) {
        std::error_code error;
        // With an error code a failed removal does not throw, and a file that was already gone
        // returns false and is not counted.
        if (fs::remove(outFolder / output, error) && removed) ++*removed;
    }
}
}  // namespace

BakeReport Baker::Run(const BakeOptions& options) {
    BakeReport report;
    if (!fs::is_directory(options.sourceFolder)) {
        // Returns before the out folder is touched, so a mistyped source folder does not look like
        // one whose sources were all deleted.
        report.faults.push_back(fmt::format("{}: no such content folder", options.sourceFolder.string()));
        return report;
    }
    std::vector<std::unique_ptr<Converter>> converters = MakeConverters();
    std::vector<std::string> unclaimed = ListSources(options.sourceFolder);
    std::vector<BakeJob> jobs;
    // Each converter sees only what those before it left in the list. Jobs point to their
    // converters without owning them, so the converters must live until the last Bake.
    for (const auto& converter : converters) converter->Claim(unclaimed, jobs);

    BakeContext context(options.sourceFolder, options.outFolder, jobs);
    Stamp stamp = Stamp::Read(options.outFolder);
    // A new baker bakes everything again, yet what the last bake wrote for sources deleted since must still go.
    const auto lastJobs = stamp.m_Jobs;
    // Has to happen before Decide, which looks jobs up in this same stamp; without a record no job
    // is clean.
    if (options.force || stamp.m_Baker != options.bakerIdentity) stamp.m_Jobs.clear();
    stamp.m_Baker = options.bakerIdentity;

    Plan plan(jobs, context, stamp);
    plan.Decide();
    for (size_t i : plan.Order()) {
        const BakeJob& job = jobs[i];
        bool blocked = plan.HasFailed(i);
        for (const std::string& dependency : plan.Dependencies(i)) {
            const BakeJob* owner = context.JobOf(dependency);
            // Failure climbs one job at a time: a blocked job is itself marked failed below, so
            // its readers, which come later in the order, are blocked in turn.
            if (owner && plan.HasFailed(plan.IndexOf(*owner))) blocked = true;
        }
        const size_t faults = context.FaultCount();
        if (!blocked) {
            try {
                job.converter->Bake(job, context);
            } catch (const BakeError& error) {
                context.Fault(error.Where(), error.what());
            } catch (const std::exception& error) {
                // Errors that carry no place of their own, such as a failed WriteOutput, are
                // reported against the file that names the job.
                context.Fault({job.sources.front(), 0}, error.what());
            }
        }
        // A converter may report faults without throwing, so the count is compared as well.
        if (blocked || context.FaultCount() > faults) {
            plan.SetFailed(i);
            ++report.failed;
            // An older output must not pass for the result of the failed sources, and with its
            // record erased the job cannot be clean next time.
            RemoveOutputs(job.outputs, options.outFolder);
            stamp.m_Jobs.erase(job.sources.front());
            continue;
        }
        ++report.baked;
        stamp.m_Jobs[job.sources.front()] = {job.outputs, plan.Dependencies(i), plan.FilesRead(i)};
    }
    report.upToDate = static_cast<int>(jobs.size()) - report.baked - report.failed;

    // Sources that are gone leave outputs that no job writes any more.
    std::set<std::string> written;
    std::set<std::string> current;
    for (const BakeJob& job : jobs) {
        written.insert(job.outputs.begin(), job.outputs.end());
        current.insert(job.sources.front());
    }
    for (const auto& [source, entry] : lastJobs) {
        if (current.contains(source)) continue;
        std::vector<std::string> stale;
        for (const std::string& output : entry.outputs) {
            // A record can lose its first source while another job takes over its output. If
            // `a.svg` named an atlas job and is deleted, `b.svg` may name it now, and the image it
            // still writes has to stay.
            if (!written.contains(output)) stale.push_back(output);
        }
        RemoveOutputs(stale, options.outFolder, &report.removed);
        stamp.m_Jobs.erase(source);
    }
    // Written after a bake with faults too, so that the jobs that succeeded need not run again.
    stamp.Write(options.outFolder);
    report.faults = context.Faults();
    return report;
}

}  // namespace bake
