#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app {

/// What the player asked of `rumblerun` on its command line.
struct LaunchOptions {
    glm::ivec2 size{1280, 720};  ///< of the window, in points
    bool fullscreen = false;
    std::filesystem::path saveFolder;     ///< empty: the standard one
    std::filesystem::path contentFolder;  ///< empty: the one beside the program
    std::string backend;                  ///< the game's server as HOST:PORT; empty: none
};

/// The command line read: options to run with, or text to print and the exit code to end with (help, version,
/// or one line that says what is wrong).
struct CommandLine {
    std::optional<LaunchOptions> options;
    std::string text;
    bool textIsError = false;
    int exitCode = 0;

    /// Reads the arguments after the program's name.
    static CommandLine Parse(const std::vector<std::string>& arguments);
};

}  // namespace app
