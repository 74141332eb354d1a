/*
 * Saves and reloads the record of a bake as a JSON document in the out folder. Write and Read
 * mirror each other: the baker's identity, then one object per job with its outputs, dependencies
 * and file states. FileState makes the strings kept as those states.
 */
#include "bake/Stamp.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/json/Json.h"

namespace bake {

namespace {
std::vector<std::string> Strings(const engine::Json& list) {
    std::vector<std::string> out;
    for (const engine::Json& item : list.AsArray()) out.push_back(item.AsString());
    return out;
}

engine::Json ToJson(const std::vector<std::string>& strings) {
    engine::Json out = engine::Json::MakeArray();
    for (const std::string& text : strings) out.Push(text);
    return out;
}
}  // namespace

Stamp Stamp::Read(const std::filesystem::path& outFolder) {
    Stamp stamp;
    std::ifstream file(outFolder / kFileName, std::ios::binary);
    if (!file) return stamp;
    std::ostringstream text;
    text << file.rdbuf();
    std::optional<engine::Json> json = engine::Json::Parse(text.str());
    // An unopened file and unparsable text both give the default Stamp, with no baker and no jobs,
    // rather than an error.
    if (!json) return stamp;
    stamp.m_Baker = (*json)["baker"].AsString();
    for (const auto& [source, value] : (*json)["jobs"].AsObject()) {
        Entry entry;
        entry.outputs = Strings(value["outputs"]);
        entry.dependencies = Strings(value["dependencies"]);
        for (const auto& [path, state] : value["files"].AsObject()) entry.files[path] = state.AsString();
        stamp.m_Jobs[source] = std::move(entry);
    }
    return stamp;
}

void Stamp::Write(const std::filesystem::path& outFolder) const {
    engine::Json jobs = engine::Json::MakeObject();
    for (const auto& [source, entry] : m_Jobs) {
        engine::Json files = engine::Json::MakeObject();
        for (const auto& [path, state] : entry.files) files.Set(path, state);
        engine::Json value = engine::Json::MakeObject();
        value.Set("outputs", ToJson(entry.outputs));
        value.Set("dependencies", ToJson(entry.dependencies));
        value.Set("files", std::move(files));
        jobs.Set(source, std::move(value));
    }
    engine::Json document = engine::Json::MakeObject();
    document.Set("baker", m_Baker);
    document.Set("jobs", std::move(jobs));
    std::filesystem::create_directories(outFolder);
    // Written aside and renamed, so that a bake stopped half way leaves the old stamp rather than half a new one.
    const std::filesystem::path temporary = outFolder / (std::string(kFileName) + ".new");
    {
        // The inner block closes the stream before the rename, so the data has left the stream's
        // buffer and no handle is still open on the file being moved.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << document.DumpPretty();
        if (!file) throw std::runtime_error(fmt::format("cannot write {}", temporary.string()));
    }
    // Both paths are in the same folder, so the rename replaces the old stamp without copying
    // across file systems.
    std::filesystem::rename(temporary, outFolder / kFileName);
}

// Builds a string meant to be compared for equality, not read back: a change in either time or
// size gives a different one. Errors are returned as "missing" rather than thrown, including when
// the file vanishes between the two queries.
std::string Stamp::FileState(const std::filesystem::path& file) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) return "missing";
    const auto size = std::filesystem::file_size(file, error);
    if (error) return "missing";
    return fmt::format("{}:{}", time.time_since_epoch().count(), size);
}

}  // namespace bake
