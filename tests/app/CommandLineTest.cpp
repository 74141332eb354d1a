/*
 * Checks the three outcomes of CommandLine::Parse: options to run with, text to print with
 * success, and an error text with a failing exit code. The presence of `options` tells the first
 * from the other two.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "core/build/BuildConfig.h"

using app::CommandLine;

namespace {

TEST(CommandLine, ReadsEveryOption) {
    // Covers both spellings of a value: as the next argument and joined with "=".
    const CommandLine line = CommandLine::Parse(
        {"--size", "1920x1080", "--fullscreen", "--save-dir", "/tmp/save", "--content=/tmp/content"});
    // An assertion rather than an expectation, because the lines below dereference `options`.
    ASSERT_TRUE(line.options) << line.text;
    EXPECT_EQ(line.options->size, glm::ivec2(1920, 1080));
    EXPECT_TRUE(line.options->fullscreen);
    EXPECT_EQ(line.options->saveFolder, "/tmp/save");
    EXPECT_EQ(line.options->contentFolder, "/tmp/content");

    // No arguments at all is valid and yields the defaults.
    const CommandLine none = CommandLine::Parse({});
    ASSERT_TRUE(none.options);
    EXPECT_EQ(none.options->size, glm::ivec2(1280, 720));
    EXPECT_FALSE(none.options->fullscreen);
}

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
    const CommandLine help = CommandLine::Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.text.find("--save-dir"), std::string::npos);
    EXPECT_NE(help.text.find("$XDG_DATA_HOME/rumblerun"), std::string::npos) << "where the save goes by default";

    // The version the settings page shows, "v" aside.
    const CommandLine version = CommandLine::Parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.text, "rumblerun 1.2.0.286.101010\n");
    // The literal above pins the printed text; this line ties it to the build's own version, so
    // both must change together.
    EXPECT_EQ(version.text, "rumblerun " + game::BuildConfig::VersionText() + "\n");
}

TEST(CommandLine, AMistakeIsOneLineAndAFailure) {
    // In turn: an unknown option, a stray word, a size without a height, a zero width, an option
    // lacking its value and a flag with a value it does not take.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"level2"}, {"--size", "12x"}, {"--size", "0x720"}, {"--size"}, {"--fullscreen=maybe"}}) {
        const CommandLine line = CommandLine::Parse(arguments);
        EXPECT_FALSE(line.options) << arguments[0];
        EXPECT_TRUE(line.textIsError);
        EXPECT_NE(line.exitCode, 0);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(line.text.rfind("rumblerun: ", 0), 0u) << line.text;
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    }
    // The message quotes the rejected value.
    EXPECT_NE(CommandLine::Parse({"--size", "12x"}).text.find("\"12x\""), std::string::npos);
}

}  // namespace
