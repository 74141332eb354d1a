#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#include "engine/platform/AllocationCounter.h"
#include "engine/settings/InstanceLock.h"
#include "engine/settings/Settings.h"
#include "support/CapturedLog.h"

namespace fs = std::filesystem;
using engine::AllocationCounter;
using engine::LogLevel;
using engine::SaveNotice;
using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rr-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_Root = pattern;
        m_Folder = m_Root / "save";
        engine::Logger::SetCurrent(&m_Logger);
    }
    void TearDown() override {
        engine::Logger::SetCurrent(nullptr);
        std::error_code error;
        fs::permissions(m_Folder, fs::perms::owner_all, error);
        fs::remove_all(m_Root, error);
    }

    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(m_Folder)) {
            if (item.path().filename().string().starts_with(Settings::kDamagedPrefix) &&
                !item.path().string().ends_with("-wal")) {
                found.push_back(item.path());
            }
        }
        return found;
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_Root;
    fs::path m_Folder;
    engine::Logger m_Logger;
    CapturedLog m_Log{m_Logger};
};

TEST_F(SettingsTest, ValuesOfEveryKindSurviveAReopenInTheirOrder) {
    {
        Settings settings(m_Folder);
        ASSERT_TRUE(settings.IsOpen());
        settings.SetInt("coins", -7);
        settings.SetLong("stamp", int64_t{1} << 40);
        settings.SetBool("tutorial", true);
        settings.SetFloat("bias", 0.25f);
        settings.SetText("name", "Vrök");
        settings.SetText("gone", "x");
        EXPECT_TRUE(settings.IsDirty());
        ASSERT_TRUE(settings.Commit());
        EXPECT_FALSE(settings.IsDirty());
        EXPECT_TRUE(settings.Delete("gone"));
        EXPECT_FALSE(settings.Delete("gone"));
        settings.SetInt("coins", 12);
    }  // quitting commits
    Settings settings(m_Folder);
    EXPECT_EQ(settings.GetInt("coins"), 12);
    EXPECT_EQ(settings.GetLong("stamp"), int64_t{1} << 40);
    EXPECT_EQ(settings.GetBool("tutorial"), true);
    EXPECT_EQ(settings.GetFloat("bias"), 0.25f);
    EXPECT_EQ(settings.GetText("name"), "Vrök");
    EXPECT_FALSE(settings.Has("gone"));
    EXPECT_EQ(settings.KindOf("stamp"), engine::SettingKind::Long);
    EXPECT_EQ(settings.Keys(), (std::vector<std::string>{"coins", "stamp", "tutorial", "bias", "name"}));
    EXPECT_FALSE(settings.IsDirty());
}

TEST_F(SettingsTest, FilesAreTheOwnersAlone) {
    Settings settings(m_Folder);
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Commit());
    const auto mode = [](const fs::path& path) {
        struct stat info{};
        ::stat(path.c_str(), &info);
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(m_Folder), 0700u);
    EXPECT_EQ(mode(m_Folder / Settings::kFileName), 0600u);
    EXPECT_EQ(mode(m_Folder / Settings::kGoodCopyName), 0600u);
}

TEST_F(SettingsTest, AReadOfAnotherKindConverts) {
    Settings settings;
    settings.SetInt("int", 42);
    settings.SetLong("huge", int64_t{1} << 40);
    settings.SetBool("yes", true);
    settings.SetFloat("real", -2.75f);
    settings.SetText("number", " 17 ");
    settings.SetText("decimal", "3.5");
    settings.SetText("word", "hello");
    settings.SetText("true", "True");
    settings.SetText("nan", "nan");
    settings.SetText("infinite", "-inf");

    EXPECT_EQ(settings.GetLong("int"), 42);
    EXPECT_EQ(settings.GetFloat("int"), 42.0f);
    EXPECT_EQ(settings.GetBool("int"), true);
    EXPECT_EQ(settings.GetText("int"), "42");
    EXPECT_EQ(settings.GetInt("huge"), INT32_MAX) << "saturates rather than wraps";
    EXPECT_EQ(settings.GetInt("yes"), 1);
    EXPECT_EQ(settings.GetText("yes"), "true");
    EXPECT_EQ(settings.GetInt("real"), -2);
    EXPECT_EQ(settings.GetText("real"), "-2.75");
    EXPECT_EQ(settings.GetInt("number"), 17);
    EXPECT_EQ(settings.GetInt("decimal"), 3);
    EXPECT_EQ(settings.GetFloat("decimal"), 3.5f);
    EXPECT_EQ(settings.GetInt("word"), 0) << "found, and 0";
    EXPECT_EQ(settings.GetBool("word"), false);
    EXPECT_EQ(settings.GetBool("true"), true);
    EXPECT_EQ(settings.GetFloat("nan"), 0.0f) << "not a number is no number";
    EXPECT_EQ(settings.GetFloat("infinite"), 0.0f);
    EXPECT_EQ(settings.GetInt("infinite"), 0);
    EXPECT_EQ(settings.GetInt("absent"), std::nullopt);
}

