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
#include "support/CraftedSave.h"

namespace fs = std::filesystem;
using engine::AllocationCounter;
using engine::LogLevel;
using engine::SaveNotice;
using engine::Settings;
using test::CraftedSave;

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

    // A save that has held 12345 coins over two starts, so that the copy of the last good start holds them too.
    void PlayTwice() {
        for (int start = 0; start < 2; ++start) {
            Settings settings(m_Folder);
            settings.SetInt("coins", 12345);
            settings.SetText("name", "Vrök");
        }
    }

    fs::path Save() const { return m_Folder / Settings::kFileName; }
    fs::path GoodCopy() const { return m_Folder / Settings::kGoodCopyName; }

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

TEST_F(SettingsTest, AFolderOrAPipeInTheSavesPlaceIsSetAsideAndTheGoodCopyUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"folder",
         [](const fs::path& path) {
             fs::create_directory(path);
             std::ofstream(path / "kept") << "mine";
         }},
        {"pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const Case& squatter : cases) {
        SCOPED_TRACE(squatter.name);
        fs::remove_all(m_Folder);
        PlayTwice();
        fs::remove(Save());
        squatter.make(Save());

        Settings settings(m_Folder);
        EXPECT_TRUE(settings.IsOpen());
        EXPECT_EQ(settings.GetInt("coins"), 12345) << "the progress of the last good start is kept";
        EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Restored});
        const auto damaged = DamagedCopies();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_FALSE(fs::is_regular_file(damaged[0])) << "what stood in the save's place is kept as it was";
        if (fs::is_directory(damaged[0])) EXPECT_EQ(ReadFile(damaged[0] / "kept"), "mine");
        settings.SetInt("coins", 300);
        EXPECT_TRUE(settings.Commit());
        settings.Close();
        EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 300);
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

// A full disk, made with a file-size limit in a child process so that it binds the superuser too. Runs `body` on
// the save in `folder` there; the child exits with the code that `body` returns, which this returns (-1 if none).
int OnAFullDisk(const fs::path& folder, const std::function<int(Settings&)>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        engine::Logger::SetCurrent(nullptr);
        ::signal(SIGXFSZ, SIG_IGN);
        Settings settings(folder);
        constexpr rlim_t kLimit = rlim_t{256} * 1024;
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(body(settings));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsTest, AFailedCommitKeepsTheOldSaveAndIsTriedAgain) {
    {
        Settings settings(m_Folder);
        settings.SetInt("coins", 1);
        settings.SetText("small", "s");
    }
    ASSERT_EQ(OnAFullDisk(m_Folder,
                          [](Settings& settings) {
                              settings.SetInt("coins", 2);
                              settings.SetText("big", std::string(size_t{1024} * 1024, 'b'));
                              if (settings.Commit()) return 10;
                              if (!settings.IsDirty() || settings.GetInt("coins") != 2) return 11;
                              settings.SetText("big", "fits now");
                              return settings.Commit() ? 0 : 12;
                          }),
              0);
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

// A save that lost everything while the copy of the last good start exists is no new player: the copy is put in
// its place and the player told, and the copy is not overwritten by a save that holds less.
TEST_F(SettingsTest, AnEmptyOrMissingSaveBesideTheGoodCopyIsRestoredFromIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"cut to 0 bytes", [](const fs::path& save) { fs::resize_file(save, 0); }},
        {"a database without the settings table",
         [](const fs::path& save) { EXPECT_EQ(CraftedSave::Run(save, "DROP TABLE settings; CREATE TABLE t(x)"), ""); }},
        {"a database that holds nothing",
         [](const fs::path& save) { EXPECT_EQ(CraftedSave::Run(save, "DROP TABLE settings"), ""); }},
        {"missing", [](const fs::path& save) { fs::remove(save); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Folder);
        PlayTwice();
        const std::string copy = ReadFile(GoodCopy());
        c.damage(Save());
        {
            Settings settings(m_Folder);
            EXPECT_EQ(settings.GetInt("coins"), 12345);
            EXPECT_EQ(settings.GetText("name"), "Vrök");
            EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Restored});
            EXPECT_EQ(ReadFile(GoodCopy()), copy) << "the copy is not replaced by the save it restored";
        }
        EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 12345) << "and the next start keeps it";
        EXPECT_EQ(CraftedSave::Value(GoodCopy(), "coins"), "12345");
    }
}

