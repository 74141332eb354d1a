/*
 * Finds the folder of baked content and reads its scene list, reporting trouble as an empty
 * optional plus one line in `error`. Locate takes the program's path, which ExecutablePath
 * supplies, and the folder it returns is what ReadSceneList expects.
 */
#include "engine/window/ContentFolder.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> ContentFolder::Locate(const fs::path& given, const fs::path& executable, std::string& error) {
    std::error_code ignored;
    if (!given.empty()) {
        // An explicit folder that does not exist is an error; the search beside the program is not
        // used as a fallback.
        if (fs::is_directory(given, ignored)) return fs::absolute(given, ignored);
        error = "no content folder at " + given.string();
        return std::nullopt;
    }
    // Two steps up drop the file name and its folder: /opt/game/bin/run gives /opt/game, so
    // /opt/game/content is tried first, then /opt/game/share/rumblerun/content.
    const fs::path prefix = executable.parent_path().parent_path();
    const fs::path candidates[] = {prefix / "content", prefix / "share" / "rumblerun" / "content"};
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate, ignored)) return candidate;
    }
    error = "no content folder at " + candidates[0].string() + " or " + candidates[1].string();
    return std::nullopt;
}

fs::path ContentFolder::ExecutablePath() {
    std::error_code ignored;
    // A link that cannot be read gives an empty path instead of an exception.
    return fs::read_symlink("/proc/self/exe", ignored);
}

std::optional<std::vector<std::string>> ContentFolder::ReadSceneList(const fs::path& folder, std::string& error) {
    const fs::path path = folder / kSceneListFile;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the content folder " + folder.string() + " has no " + std::string(kSceneListFile);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::optional<Json> document = Json::Parse(text.str());
    const Json* scenes = document ? document->Find("scenes") : nullptr;
    if (!scenes || !scenes->IsArray()) {
        error = path.string() + " is not of the form {\"scenes\": [\"Scenes/Landing.json\", ...]}";
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const Json& scene : scenes->AsArray()) {
        // One bad entry rejects the whole list, because skipping it would shift the build index of
        // each scene after it.
        if (!scene.IsString() || !Resources::IsSafePath(scene.AsString())) {
            error = path.string() + " lists a scene that is not a path inside the content folder: " + scene.Dump();
            return std::nullopt;
        }
        list.push_back(scene.AsString());
    }
    if (list.empty()) {
        error = path.string() + " lists no scenes";
        return std::nullopt;
    }
    return list;
}

}  // namespace engine
