/*
 * Runs the build log against a temporary content folder and reads what it posts to the console's
 * pages. Start writes the build information, builds a world on that folder, adds the console and
 * then the log, and steps once so that the pages are filled. Page 0 then begins with the build
 * number and page 1 with the config. The last test reads named build values and needs no world.
 */
#include "core/build/TesselLog.h"

#include <filesystem>
#include <fstream>

#include "core/CoreTest.h"
#include "core/build/BuildConfig.h"
#include "core/wispcat/Wispcat.h"

namespace {

using game::TesselLog;
using game::Wispcat;

/// A content folder holding one build information file, or none.
class TesselLogTest : public ::testing::Test {
protected:
    // Can be called again within a test: the folder is wiped first, so a file from the earlier
    // call can't linger, and emplace replaces the world. Null writes no file at all. Both pointers
    // belong to the new world, and earlier ones are dead.
    void Start(const char* buildInformation) {
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        if (buildInformation) std::ofstream(m_Folder / TesselLog::kBuildInformationPath) << buildInformation;
        test::TestWorld::Options options;
        options.contentFolder = m_Folder.string();
        m_World.emplace(options);
        m_Console = &m_World->Make<Wispcat>("Console");
        m_Tessel = &m_World->Make<TesselLog>("Tessel");
        // Set before the step, in which the log reads the file, so that a failed read leaves this
        // recognisable text.
        m_Tessel->m_Version = "authored";
        m_World->Step();
    }
    ~TesselLogTest() override {
        // The world goes before the folder it was given as content.
        m_World.reset();
        std::filesystem::remove_all(m_Folder);
    }
    CapturedLog& Log() { return m_World->Log(); }
    const std::vector<std::string>& Page(int page) { return *(*m_Console->m_ApplicationList)[page]; }

    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path m_Folder =
        std::filesystem::temp_directory_path() / ("rr-tessel-" + std::to_string(::getpid()));
    std::optional<test::TestWorld> m_World;
    Wispcat* m_Console = nullptr;
    TesselLog* m_Tessel = nullptr;
};

TEST_F(TesselLogTest, PostsTheBuildNumberAndConfig) {
    Start(R"({"buildNumber":101010})");
    EXPECT_EQ(Page(0).front(), "Build Number: 101010");
    EXPECT_EQ(Page(1).front(), "Config: ");
}

TEST_F(TesselLogTest, BracesInTheNumberArePostedVerbatim) {
    // The number is a string here, and its unbalanced braces would upset any code that used it as
    // a format string.
    Start(R"({"buildNumber":"7{0}}"})");
    EXPECT_EQ(Page(0).front(), "Build Number: 7{0}}");
}

TEST_F(TesselLogTest, MissingOrIncompleteInformationKeepsTheAuthoredVersion) {
    Start(nullptr);
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "buildInformation text asset missing"));
    EXPECT_EQ(Page(0).front(), "Build Number: authored");

    Start(R"({"other":1})");
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "does not contain 'buildNumber'"));
    EXPECT_EQ(m_Tessel->m_Version, "authored");
}

TEST(BuildConfigTest, NamedValues) {
    EXPECT_EQ(game::BuildConfig::GetData("BuildNumber"), "101010");
    EXPECT_EQ(game::BuildConfig::GetData("FlurryKey"), "");
    EXPECT_EQ(game::BuildConfig::GetData("NoSuchKey"), "");
}

}  // namespace