TEST_F(SettingsTest, ReadingTextIntoAStringWithRoomAllocatesNothing) {
    Settings settings;
    settings.SetText("name", "a name longer than any short-string buffer holds");
    settings.SetInt("count", 7);
    std::string value;
    value.reserve(128);

    const int64_t before = AllocationCounter::Count();
    ASSERT_TRUE(settings.ReadText("name", value));
    EXPECT_EQ(AllocationCounter::Count(), before);
    EXPECT_EQ(value, "a name longer than any short-string buffer holds");

    EXPECT_TRUE(settings.ReadText("count", value)) << "another kind converts";
    EXPECT_EQ(value, "7");
    EXPECT_FALSE(settings.ReadText("absent", value));
    EXPECT_EQ(value, "");
}

TEST_F(SettingsTest, WritingTheSameValueLeavesNothingPending) {
    Settings settings;
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Commit());
    settings.SetInt("a", 1);
    EXPECT_FALSE(settings.IsDirty());
    settings.SetLong("a", 1);
    EXPECT_TRUE(settings.IsDirty()) << "a change of kind is a change";
}

// A child commits in a loop and is killed at a random moment; each commit writes three keys that agree.
TEST_F(SettingsTest, ASaveSurvivesAKillInTheMiddleOfCommits) {
    std::mt19937 random(std::random_device{}());
    int64_t lastSeen = 0;
    for (int round = 0; round < 4; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            engine::Logger::SetCurrent(nullptr);
            Settings settings(m_Folder);
            int64_t n = settings.GetLong("n").value_or(0);
            for (;;) {
                ++n;
                settings.SetLong("n", n);
                settings.SetText("twice", std::to_string(n * 2));
                settings.SetText("padding", std::string(static_cast<size_t>(n % 5000), 'x'));
                if (!settings.Commit()) ::_exit(3);
                if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        const int commitsBeforeKill = std::uniform_int_distribution(5, 300)(random);
        int64_t reported = lastSeen;
        for (int i = 0; i < commitsBeforeKill; ++i) {
            if (::read(pipeFds[0], &reported, sizeof reported) != sizeof reported) break;
        }
        ::usleep(std::uniform_int_distribution(0, 2000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
        for (int64_t later = 0; ::read(pipeFds[0], &later, sizeof later) == sizeof later;) reported = later;
        ::close(pipeFds[0]);

        Settings settings(m_Folder);
        ASSERT_TRUE(settings.IsOpen());
        const int64_t n = settings.GetLong("n").value_or(-1);
        EXPECT_GE(n, reported) << "a finished commit was lost";
        EXPECT_LE(n, reported + 1) << "only the commit in flight may be missing";
        EXPECT_EQ(settings.GetText("twice"), std::to_string(n * 2)) << "half a commit was written";
        EXPECT_EQ(settings.GetText("padding")->size(), static_cast<size_t>(n % 5000));
        EXPECT_TRUE(DamagedCopies().empty());
        lastSeen = n;
    }
}

TEST_F(SettingsTest, AGarbledSaveIsSetAsideAndTheGoodCopyUsed) {
    struct Case {
        const char* name;
        std::streamoff offset;  // where the garbage goes; the first page holds the header and the schema
    };
    for (const Case& damage : {Case{"header", 0}, Case{"table page", 4096 + 10}}) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(m_Folder);
        {
            Settings settings(m_Folder);
            settings.SetInt("coins", 100);
            settings.SetText("padding", std::string(6000, 'p'));
        }
        {
            Settings settings(m_Folder);  // a clean start: its copy holds 100 coins
            settings.SetInt("coins", 250);
        }
        const fs::path save = m_Folder / Settings::kFileName;
        {
            std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(damage.offset);
            file << std::string(200, '\x5a');
        }
        const std::string garbled = ReadFile(save);
        m_Log.Clear();

        Settings settings(m_Folder);
        EXPECT_TRUE(settings.IsOpen());
        EXPECT_EQ(settings.GetInt("coins"), 100);
        const auto damaged = DamagedCopies();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(ReadFile(damaged[0]), garbled) << "the damaged save is kept as it was";
        EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "damaged"));

        settings.SetInt("coins", 300);
        EXPECT_TRUE(settings.Commit());
    }
}

