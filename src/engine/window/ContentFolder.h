#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where a program finds the baked content, from any working directory, and the list of scenes in it.
class ContentFolder {
public:
    /// The content file that lists the scenes by build index: {"scenes": ["Scenes/Landing.json", ...]}.
    static constexpr std::string_view kSceneListFile = "scenes.json";

    /// `given` when set; otherwise the folder beside the program: content/ next to its bin/ folder (a build
    /// tree) or share/rumblerun/content (an installed copy). None, with one line in `error`, when it is not there.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& given,
                                                       const std::filesystem::path& executable, std::string& error);
    /// The path of the running program.
    static std::filesystem::path ExecutablePath();
    /// The scene paths of the folder's scene list; none, with one line in `error`, when it is missing, bad or
    /// empty, or names a path outside the folder.
    static std::optional<std::vector<std::string>> ReadSceneList(const std::filesystem::path& folder,
                                                                 std::string& error);
};

}  // namespace engine
