/*
 * Turns the command line into options to run with, or into a text and an exit code, and works out
 * where the game's clock starts. CLI11 fills the fields first; the date, the server address and
 * the size are then checked one by one. The options reach the result only after the last check, so
 * a help request or an error leaves them unset.
 */
#include "playtest/PlaytestOptions.h"

#include <CLI/CLI.hpp>

#include "backend/session/NetworkInitialiser.h"
#include "engine/time/DateTime.h"
#include "engine/window/Window.h"

namespace playtest {

namespace {

/// The seconds and milliseconds within a minute that a seed can set.
constexpr uint32_t kSecondsPerMinute = 60;
constexpr uint32_t kMillisecondsPerSecond = 1000;

}  // namespace

PlaytestCommandLine PlaytestCommandLine::Parse(const std::vector<std::string>& arguments) {
    CLI::App cli("Runs the game without a window, driven by a script, at 60 steps a second.", "playtest");
    PlaytestOptions options;
    uint32_t seed = 0;
    std::string date;
    std::string size;
    CLI::Option* seedOption = cli.add_option(
        "--seed", seed, "seed of the game's random generators (it sets the clock's second and millisecond)");
    cli.add_option("--date", date, "the wall clock's start, as 2027-01-05T12:00 (UTC)");
    cli.add_option("--save-dir", options.saveFolder, "folder of the save (default: a fresh temporary one)");
    cli.add_option("--backend", options.backend, "the game's server, as HOST:PORT");
    cli.add_option("--size", size, "screen size in pixels, WIDTHxHEIGHT (default 1280x720)");
    cli.add_flag("--window", options.window,
                 "draw and show every frame in a real window, so that the report's frame times include both");
    cli.add_option("SCRIPT", options.script, "the script to run; - reads standard input")->required();

    PlaytestCommandLine result;
    const auto fail = [&](const std::string& why) {
        result.text = "playtest: " + why + " (see playtest --help)";
        result.textIsError = true;
        result.exitCode = 2;
        return result;
    };
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 reads from the back
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Help is not an error: the exit code stays 0 and textIsError false.
        result.text = cli.help();
        return result;
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }
    // The count tells --seed 0 from no seed at all, which the value alone could not.
    if (seedOption->count() > 0) options.seed = seed;
    if (!date.empty()) {
        const std::optional<engine::DateTime> parsed = engine::DateTime::ParseIso8601(date);
        if (!parsed) return fail("--date wants a date and time such as 2027-01-05T12:00, not \"" + date + "\"");
        options.dateTicks = parsed->Ticks();
    }
    if (!options.backend.empty() && !game::Network::NetworkInitialiser::IsBackendAddress(options.backend)) {
        return fail("--backend wants HOST:PORT, not \"" + options.backend + "\"");
    }
    if (!size.empty()) {
        const std::optional<glm::ivec2> parsed = engine::WindowOptions::ParseSize(size);
        if (!parsed) return fail("--size wants WIDTHxHEIGHT, not \"" + size + "\"");
        options.size = *parsed;
    }
    result.options = options;
    return result;
}

std::optional<int64_t> PlaytestOptions::WallClockStart(int64_t nowUtcTicks) const {
    if (!seed) return dateTicks;
    const int64_t base = dateTicks.value_or(nowUtcTicks);
    // Drops the seconds and below, which the seed then sets. With a base of 12:34:56.789 and seed
    // 125, the clock starts at 12:34:05.125: 125 % 60 is 5 and 125 % 1000 is 125. The starts
    // repeat every 3000 seeds, the least common multiple of 60 and 1000. Without a date the minute
    // comes from the machine's time.
    const int64_t minute = base - base % engine::TimeSpan::kTicksPerMinute;
    return minute + (*seed % kSecondsPerMinute) * engine::TimeSpan::kTicksPerSecond +
           (*seed % kMillisecondsPerSecond) * engine::TimeSpan::kTicksPerMillisecond;
}

}  // namespace playtest
