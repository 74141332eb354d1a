/*
 * Finds and loads the shipped text files by build type. The overloads without a build type pass on
 * the client's own, and loading goes through the same path builder that callers can use. The
 * authoring path is a separate scheme under the content folder.
 */
#include "backend/store/CacheManager.h"

#include <optional>

#include "backend/session/NetworkInitialiser.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"

namespace game {

namespace {

constexpr std::string_view kAuthoringFolder = "/PreCached/Resources/PreCache/";

// Held per world and empty at first; `Instance` fills it on the first call and returns the same
// object afterwards.
engine::WorldStatic<std::optional<CacheManager>> _Instance;

}  // namespace

CacheManager& CacheManager::Instance() {
    std::optional<CacheManager>& instance = *_Instance;
    if (!instance) instance.emplace();
    return *instance;
}

std::shared_ptr<engine::TextAsset> CacheManager::LoadCachedFile(std::string_view fileName) const {
    return LoadCachedFile(fileName, Network::NetworkInitialiser::ClientBuildType());
}

std::shared_ptr<engine::TextAsset> CacheManager::LoadCachedFile(std::string_view fileName,
                                                                std::string_view buildType) const {
    // Nothing is kept here: each call asks the world's resources again, so a world must exist.
    return engine::World::Get().GetResources().Load<engine::TextAsset>(GetFileResourcePath(fileName, buildType));
}

std::string CacheManager::GetFileResourcePath(std::string_view fileName) const {
    return GetFileResourcePath(fileName, Network::NetworkInitialiser::ClientBuildType());
}

std::string CacheManager::GetFileResourcePath(std::string_view fileName, std::string_view buildType) const {
    // For "Items" and "Premium" this gives "PreCache/Premium/Items". The folder constant brings
    // its own trailing slash, so only the second one is added here.
    return std::string(kPreCacheFolder) + std::string(buildType) + "/" + std::string(fileName);
}

std::string CacheManager::GetFileDataPath(std::string_view fileName) const {
    return GetFileDataPath(fileName, Network::NetworkInitialiser::ClientBuildType());
}

std::string CacheManager::GetFileDataPath(std::string_view fileName, std::string_view buildType) const {
    // The authoring constant starts and ends with a slash, so the content folder is joined without
    // adding one.
    return engine::World::Get().GetResources().ContentFolder() + std::string(kAuthoringFolder) +
           std::string(buildType) + "/" + std::string(fileName);
}

}  // namespace game
