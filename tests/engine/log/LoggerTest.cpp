#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/log/Logger.h"
#include "support/CapturedLog.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Logger;
using engine::LogLevel;

namespace {
// Counts how often the log turns it into text.
struct CountsFormatting {
    int* count;
};
}  // namespace

template <>
struct fmt::formatter<CountsFormatting> : fmt::formatter<int> {
    auto format(const CountsFormatting& value, format_context& context) const {
        return fmt::formatter<int>::format(++*value.count, context);
    }
};

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rr-log-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override {
        Logger::SetCurrent(nullptr);
        fs::remove_all(m_Folder);
    }
    fs::path m_Folder;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(LoggerTest, TheStaticLogWritesToTheCurrentLogger) {
    Logger logger;
    CapturedLog log(logger);
    Logger::SetCurrent(&logger);
    Log::Info("coins {}", 3);
    Log::Warning("low {}", "fuel");
    Log::Error("broken");
    Log::Assert("never");
    Log::Exception(std::runtime_error("boom"), "Player.OnFrame");
    EXPECT_TRUE(log.Contains(LogLevel::Log, "coins 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "low fuel"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Assert, "never"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Player.OnFrame: boom"));
    EXPECT_EQ(log.Entries().back().stack, "Player.OnFrame");
    EXPECT_EQ(log.Count(LogLevel::Log), 1);
}

TEST_F(LoggerTest, ADestroyedLoggerStopsBeingCurrent) {
    {
        Logger logger;
        Logger::SetCurrent(&logger);
    }
    EXPECT_EQ(Logger::Current(), nullptr);
    Log::Info("goes to standard error");
}

TEST_F(LoggerTest, TheFileHoldsTimeLevelAndTextAndIsTheOwnersAlone) {
    {
        Logger logger(m_Folder);
        ASSERT_TRUE(logger.HasFile());
        logger.Write(LogLevel::Warning, "[Track] gap ahead", "TrackBuilder.AddTrack\nGame.Frame");
        logger.Write(LogLevel::Log, "plain");
    }
    const std::string text = ReadFile(m_Folder / Logger::kFileName);
    // 2027-01-05 12:00:00.123 Warning   [Track] gap ahead
    EXPECT_TRUE(::testing::internal::RE::PartialMatch(
        text, ::testing::internal::RE("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} Warning")))
        << text;
    EXPECT_NE(text.find("Warning   [Track] gap ahead\n    TrackBuilder.AddTrack\n    Game.Frame\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Log       plain\n"), std::string::npos) << text;
    struct stat info{};
    ::stat((m_Folder / Logger::kFileName).c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Logger again(m_Folder);
    again.Write(LogLevel::Log, "appended");
    again.CloseFile();
    EXPECT_NE(ReadFile(m_Folder / Logger::kFileName).find("plain"), std::string::npos) << "a new start appends";
}

TEST_F(LoggerTest, AFolderThatCannotBeWrittenLeavesNoFile) {
    Logger logger(m_Folder / "missing" / "deeper");
    EXPECT_FALSE(logger.HasFile());
    logger.Write(LogLevel::Error, "still fine");
}

TEST_F(LoggerTest, ListenersAreRemovedByIdAndRaisedOverASnapshot) {
    Logger logger;
    std::vector<std::string> heard;
    Logger::ListenerId second = 0;
    const Logger::ListenerId first = logger.AddListener([&](const engine::LogEntry& entry) {
        heard.push_back("first " + entry.text);
        logger.RemoveListener(second);  // the line being raised still reaches it
        logger.AddListener([&](const engine::LogEntry& later) { heard.push_back("added " + later.text); });
    });
    second = logger.AddListener([&](const engine::LogEntry& entry) { heard.push_back("second " + entry.text); });
    logger.Write(LogLevel::Log, "a");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a"}));

    heard.clear();
    EXPECT_TRUE(logger.RemoveListener(first));
    EXPECT_FALSE(logger.RemoveListener(first));
    EXPECT_FALSE(logger.RemoveListener(second));
    logger.Write(LogLevel::Log, "b");
    EXPECT_EQ(heard, (std::vector<std::string>{"added b"}));
}

TEST_F(LoggerTest, AListenerThatThrowsOrLogsBreaksNothing) {
    Logger logger(m_Folder);
    Logger::SetCurrent(&logger);
    int calls = 0;
    logger.AddListener([](const engine::LogEntry&) { throw std::runtime_error("listener bug"); });
    logger.AddListener([&](const engine::LogEntry& entry) {
        ++calls;
        Log::Info("echo of {}", entry.text);  // would raise itself without end
    });
    logger.Write(LogLevel::Error, "one");
    logger.Write(LogLevel::Error, "two");
    EXPECT_EQ(calls, 2);
    logger.Flush();
    const std::string text = ReadFile(m_Folder / Logger::kFileName);
    EXPECT_NE(text.find("listener bug"), std::string::npos);
    EXPECT_NE(text.find("echo of two"), std::string::npos);
}

TEST_F(LoggerTest, ALineThatNobodyHearsIsNotFormatted) {
    Logger logger;
    Logger::SetCurrent(&logger);
    int formatted = 0;
    Log::Info("{}", CountsFormatting{&formatted});
    EXPECT_EQ(formatted, 0);
    const auto id = logger.AddListener([](const engine::LogEntry&) {});
    Log::Info("{}", CountsFormatting{&formatted});
    EXPECT_EQ(formatted, 1);
    logger.RemoveListener(id);
    logger.SetToStandardError(true);
    EXPECT_TRUE(Log::IsHeard(LogLevel::Warning));
}

}  // namespace
