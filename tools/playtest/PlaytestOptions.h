#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace playtest {

/// playtest's command line: [--seed N] [--date 2027-01-05T12:00] [--save-dir DIR] [--backend HOST:PORT]
/// [--size WxH] [--window] SCRIPT, where SCRIPT "-" reads standard input.
struct PlaytestOptions {
    std::optional<uint32_t> seed;
    std::optional<int64_t> dateTicks;  ///< UTC ticks of --date
    std::string saveFolder;            ///< empty: a fresh temporary one
    std::string backend;               ///< HOST:PORT, or empty
    glm::ivec2 size{1280, 720};
    bool window = false;  ///< draw and show every frame in a real window
    std::string script;

    /// Where the game's wall clock starts, given the machine's time now; none leaves the game on the machine's
    /// clock. The game seeds its generators from the clock as it starts (the track's from the second, the global
    /// state from the millisecond), so a seed sets where in its minute the clock starts: the same seed and date
    /// give the same track, and other seeds other tracks.
    std::optional<int64_t> WallClockStart(int64_t nowUtcTicks) const;
};

/// The command line read: options to run with, or text to print and the exit code to end with.
struct PlaytestCommandLine {
    std::optional<PlaytestOptions> options;
    std::string text;
    bool textIsError = false;
    int exitCode = 0;

    /// Reads the arguments after the program's name.
    static PlaytestCommandLine Parse(const std::vector<std::string>& arguments);
};

}  // namespace playtest