// Only a save that has counted at least as many commits replaces the copy: an older save put back by hand is used,
// but the copy of further progress is kept.
TEST_F(SettingsTest, TheGoodCopyIsReplacedOnlyByASaveAsFarAlong) {
    PlayTwice();
    fs::copy_file(Save(), m_Root / "older");
    for (int coins = 1; coins <= 3; ++coins) {
        Settings settings(m_Folder);
        settings.SetInt("coins", coins);
    }
    fs::copy_file(m_Root / "older", Save(), fs::copy_options::overwrite_existing);
    fs::remove(m_Folder / "save.db-wal");
    const std::string copy = ReadFile(GoodCopy());
    {
        Settings settings(m_Folder);
        EXPECT_EQ(settings.GetInt("coins"), 12345);
        EXPECT_TRUE(settings.TakeNotices().empty());
    }
    EXPECT_EQ(ReadFile(GoodCopy()), copy);
    for (int start = 0; start < 4; ++start) Settings(m_Folder).SetInt("coins", 100 + start);
    EXPECT_EQ(CraftedSave::Value(GoodCopy(), "coins"), "102") << "a save further along replaces it again";
}

// A save written anew from memory holds all that the one it replaced held, so the next start takes it as the copy
// of the last good start, however few commits the new file has seen.
TEST_F(SettingsTest, ASaveWrittenAnewFromMemoryReplacesTheCopyAtTheNextStart) {
    const char* const trigger = "CREATE TRIGGER no BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END";
    struct Case {
        const char* name;
        bool atStart;  // shaped before the start, else during the session
        std::function<void()> shape;
    };
    const Case cases[] = {
        {"the file removed during the session", false, [&] { fs::remove(Save()); }},
        {"a table that refuses writes during the session", false,
         [&] { ASSERT_EQ(CraftedSave::Run(Save(), trigger), ""); }},
        {"a table that refuses writes at the start", true, [&] { ASSERT_EQ(CraftedSave::Run(Save(), trigger), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Folder);
        for (int start = 1; start <= 5; ++start) Settings(m_Folder).SetInt("coins", start);
        if (c.atStart) c.shape();
        {
            Settings settings(m_Folder);
            if (!c.atStart) {
                c.shape();
                settings.SetInt("coins", 500);
                settings.Commit();
            }
            settings.SetInt("coins", 501);
            ASSERT_TRUE(settings.Commit());
        }
        EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 501);
        EXPECT_EQ(CraftedSave::Value(GoodCopy(), "coins"), "501") << "an older copy was kept over the save";
    }
}

// Setting a damaged save aside and putting the copy in its place takes several steps; a kill after any of them
// leaves a folder from which the next start still restores the copy, keeps the damaged bytes, and never reads the
// damaged save's journal into the copy.
TEST_F(SettingsTest, AKillBetweenSettingAsideAndRestoringLosesNothing) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& aside)> leave;  // what the folder holds at the kill
        bool journal;                                      // whether the damaged save had one
    };
    const fs::path wal = m_Folder / "save.db-wal";
    const fs::path shm = m_Folder / "save.db-shm";
    const auto journal = std::string(size_t{64} * 1024, 'j');
    const Case cases[] = {
        {"save moved aside, its journal not yet",
         [&](const fs::path& aside) {
             fs::rename(Save(), aside);
             std::ofstream(wal) << journal;
             std::ofstream(shm) << "index";
         },
         true},
        {"journal moved too",
         [&](const fs::path& aside) {
             fs::rename(Save(), aside);
             std::ofstream(fs::path(aside.string() + "-wal")) << journal;
             std::ofstream(shm) << "index";
         },
         true},
        {"half the copy written",
         [&](const fs::path& aside) {
             fs::rename(Save(), aside);
             std::ofstream(m_Folder / "save.db.restoring") << ReadFile(GoodCopy()).substr(0, 1000);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Folder);
        PlayTwice();
        fs::resize_file(Save(), 3000);  // the damage that was being set aside
        const std::string damaged = ReadFile(Save());
        c.leave(m_Folder / "save.db.damaged-20270105-120000");
        {
            Settings settings(m_Folder);
            EXPECT_EQ(settings.GetInt("coins"), 12345);
            EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Restored});
            settings.SetInt("coins", 12346);
            EXPECT_TRUE(settings.Commit());
        }
        EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 12346);
        EXPECT_EQ(ReadFile(m_Folder / "save.db.damaged-20270105-120000"), damaged);
        EXPECT_FALSE(fs::exists(m_Folder / "save.db.restoring"));
        bool journalKept = false;
        for (const auto& item : fs::directory_iterator(m_Folder)) {
            journalKept = journalKept || (item.path().string().ends_with("-wal") &&
                                          item.path().filename().string().starts_with(Settings::kDamagedPrefix) &&
                                          ReadFile(item.path()) == journal);
        }
        EXPECT_EQ(journalKept, c.journal) << "the damaged save's journal is kept aside";
    }
}

