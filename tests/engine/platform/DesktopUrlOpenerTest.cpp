/*
 * Checks which addresses DesktopUrlOpener passes on and in what form, by giving it a small script
 * as the program to run. The script records its arguments in a file beside itself; the tests read
 * that file, or make sure it never appears.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/DesktopUrlOpener.h"

namespace fs = std::filesystem;

namespace {

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rr-open-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        // Stands in for the desktop's opener: writes each argument it gets on a line of its own.
        m_Program = m_Folder / "opener";
        // "$0.args" puts the record next to the script, and one line per argument makes a split
        // address visible.
        std::ofstream(m_Program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
        fs::permissions(m_Program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // Waits up to 500 * 10 ms = 5 s for the script to run. The shell creates the file before the
    // loop writes to it, so a short pause follows before reading.
    std::string ArgumentsSeen() const {
        const fs::path written = m_Program.string() + ".args";
        for (int i = 0; i < 500 && !fs::exists(written); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(written);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_Folder;
    fs::path m_Program;
};

TEST_F(DesktopUrlOpenerTest, TheAddressIsOneArgumentThatNoShellReads) {
    engine::DesktopUrlOpener opener(m_Program.string());
    // A shell would act on the &, the $(...) and the semicolon; unread, they arrive as a single
    // line.
    const std::string address = "https://example.com/store?id=1&x=$(touch%20pwned);echo";
    ASSERT_TRUE(opener.Open(address));
    EXPECT_EQ(ArgumentsSeen(), address + "\n");
    EXPECT_FALSE(fs::exists(m_Folder / "pwned"));
}

TEST_F(DesktopUrlOpenerTest, OnlyWebAddressesAreOpened) {
    engine::DesktopUrlOpener opener(m_Program.string());
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", "http://a.b/\nx", "", "mailto:someone@example.com"}) {
        EXPECT_FALSE(opener.Open(refused)) << refused;
    }
    // Gives a wrongly started script time to write its file before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(m_Program.string() + ".args"));
}

TEST_F(DesktopUrlOpenerTest, AMissingOpenerIsAFailure) {
    engine::DesktopUrlOpener opener((m_Folder / "absent").string());
    EXPECT_FALSE(opener.Open("https://example.com/"));
}

}  // namespace
