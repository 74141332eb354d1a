/*
 * Tests the logger from both ends: lines go in through Logger::Write or the static Log calls,
 * which use the current logger, and come out in a file or at listeners. The fixture gives each
 * test a temporary folder and afterwards clears the current logger and deletes the folder. Before
 * a test reads the file back, it lets the logger go out of scope or calls Flush or CloseFile, so
 * that the lines have reached the disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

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
    // Points to a counter in the test, which must outlive the log call. Formatting gets the value
    // as const, so the count is kept behind a pointer.
    int* count;
};
}  // namespace

// A specialisation cannot stand inside the unnamed namespace, which is therefore closed above and
// opened again below. Deriving from the int formatter brings its parsing of the format text along.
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
        // An array and not a pointer to the literal, since mkdtemp writes the folder's real name
        // over the X's.
        char pattern[] = "/tmp/rr-log-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override {
        // The current logger is static and would otherwise carry over into the next test.
        Logger::SetCurrent(nullptr);
        fs::remove_all(m_Folder);
    }
    fs::path m_Folder;
};

// A file that cannot be opened reads as empty text.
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
    // The place given to Log::Exception goes in front of the message and is also kept as the
    // entry's stack.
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
    // There is no current logger now, so the line must not reach the destroyed one.
    Log::Info("goes to standard error");
}

TEST_F(LoggerTest, TheFileHoldsTimeLevelAndTextAndIsTheOwnersAlone) {
    {
        Logger logger(m_Folder);
        ASSERT_TRUE(logger.HasFile());
        // The stack has two lines, and in the file each is expected on a line of its own, indented
        // by four spaces.
        logger.Write(LogLevel::Warning, "[Track] gap ahead", "TrackBuilder.AddTrack\nGame.Frame");
        logger.Write(LogLevel::Log, "plain");
        logger.Write(LogLevel::Error, "TrickMeshTargets has null elements!", {}, "Rail 3");
    }
    const std::string text = ReadFile(m_Folder / Logger::kFileName);
    // 2027-01-05 12:00:00.123 Warning   [Track] gap ahead
    EXPECT_TRUE(::testing::internal::RE::PartialMatch(
        text, ::testing::internal::RE("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} Warning")))
        << text;
    // The level is padded to ten columns, so texts line up: three spaces after Warning, seven
    // after Log, five after Error.
    EXPECT_NE(text.find("Warning   [Track] gap ahead\n    TrackBuilder.AddTrack\n    Game.Frame\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Log       plain\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Error     TrickMeshTargets has null elements! (on Rail 3)\n"), std::string::npos)
        << "the object a line is about follows it";
    struct stat info{};
    ::stat((m_Folder / Logger::kFileName).c_str(), &info);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing
    // to others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Logger again(m_Folder);
    again.Write(LogLevel::Log, "appended");
    again.CloseFile();
    EXPECT_NE(ReadFile(m_Folder / Logger::kFileName).find("plain"), std::string::npos) << "a new start appends";
}

TEST_F(LoggerTest, AFolderThatCannotBeWrittenLeavesNoFile) {
    // Two folder levels are missing and the logger makes neither, so it runs without a file and
    // Write still works.
    Logger logger(m_Folder / "missing" / "deeper");
    EXPECT_FALSE(logger.HasFile());
    logger.Write(LogLevel::Error, "still fine");
}

TEST_F(LoggerTest, ListenersAreRemovedByIdAndRaisedOverASnapshot) {
    Logger logger;
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in below, before any line is written.
    Logger::ListenerId second = 0;
    const Logger::ListenerId first = logger.AddListener([&](const engine::LogEntry& entry) {
        heard.push_back("first " + entry.text);
        logger.RemoveListener(second);  // the line being raised still reaches it
        // A listener added while a line is being raised first hears the next line, so there is no
        // "added a".
        logger.AddListener([&](const engine::LogEntry& later) { heard.push_back("added " + later.text); });
    });
    second = logger.AddListener([&](const engine::LogEntry& entry) { heard.push_back("second " + entry.text); });
    logger.Write(LogLevel::Log, "a");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a"}));

    heard.clear();
    EXPECT_TRUE(logger.RemoveListener(first));
    EXPECT_FALSE(logger.RemoveListener(first));
    // Already removed by the first listener while it handled "a".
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
    // Each line reaches the second listener although the first one throws. Its echo goes to the
    // file but not back to the listeners, so two lines make two calls.
    logger.Write(LogLevel::Error, "one");
    logger.Write(LogLevel::Error, "two");
    EXPECT_EQ(calls, 2);
    // The logger is still alive, so the lines are pushed out before the file is read.
    logger.Flush();
    const std::string text = ReadFile(m_Folder / Logger::kFileName);
    // What the listener threw is itself logged, not lost.
    EXPECT_NE(text.find("listener bug"), std::string::npos);
    EXPECT_NE(text.find("echo of two"), std::string::npos);
}

TEST_F(LoggerTest, ALineThatNobodyHearsIsNotFormatted) {
    Logger logger;
    Logger::SetCurrent(&logger);
    int formatted = 0;
    Log::Info("{}", CountsFormatting{&formatted});
    // No file and no listener: the arguments are never turned into text, which matters for costly
    // ones.
    EXPECT_EQ(formatted, 0);
    const auto id = logger.AddListener([](const engine::LogEntry&) {});
    Log::Info("{}", CountsFormatting{&formatted});
    EXPECT_EQ(formatted, 1);
    logger.RemoveListener(id);
    logger.SetToStandardError(true);
    // The listener is gone again, so standard error alone is enough to count as being heard.
    EXPECT_TRUE(Log::IsHeard(LogLevel::Warning));
}

// Whatever a line quotes, the file stays readable: a long text is cut and says so, a text of several lines goes on
// indented and cannot pass for an entry, and a secret shows nowhere, not in the file and not to a listener.
TEST_F(LoggerTest, ALineIsCutIndentedAndWithoutSecrets) {
    constexpr std::string_view kSession = "SID-0123456789abcdef";
    std::vector<std::string> heard;
    {
        Logger logger(m_Folder);
        logger.AddListener([&](const engine::LogEntry& entry) { heard.push_back(entry.text); });
        Logger::SetCurrent(&logger);
        Log::Withhold(kSession);
        Log::Withhold("short");  // too short to hide without blanking words
        Log::Warning("err {} and {} again", kSession, kSession);
        // The session id stands at the far end, beyond the longest line, so the byte count shows
        // whether it was replaced before or after the cut.
        Log::Error("reply: {}", std::string(3 * Logger::kLongestLine, 'x') + std::string(kSession));
        Log::Info("one\n2027-01-05 12:00:00.000 Error     forged\r\nthree");
        Log::Info("a short word");
    }
    const std::string text = ReadFile(m_Folder / Logger::kFileName);
    EXPECT_EQ(text.find(kSession), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("err (withheld) and (withheld) again"), std::string::npos);
    // The text is 7 bytes of "reply: ", three longest lines of x and 10 bytes of "(withheld)".
    // Keeping one longest line leaves two of them plus 17 bytes. Cutting first would have counted
    // the id's own 20 bytes and given 27.
    const size_t cut = 2 * Logger::kLongestLine + std::string_view("reply: (withheld)").size();
    EXPECT_NE(text.find(fmt::format("[... {} more bytes]", cut)), std::string::npos)
        << "the secret went before the cut";
    // The forged entry starts with four spaces where a real one starts with its date, and the
    // carriage return is gone.
    EXPECT_NE(text.find("Log       one\n    2027-01-05 12:00:00.000 Error     forged\n    three\n"), std::string::npos);
    EXPECT_NE(text.find("a short word"), std::string::npos);
    for (const std::string& line : heard) {
        EXPECT_EQ(line.find(kSession), std::string::npos) << line.substr(0, 300);
        // The 40 bytes leave room for the note that follows a cut.
        EXPECT_LE(line.size(), Logger::kLongestLine + 40);
    }
}

// The file never grows past its limit: once full it becomes game.old.log, replacing the one before, and a new
// game.log begins. A start that finds a full file sets it aside first.
TEST_F(LoggerTest, AFullFileIsSetAsideAndANewOneBegun) {
    const fs::path file = m_Folder / Logger::kFileName;
    const fs::path previous = m_Folder / Logger::kPreviousFileName;
    // Shorter than the longest line, so it is written whole and the sizes below can be reckoned
    // with.
    const std::string line(Logger::kLongestLine - 100, 'l');
    {
        Logger logger(m_Folder);
        // Three times the limit fills the file more than once, so the file set aside must itself
        // be replaced.
        for (size_t written = 0; written < 3 * Logger::kLongestFile; written += line.size()) {
            logger.Write(LogLevel::Log, line);
        }
        logger.Write(LogLevel::Log, "the last line");
    }
    EXPECT_LT(fs::file_size(file), Logger::kLongestFile);
    // The limit may be passed by the one line that fills the file, hence the extra length.
    EXPECT_LE(fs::file_size(previous), Logger::kLongestFile + Logger::kLongestLine);
    EXPECT_NE(ReadFile(file).find("the last line"), std::string::npos);

    // Written past the logger, while none has the file open, so that the next start finds it over
    // its limit.
    std::ofstream(file, std::ios::app) << std::string(Logger::kLongestFile, 'f');
    Logger again(m_Folder);
    again.Write(LogLevel::Log, "a new start");
    again.CloseFile();
    // Only the new start's few lines are in it; the filler went to the previous file.
    EXPECT_LT(fs::file_size(file), size_t{1000});
    EXPECT_GE(fs::file_size(previous), Logger::kLongestFile);
}

// A log whose folder is removed while the game runs writes where a player can find it once the folder is made
// again: the removed file is left behind, and game.log begins anew in the folder, saying why.
TEST_F(LoggerTest, ARemovedFileBeginsAgainOnceItsFolderIsBack) {
    // A folder within the fixture's own, so that it can be removed and made again while the logger
    // is open.
    const fs::path save = m_Folder / "save";
    fs::create_directory(save);
    Logger logger(save);
    logger.Write(LogLevel::Error, "before the folder went");
    // On POSIX systems a removed file that is still open goes on taking writes, so nothing fails
    // by itself and the logger has to notice the loss.
    fs::remove_all(save);
    logger.Write(LogLevel::Error, "while there is no folder");
    EXPECT_FALSE(fs::exists(save)) << "the log never makes the save's folder";

    fs::create_directory(save);
    logger.Write(LogLevel::Error, "once the folder is back");
    logger.Write(LogLevel::Log, "and after");
    logger.Flush();
    const std::string text = ReadFile(save / Logger::kFileName);
    EXPECT_NE(text.find("was removed while the game ran"), std::string::npos) << text;
    EXPECT_NE(text.find("once the folder is back"), std::string::npos) << text;
    EXPECT_NE(text.find("and after"), std::string::npos) << text;
    // Lines from before the removal are gone with the old file and are not written again.
    EXPECT_EQ(text.find("before the folder went"), std::string::npos) << "a file of its own, not a copy";
    EXPECT_EQ(logger.FilePath(), save / Logger::kFileName);
}

// A text from outside shows with its control characters and quotes escaped, and a long one is cut on a whole
// character with its length noted.
TEST(LogEscaped, EscapesAndCutsOnAWholeCharacter) {
    EXPECT_EQ(Log::Escaped("plain words"), "plain words");
    // The line break, the quotes and the escape byte 1b become visible backslash sequences, so the
    // text can neither start a new line nor colour a terminal.
    EXPECT_EQ(Log::Escaped("a\n\"b\"\x1b[31m"), "a\\n\\\"b\\\"\\x1b[31m");
    // Each character here takes two bytes. A limit of 3 would split the second, so the cut falls
    // back to 2 bytes, and the note gives the full length of 4.
    EXPECT_EQ(Log::Escaped("\xc3\xa9\xc3\xa9", 3), "\xc3\xa9... (4 bytes in all)");
    EXPECT_EQ(Log::Escaped(""), "");
}

}  // namespace