TEST_F(SettingsTest, ADamagedSaveWithoutACopyStartsAfresh) {
    fs::create_directories(m_Folder);
    std::ofstream(m_Folder / Settings::kFileName) << std::string(5000, '?');
    Settings settings(m_Folder);
    EXPECT_TRUE(settings.IsOpen());
    EXPECT_TRUE(settings.Keys().empty());
    EXPECT_EQ(DamagedCopies().size(), 1u);
}

// Covers a folder that is missing and cannot be made, as happens with a file in its place; it works as root too.
TEST_F(SettingsTest, AnUnusableFolderKeepsValuesInMemoryAndCommitsOnceItWorks) {
    std::ofstream(m_Root / "blocker") << "not a folder";
    m_Folder = m_Root / "blocker" / "save";
    Settings settings(m_Folder);
    EXPECT_FALSE(settings.IsOpen());
    settings.SetInt("coins", 5);
    EXPECT_EQ(settings.GetInt("coins"), 5);
    EXPECT_FALSE(settings.Commit());
    EXPECT_FALSE(settings.Commit());
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 1) << "a failure that repeats is logged once";
    EXPECT_TRUE(settings.IsDirty());

    fs::remove(m_Root / "blocker");
    EXPECT_TRUE(settings.Commit());
    EXPECT_FALSE(settings.IsDirty());
    settings.Close();
    EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 5);
}

TEST_F(SettingsTest, AReadOnlyFolderNeverLosesTheOldSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    {
        Settings settings(m_Folder);
        settings.SetInt("coins", 9);
    }
    fs::permissions(m_Folder / Settings::kFileName, fs::perms::owner_read);
    fs::permissions(m_Folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        Settings settings(m_Folder);
        settings.SetInt("coins", 10);
        EXPECT_FALSE(settings.Commit());
    }
    fs::permissions(m_Folder, fs::perms::owner_all);
    fs::permissions(m_Folder / Settings::kFileName, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 9);
}

