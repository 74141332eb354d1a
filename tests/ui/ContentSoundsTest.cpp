// The sounds that the baked content names: a field that holds a clip's path as plain text is not rewritten by the
// baker, so it must name the baked clip itself, or the click is silent and the log says an asset is missing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace {

void CollectSoundPaths(const engine::Json& value, std::vector<std::string>& paths) {
    if (value.IsString()) {
        if (value.AsString().starts_with("Sounds/")) paths.push_back(value.AsString());
    } else if (value.IsArray()) {
        for (const engine::Json& item : value.AsArray()) CollectSoundPaths(item, paths);
    } else if (value.IsObject()) {
        for (const auto& [key, item] : value.AsObject()) CollectSoundPaths(item, paths);
    }
}

TEST(ContentSoundsTest, EverySoundThatTheContentNamesIsBaked) {
    const char* folder = std::getenv("RR_CONTENT_DIR");
    if (!folder || !std::filesystem::is_directory(folder)) GTEST_SKIP() << "no baked content";
    const engine::Resources resources(folder);
    size_t named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The baker's own records (".bake-stamp.json") name sources, not what the game loads.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        if (entry.path().filename().string().starts_with('.')) continue;
        std::ifstream file(entry.path());
        std::ostringstream text;
        text << file.rdbuf();
        const std::optional<engine::Json> json = engine::Json::Parse(text.str());
        if (!json) continue;  // the loaders' own tests check that each file reads
        std::vector<std::string> paths;
        CollectSoundPaths(*json, paths);
        for (const std::string& path : paths) {
            EXPECT_TRUE(resources.Exists(path))
                << std::filesystem::relative(entry.path(), folder).string() << " names " << path;
            ++named;
        }
    }
    if (named == 0) GTEST_SKIP() << "the content names no sounds: not baked";
}

}  // namespace
