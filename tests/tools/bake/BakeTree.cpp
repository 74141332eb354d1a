/*
 * Gives bake tests a private pair of folders to write sources into, bake and read results from,
 * and describes the component types that their YAML names. The constructor makes the content
 * folder, Bake is handed both folders, and the destructor deletes everything under the root.
 */
#include "BakeTree.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/reflect/Describe.h"

namespace test {

DESCRIBE_ENUM(ProbeMood, Calm, Angry);

DESCRIBE(ProbeStep, void) {
    FIELD(m_Height);
    FIELD(m_Marker);
}

DESCRIBE(BakeProbe, engine::Component) {
    FIELD(m_Count);
    FIELD(m_Speed);
    FIELD(m_Mood);
    FIELD(m_Target);
    FIELD(m_Prefab);
    FIELD(m_Targets);
    FIELD(m_Steps);
    FIELD(m_Notes);
}

DESCRIBE(BakeLabel, engine::Component) {
    FIELD(m_Text);
}

BakeTree::BakeTree() {
    static int made = 0;
    // The process id keeps test processes that run side by side apart, and the counter separates
    // the trees within one process.
    m_Root = std::filesystem::temp_directory_path() / fmt::format("rr-bake-{}-{}", getpid(), ++made);
    // A process that had the same id may have ended without cleaning up.
    std::filesystem::remove_all(m_Root);
    m_Source = m_Root / "content";
    m_Out = m_Root / "baked";
    std::filesystem::create_directories(m_Source);
}

BakeTree::~BakeTree() {
    std::error_code error;
    // The overload with an error code reports a failure instead of throwing, as an exception
    // leaving a destructor would end the process.
    std::filesystem::remove_all(m_Root, error);
}

void BakeTree::Write(const std::string& path, const std::string& text) const {
    std::filesystem::create_directories((m_Source / path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a bake reads it.
    std::ofstream(m_Source / path, std::ios::binary | std::ios::trunc) << text;
}

void BakeTree::Remove(const std::string& path) const {
    std::filesystem::remove(m_Source / path);
}

std::string BakeTree::Read(const std::string& path) const {
    std::ifstream file(m_Out / path, std::ios::binary);
    std::ostringstream text;
    // With no such file nothing is inserted and the result is an empty string; Baked tells that
    // apart from an empty file.
    text << file.rdbuf();
    return text.str();
}

bake::BakeReport BakeTree::Bake(const std::string& identity) const {
    return bake::Baker::Run({m_Source, m_Out, identity});
}

std::string BakeTree::Faults(const bake::BakeReport& report) {
    std::string text;
    for (const std::string& fault : report.faults) text += fault + "\n";
    return text;
}

}  // namespace test