// A table of our name laid out otherwise refuses writes on every start if used as it is. Its settings are read,
// the file set aside and a new save written; one that cannot even be read is damage, and the copy takes over.
TEST_F(SettingsTest, ATableThatRefusesWritesIsSetAsideAndItsSettingsKept) {
    struct Case {
        const char* name;
        const char* sql;  // run on a save that holds coins and a name
        bool readable;
    };
    const Case cases[] = {
        {"a trigger", "CREATE TRIGGER no BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END", true},
        {"a check",
         "CREATE TABLE s2(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value CHECK(typeof(value) <> 'integer' OR "
         "value < 20000));"
         "INSERT INTO s2 SELECT * FROM settings; DROP TABLE settings; ALTER TABLE s2 RENAME TO settings",
         true},
        {"another column that must be filled",
         "CREATE TABLE s2(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value, extra NOT NULL);"
         "INSERT INTO s2 SELECT *, 1 FROM settings; DROP TABLE settings; ALTER TABLE s2 RENAME TO settings",
         true},
        {"no primary key",
         "CREATE TABLE s2(key TEXT, kind TEXT, value); INSERT INTO s2 SELECT * FROM settings; DROP TABLE settings;"
         "ALTER TABLE s2 RENAME TO settings",
         true},
        {"a view", "ALTER TABLE settings RENAME TO kept; CREATE VIEW settings AS SELECT * FROM kept", true},
        {"a view of something else", "DROP TABLE settings; CREATE VIEW settings AS SELECT 1 AS x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Folder);
        {
            Settings settings(m_Folder);
            settings.SetInt("coins", 77);
            settings.SetText("name", "Vrök");
        }
        {
            Settings clean(m_Folder);  // the copy of a good start holds 77
            clean.SetInt("coins", 12345);
        }
        ASSERT_EQ(CraftedSave::Run(Save(), c.sql), "");
        {
            Settings settings(m_Folder);
            EXPECT_EQ(settings.GetInt("coins"), c.readable ? 12345 : 77);
            EXPECT_EQ(settings.GetText("name"), "Vrök");
            settings.SetInt("coins", 30000);
            EXPECT_TRUE(settings.Commit()) << "the new save takes writes";
            EXPECT_EQ(DamagedCopies().size(), 1u);
        }
        Settings again(m_Folder);
        EXPECT_EQ(again.GetInt("coins"), 30000);
        EXPECT_TRUE(again.TakeNotices().empty());
        EXPECT_EQ(DamagedCopies().size(), 1u) << "set aside once, not at every start";
    }
}

// A table laid out otherwise after the save opened: the first write refused sets it aside, and nothing is lost.
TEST_F(SettingsTest, AWriteRefusedByTheTableSetsTheSaveAside) {
    Settings settings(m_Folder);
    settings.SetInt("coins", 1);
    settings.SetText("name", "Vrök");
    ASSERT_TRUE(settings.Commit());
    ASSERT_EQ(
        CraftedSave::Run(Save(), "CREATE TRIGGER no BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END"),
        "");
    settings.SetInt("coins", 2);
    EXPECT_FALSE(settings.Commit());
    settings.SetInt("coins", 3);
    EXPECT_TRUE(settings.Commit());
    settings.Close();
    EXPECT_EQ(DamagedCopies().size(), 1u);
    Settings again(m_Folder);
    EXPECT_EQ(again.GetInt("coins"), 3);
    EXPECT_EQ(again.GetText("name"), "Vrök");
}

// Commits that fail, here on a full disk, hold no memory of their own: a connection closed while its statements
// are open is never freed.
TEST_F(SettingsTest, FailedCommitsLeakNothing) {
    {
        Settings settings(m_Folder);
        settings.SetInt("coins", 1);
    }
    EXPECT_EQ(OnAFullDisk(m_Folder,
                          [](Settings& settings) {
                              settings.SetText("big", std::string(size_t{8} * 1024 * 1024, 'b'));
                              if (settings.Commit()) return 10;
                              const int64_t before = CraftedSave::SqliteMemoryUsed();
                              for (int i = 0; i < 200; ++i) {
                                  settings.SetInt("coins", i + 2);
                                  if (settings.Commit()) return 11;
                              }
                              const int64_t growth = CraftedSave::SqliteMemoryUsed() - before;
                              return growth < int64_t{256} * 1024 ? 0 : 12;
                          }),
              0)
        << "12: the failed commits kept memory";
}

// A save folder removed while the game runs: the next commit notices that it wrote into a deleted file and writes
// every value anew, telling the player so; while the folder cannot be made, it is told as one that cannot be
// written, and the values wait in memory.
TEST_F(SettingsTest, ARemovedFolderIsNoticedAndWrittenAgain) {
    Settings settings(m_Folder);
    settings.SetInt("coins", 5);
    settings.SetText("name", "Vrök");
    ASSERT_TRUE(settings.Commit());
    settings.TakeNotices();

    fs::remove_all(m_Folder);
    settings.SetInt("coins", 6);
    EXPECT_TRUE(settings.Commit()) << "the folder could be made again at once";
    EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Rewritten});
    EXPECT_EQ(CraftedSave::Value(Save(), "name"), "Vrök") << "what was committed before is written again";
    EXPECT_EQ(CraftedSave::Value(Save(), "coins"), "6");

    fs::remove_all(m_Folder);
    std::ofstream(m_Folder) << "a file where the folder was";
    settings.SetInt("coins", 7);
    EXPECT_FALSE(settings.Commit());
    EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Unwritable});
    fs::remove(m_Folder);
    EXPECT_TRUE(settings.Commit());
    EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Rewritten});
    settings.Close();
    Settings again(m_Folder);
    EXPECT_EQ(again.GetInt("coins"), 7);
    EXPECT_EQ(again.GetText("name"), "Vrök");
}

