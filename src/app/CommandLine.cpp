/*
 * Turns the argument list into either launch options or a text with an exit code, and never exits
 * or prints by itself. CLI11 fills the options while it parses; the window size is read as text
 * first and checked afterwards. The options are handed over only at the very end, so a caller can
 * take their absence as the sign to print the text and stop.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "core/build/BuildConfig.h"
#include "engine/window/Window.h"

namespace app {

namespace {
constexpr const char* kProgram = "rumblerun";
}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CLI::App cli("Rumble Run: run down the boulevard, dodge the traffic, outrun the sorceress.", kProgram);
    cli.set_version_flag("--version", std::string(kProgram) + " " + game::BuildConfig::VersionText());
    LaunchOptions options;
    std::string size;
    cli.add_option("--size", size, "window size in points, WIDTHxHEIGHT (default 1280x720)");
    cli.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    cli.add_option("--save-dir", options.saveFolder,
                   "folder of the save and the log (default $XDG_DATA_HOME/rumblerun, which is "
                   "~/.local/share/rumblerun when XDG_DATA_HOME is unset)");
    cli.add_option("--content", options.contentFolder, "folder of the baked content (default: beside the program)");
    cli.add_option("--backend", options.backend, "the game's server, as HOST:PORT");

    CommandLine result;
    // Marks the result as an error with exit code 2 and returns a copy of it, leaving options
    // unset.
    const auto fail = [&](const std::string& why) {
        result.text = std::string(kProgram) + ": " + why + " (see " + kProgram + " --help)";
        result.textIsError = true;
        result.exitCode = 2;
        return result;
    };
    // CLI11 reads the arguments from the back.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // CLI11 reports help and version by throwing types derived from ParseError, so their handlers
    // must come first or both would end as errors.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.text = cli.help();
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.text = std::string(version.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        return fail(error.what());
    }
    // Without a size, the default from LaunchOptions stays.
    if (!size.empty()) {
        const std::optional<glm::ivec2> parsed = engine::WindowOptions::ParseSize(size);
        if (!parsed) {
            return fail("--size wants WIDTHxHEIGHT, each from " + std::to_string(engine::WindowOptions::kMinSide) +
                        " to " + std::to_string(engine::WindowOptions::kMaxSide) + ", not \"" + size + "\"");
        }
        options.size = *parsed;
    }
    result.options = options;
    return result;
}

}  // namespace app
