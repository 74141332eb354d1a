#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Resource.h"
#include "engine/resources/TextAsset.h"

namespace game {

/// Loads the text files shipped under "PreCache/<build type>/": the pre-cached replies that let features work
/// before, or without, an answer from the backend.
class CacheManager {
public:
    static constexpr std::string_view kPreCacheFolder = "PreCache/";

    /// Created on first use, kept for the rest of the run.
    static CacheManager& Instance();

    /// The shipped text of `fileName` for the current build type, or none when there is no such file.
    std::shared_ptr<engine::TextAsset> LoadCachedFile(std::string_view fileName) const;
    std::shared_ptr<engine::TextAsset> LoadCachedFile(std::string_view fileName, std::string_view buildType) const;
    /// "PreCache/<build type>/<file name>", the resource path; the file has no extension.
    std::string GetFileResourcePath(std::string_view fileName) const;
    std::string GetFileResourcePath(std::string_view fileName, std::string_view buildType) const;
    /// Where the authoring folders keep the same file, under the content folder. Nothing in the game calls it.
    std::string GetFileDataPath(std::string_view fileName) const;
    std::string GetFileDataPath(std::string_view fileName, std::string_view buildType) const;

    /// The build types that have pre-cache folders; nothing reads it.
    std::array<std::string_view, 2> clientBuildTypes{"Premium", "Free"};
};

}  // namespace game