// A folder removed while nothing waits to be committed, as on the main menu, is made again at the next look or
// at the close, with all that memory holds: nothing else would ever write it, and the whole save would be lost.
TEST_F(SettingsTest, ARemovedFolderIsWrittenAgainWithNothingToCommit) {
    Settings settings(m_Folder);
    settings.SetInt("coins", 5);
    ASSERT_TRUE(settings.Commit());
    settings.TakeNotices();

    const int64_t before = AllocationCounter::ThisThreadCount();
    EXPECT_TRUE(settings.KeepInPlace(1));
    EXPECT_EQ(AllocationCounter::ThisThreadCount(), before) << "a look a second through every run, at no cost";
    EXPECT_TRUE(settings.TakeNotices().empty()) << "a save in place is left alone";
    fs::remove_all(m_Folder);
    EXPECT_TRUE(settings.Commit()) << "nothing to commit";
    EXPECT_TRUE(settings.KeepInPlace(1.5));
    EXPECT_FALSE(fs::exists(Save())) << "one look a second";
    EXPECT_TRUE(settings.KeepInPlace(2));
    EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Rewritten});
    EXPECT_EQ(CraftedSave::Value(Save(), "coins"), "5");

    fs::remove_all(m_Folder);
    std::ofstream(m_Folder) << "a file where the folder was";
    EXPECT_FALSE(settings.KeepInPlace(3));
    EXPECT_FALSE(settings.KeepInPlace(4));
    EXPECT_EQ(settings.TakeNotices(), std::vector{SaveNotice::Unwritable}) << "told once";
    fs::remove(m_Folder);
    EXPECT_TRUE(settings.KeepInPlace(5)) << "tried again at each look";
    EXPECT_EQ(CraftedSave::Value(Save(), "coins"), "5");

    fs::remove_all(m_Folder);
    EXPECT_TRUE(settings.Close());
    EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 5) << "written anew at the close";
}

// The lock is on the folder, so no file in it frees it; a folder removed and made anew by another copy of the game
// is that copy's, and this one writes to it only once it holds it.
TEST_F(SettingsTest, OneCopyPerSaveFolderWhateverBefallsTheFolder) {
    auto lock = std::make_unique<engine::InstanceLock>(m_Folder);
    ASSERT_TRUE(lock->IsHeld());
    for (const auto& item : fs::directory_iterator(m_Folder)) fs::remove_all(item.path());
    EXPECT_TRUE(engine::InstanceLock(m_Folder).IsHeldElsewhere()) << "emptying the folder frees nothing";

    Settings settings(m_Folder);
    settings.KeepLock(std::move(lock));
    settings.SetInt("coins", 5);
    ASSERT_TRUE(settings.Commit());
    fs::remove_all(m_Folder);
    {
        engine::InstanceLock second(m_Folder);
        EXPECT_TRUE(second.IsHeld()) << "a removed folder holds no lock";
        settings.SetInt("coins", 6);
        EXPECT_FALSE(settings.Commit()) << "the other copy holds the folder made anew";
        EXPECT_FALSE(fs::exists(Save()));
        EXPECT_TRUE(engine::InstanceLock(m_Folder).IsHeldElsewhere());
    }
    EXPECT_TRUE(settings.Commit());
    EXPECT_TRUE(engine::InstanceLock(m_Folder).IsHeldElsewhere()) << "this copy holds the folder now";
    settings.Close();
    EXPECT_EQ(Settings(m_Folder).GetInt("coins"), 6);
}

}  // namespace
