/*
 * Checks how a playtest command line is parsed and how its seed and date settle the wall clock
 * that a run starts from. Parse gives either options or, for a mistake, a line of text and a
 * failing exit code. The clock test passes a fixed time as the machine's, so its results do not
 * depend on when it runs.
 */
#include "playtest/PlaytestOptions.h"

#include <gtest/gtest.h>

#include "engine/time/DateTime.h"

using playtest::PlaytestCommandLine;

namespace {

TEST(PlaytestOptions, ReadsEveryOption) {
    const PlaytestCommandLine line =
        PlaytestCommandLine::Parse({"--seed", "42", "--date", "2027-01-05T12:00", "--save-dir", "/tmp/s", "--backend",
                                    "localhost:8080", "--size", "800x600", "--window", "-"});
    ASSERT_TRUE(line.options) << line.text;
    EXPECT_EQ(line.options->seed, 42u);
    EXPECT_EQ(line.options->dateTicks, engine::DateTime(2027, 1, 5, 12, 0).Ticks());
    EXPECT_EQ(line.options->saveFolder, "/tmp/s");
    EXPECT_EQ(line.options->backend, "localhost:8080");
    EXPECT_EQ(line.options->size, glm::ivec2(800, 600));
    EXPECT_TRUE(line.options->window);
    EXPECT_EQ(line.options->script, "-");

    const PlaytestCommandLine plain = PlaytestCommandLine::Parse({"smoke.txt"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->seed);
    EXPECT_FALSE(plain.options->dateTicks);
    EXPECT_FALSE(plain.options->window);
}

// The game seeds its track from the clock's second and its global state from the millisecond.
TEST(PlaytestOptions, TheSeedSetsWhereInItsMinuteTheClockStarts) {
    const int64_t date = engine::DateTime(2027, 1, 5, 12, 0).Ticks();
    // Minute 17, second 33 and millisecond 123 differ from the date's and the seed's values, so a
    // result shows which source it came from.
    const int64_t now = engine::DateTime(2026, 12, 29, 4, 17, 33, 123).Ticks();
    // Adds the script name that a command line cannot do without, so each call lists just the
    // options it is about. The result is empty when neither seed nor date is given.
    const auto start = [&](std::vector<std::string> arguments) {
        arguments.emplace_back("a.txt");
        return PlaytestCommandLine::Parse(arguments).options->WallClockStart(now);
    };
    EXPECT_FALSE(start({})) << "the machine's clock";
    EXPECT_EQ(start({"--date", "2027-01-05T12:00"}), date);

    const std::optional<int64_t> seeded = start({"--seed", "3", "--date", "2027-01-05T12:00"});
    ASSERT_TRUE(seeded);
    const engine::DateTime clock(*seeded);
    EXPECT_EQ(clock.Minute(), 0) << "the date's minute";
    EXPECT_EQ(clock.Second(), 3);
    EXPECT_EQ(clock.Millisecond(), 3);
    EXPECT_EQ(start({"--seed", "3"}), start({"--seed", "3"})) << "the same seed gives the same start";
    EXPECT_EQ(engine::DateTime(*start({"--seed", "3"})).Minute(), 17) << "today, in the machine's minute";

    // The seed wraps separately for each field: 1061 = 17 * 60 + 41 gives second 41, and 1061 -
    // 1000 gives millisecond 61. The 17 whole minutes are dropped and not carried, so the minute
    // stays 0.
    const engine::DateTime large(*start({"--seed", "1061", "--date", "2027-01-05T12:00"}));
    EXPECT_EQ(large.Minute(), 0);
    EXPECT_EQ(large.Second(), 41);
    EXPECT_EQ(large.Millisecond(), 61);
}

// Apart from the empty line and the one with two scripts, each case has a valid script name, so
// the option before it is the only reason to refuse.
TEST(PlaytestOptions, AMistakeIsOneLineAndAFailure) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"--bogus", "a.txt"},
                                               {"--date", "tomorrow", "a.txt"},
                                               {"--date", "2027-02-30T12:00", "a.txt"},
                                               {"--backend", "localhost", "a.txt"},
                                               {"--backend", "localhost:99999", "a.txt"},
                                               {"--backend", ":80", "a.txt"},
                                               {"--backend", "[::1]:80", "a.txt"},
                                               {"--backend", "user@host:80", "a.txt"},
                                               {"--backend", std::string(300, 'h') + ":80", "a.txt"},
                                               {"--size", "big", "a.txt"},
                                               {"--seed", "many", "a.txt"},
                                               {"a.txt", "b.txt"}}) {
        const PlaytestCommandLine line = PlaytestCommandLine::Parse(arguments);
        EXPECT_FALSE(line.options) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_NE(line.exitCode, 0);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(line.text.rfind("playtest: ", 0), 0u) << line.text;
    }
}

}  // namespace
