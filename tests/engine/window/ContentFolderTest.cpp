/*
 * Checks how the content folder is found and how its scene list is read, on a scratch folder tree
 * built for each test. Both calls return an empty optional on failure and put the reason in
 * `m_Error`, whose text is checked too.
 */
#include "engine/window/ContentFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        m_Root = fs::temp_directory_path() / ("content-test-" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "bin");
    }
    void TearDown() override { fs::remove_all(m_Root); }

    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // Opening the stream truncates the file, so a second write replaces the first.
        std::ofstream(path) << text;
    }

    fs::path m_Root;
    std::string m_Error;
};

TEST_F(ContentFolderTest, FindsTheFolderBesideTheProgramOrTheOneGiven) {
    // Only the path counts: no such file is created. The search starts from the parent of `bin`.
    const fs::path program = m_Root / "bin" / "rumblerun";
    EXPECT_EQ(ContentFolder::Locate({}, program, m_Error), std::nullopt);
    EXPECT_EQ(m_Error, "no content folder at " + (m_Root / "content").string() + " or " +
                           (m_Root / "share" / "rumblerun" / "content").string());

    fs::create_directories(m_Root / "share" / "rumblerun" / "content");
    EXPECT_EQ(ContentFolder::Locate({}, program, m_Error), m_Root / "share" / "rumblerun" / "content");
    fs::create_directories(m_Root / "content");
    EXPECT_EQ(ContentFolder::Locate({}, program, m_Error), m_Root / "content") << "a build tree comes first";

    // A folder given outright wins, although `content` exists by now.
    EXPECT_EQ(ContentFolder::Locate(m_Root / "bin", program, m_Error), m_Root / "bin");
    // A given folder that is missing is an error, with no fallback to the ones beside the program.
    EXPECT_EQ(ContentFolder::Locate(m_Root / "nowhere", program, m_Error), std::nullopt);
    EXPECT_EQ(m_Error, "no content folder at " + (m_Root / "nowhere").string());
}

TEST_F(ContentFolderTest, ReadsTheSceneListAndRefusesABadOne) {
    Write(m_Root / "scenes.json", R"({"scenes": ["Scenes/Landing.json", "Scenes/Game.json"]})");
    EXPECT_EQ(ContentFolder::ReadSceneList(m_Root, m_Error),
              (std::vector<std::string>{"Scenes/Landing.json", "Scenes/Game.json"}));

    // In turn: an empty list, no list, an entry that is no string, a path climbing out of the
    // folder, an absolute path, and broken JSON.
    for (const char* bad : {R"({"scenes": []})", R"({"scenes": "Scenes/Landing.json"})", R"({"scenes": [3]})",
                            R"({"scenes": ["../elsewhere.json"]})", R"({"scenes": ["/etc/passwd"]})", "{nonsense"}) {
        Write(m_Root / "scenes.json", bad);
        // Cleared so that a message from the round before can't satisfy the check.
        m_Error.clear();
        EXPECT_EQ(ContentFolder::ReadSceneList(m_Root, m_Error), std::nullopt) << bad;
        EXPECT_NE(m_Error.find("scenes.json"), std::string::npos) << m_Error;
    }
    fs::remove(m_Root / "scenes.json");
    EXPECT_EQ(ContentFolder::ReadSceneList(m_Root, m_Error), std::nullopt);
    EXPECT_NE(m_Error.find("has no scenes.json"), std::string::npos) << m_Error;
}

}  // namespace