// A full disk, made with a file-size limit in a child process so that it binds the superuser too.
TEST_F(SettingsTest, AFailedCommitKeepsTheOldSaveAndIsTriedAgain) {
    {
        Settings settings(m_Folder);
        settings.SetInt("coins", 1);
        settings.SetText("small", "s");
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Logger::SetCurrent(nullptr);
        ::signal(SIGXFSZ, SIG_IGN);
        Settings settings(m_Folder);
        constexpr rlim_t kLimit = 256 * 1024;
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        settings.SetInt("coins", 2);
        settings.SetText("big", std::string(1024 * 1024, 'b'));
        if (settings.Commit()) ::_exit(10);
        if (!settings.IsDirty() || settings.GetInt("coins") != 2) ::_exit(11);
        settings.SetText("big", "fits now");
        ::_exit(settings.Commit() ? 0 : 12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Settings settings(m_Folder);
    EXPECT_EQ(settings.GetInt("coins"), 2);
    EXPECT_EQ(settings.GetText("big"), "fits now");
    EXPECT_EQ(settings.GetText("small"), "s");
}

TEST_F(SettingsTest, TheDefaultFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string old = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Settings::DefaultFolder(), fs::path("/data/home/rumblerun"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_TRUE(Settings::DefaultFolder().string().ends_with(".local/share/rumblerun"));
    if (saved) {
        ::setenv("XDG_DATA_HOME", old.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(SettingsTest, ASecondInstanceIsToldSo) {
    engine::InstanceLock first(m_Folder);
    ASSERT_TRUE(first.IsHeld()) << first.Error();
    {
        engine::InstanceLock second(m_Folder);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(second.IsHeldElsewhere());
        EXPECT_NE(second.Error().find("already running"), std::string::npos);
    }
    std::ofstream(m_Root / "file") << "x";
    engine::InstanceLock unusable(m_Root / "file" / "save");
    EXPECT_FALSE(unusable.IsHeld());
    EXPECT_FALSE(unusable.IsHeldElsewhere());
    EXPECT_FALSE(unusable.Error().empty());
}

TEST_F(SettingsTest, AReadOnlyFolderStillStartsAndStillKeepsASecondCopyOff) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    {
        engine::InstanceLock earlier(m_Folder);
    }
    const fs::path bare = m_Root / "bare";
    fs::create_directories(bare);
    for (const fs::path& folder : {m_Folder, bare}) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    {
        engine::InstanceLock first(m_Folder);
        EXPECT_TRUE(first.IsHeld()) << first.Error();
        engine::InstanceLock second(m_Folder);
        EXPECT_TRUE(second.IsHeldElsewhere());
        // With no lock file to take, nothing can write to the folder, so there is nothing to keep a copy off.
        EXPECT_TRUE(engine::InstanceLock(bare).IsHeld());
    }
    for (const fs::path& folder : {m_Folder, bare}) fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(SettingsTest, TheLockIsFreeOnceItsHolderGoes) {
    {
        engine::InstanceLock first(m_Folder);
    }
    engine::InstanceLock again(m_Folder);
    EXPECT_TRUE(again.IsHeld());
}

// Each thing that befalls the save is told once, in the order it happened, for the player to be told.
TEST_F(SettingsTest, WhatBefellTheSaveIsToldOnce) {
    const fs::path save = m_Folder / Settings::kFileName;
    {
        Settings first(m_Folder);
        first.SetInt("coins", 7);
        EXPECT_TRUE(first.TakeNotices().empty()) << "a new save is no news";
    }
    {
        Settings clean(m_Folder);  // keeps the good copy
        EXPECT_TRUE(clean.TakeNotices().empty());
    }
    std::ofstream(save, std::ios::trunc) << std::string(5000, '?');
    {
        Settings restored(m_Folder);
        EXPECT_EQ(restored.TakeNotices(), std::vector{SaveNotice::Restored});
        EXPECT_EQ(restored.GetInt("coins"), 7);
        EXPECT_TRUE(restored.TakeNotices().empty());
    }
    fs::remove(m_Folder / Settings::kGoodCopyName);
    std::ofstream(save, std::ios::trunc) << std::string(5000, '?');
    Settings restarted(m_Folder);
    EXPECT_EQ(restarted.TakeNotices(), std::vector{SaveNotice::Restarted});

    // Commits that fail are told once a streak: again only after one has written.
    restarted.Close();
    fs::rename(m_Folder, m_Root / "moved");
    std::ofstream(m_Folder) << "a file where the folder was";
    restarted.SetInt("coins", 8);
    EXPECT_FALSE(restarted.Commit());
    restarted.SetInt("coins", 9);
    EXPECT_FALSE(restarted.Commit());
    EXPECT_EQ(restarted.TakeNotices(), std::vector{SaveNotice::Unwritable});
    fs::remove(m_Folder);
    EXPECT_TRUE(restarted.Commit());
    restarted.Close();
    fs::remove_all(m_Folder);
    std::ofstream(m_Folder) << "a file again";
    restarted.SetInt("coins", 10);
    EXPECT_FALSE(restarted.Commit());
    EXPECT_EQ(restarted.TakeNotices(), std::vector{SaveNotice::Unwritable});
    fs::remove(m_Folder);
}

// A save folder that cannot be written: by a read-only mount of its own for the superuser, by its permissions for
// anyone else. Runs `body` in a child process, which exits with the code that `body` returns; `writable` lifts it.
int WithReadOnlyFolder(const fs::path& folder, const std::function<int(const std::function<void()>& writable)>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        engine::Logger::SetCurrent(nullptr);
        std::function<void()> writable;
        if (::geteuid() == 0) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                ::_exit(77);
            }
            writable = [&] { ::umount(folder.c_str()); };
        } else {
            fs::permissions(folder / Settings::kFileName, fs::perms::owner_read);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            writable = [&] {
                fs::permissions(folder, fs::perms::owner_all);
                fs::permissions(folder / Settings::kFileName, fs::perms::owner_read | fs::perms::owner_write);
            };
        }
        ::_exit(body(writable));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The player keeps their progress in sight while the save cannot be written, and once it can, this session's
// changes are written over what it held, never over nothing.
TEST_F(SettingsTest, ASaveThatCannotBeWrittenIsReadAsItStandsAndWrittenOnceItCan) {
    {
        Settings settings(m_Folder);
        settings.SetInt("coins", 500);
        settings.SetText("owned", "[1,2,3]");
    }
    const int code = WithReadOnlyFolder(m_Folder, [&](const std::function<void()>& writable) {
        Settings settings(m_Folder);
        if (settings.IsOpen()) return 10;
        if (settings.GetInt("coins") != 500 || settings.GetText("owned") != "[1,2,3]") return 11;
        if (settings.TakeNotices() != std::vector{SaveNotice::Unwritable}) return 12;
        settings.SetInt("coins", 520);
        if (settings.Commit()) return 13;
        if (!settings.TakeNotices().empty()) return 14;
        writable();
        return settings.Close() ? 0 : 15;
    });
    if (code == 77) GTEST_SKIP() << "no mount of its own could be made";
    ASSERT_EQ(code, 0);
    Settings settings(m_Folder);
    EXPECT_EQ(settings.GetInt("coins"), 520);
    EXPECT_EQ(settings.GetText("owned"), "[1,2,3]") << "what the session never touched is still there";
}

}  // namespace
