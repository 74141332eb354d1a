/*
 * Turns content paths into cached assets and templates. A path that passes IsSafePath is reduced
 * to one spelling by NormalisePath, and that spelling is the key in m_Assets, m_Templates and
 * m_Missing. A lookup tries the cache, then the known failures, and only then the disk, so a
 * failed path costs one attempt until UnloadUnused clears m_Missing. The loader table is shared by
 * all Resources objects, while the caches belong to each one.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"

namespace engine {

Resources::Resources(std::string contentFolder) : m_Folder(std::move(contentFolder)) {}

Resources::~Resources() = default;

Resources* Resources::Current() {
    World* world = World::Current();
    return world ? &world->GetResources() : nullptr;
}

// The table is a local static, built on the first call, so a loader can be registered during
// static initialisation whatever the order of the source files.
std::unordered_map<std::type_index, Resources::AnyLoader>& Resources::LoaderTable() {
    static std::unordered_map<std::type_index, AnyLoader> table;
    return table;
}

// Only whole steps are compared with "..": "a/../b" is refused, while "a..b" passes. A colon is
// refused anywhere, which keeps out Windows drive paths such as "C:x".
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Splits on both kinds of slash and joins the steps that are neither empty nor ".", so "./a//b/"
// gives "a/b". Steps of ".." are kept, so this does not replace IsSafePath.
std::string Resources::NormalisePath(std::string_view path) {
    std::string normal;
    normal.reserve(path.size());
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(start, end - start);
        if (!step.empty() && step != ".") {
            if (!normal.empty()) normal += '/';
            normal += step;
        }
        start = end + 1;
    }
    return normal;
}

std::optional<std::string> Resources::ReadFile(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Error("[Resources] refused the path \"{}\": it must be relative and stay inside the content", path);
        return std::nullopt;
    }
    std::filesystem::path full = std::filesystem::path(m_Folder) / std::filesystem::path(path);
    std::ifstream file(full, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the stream's fail bit here but still yields an empty string, so none
    // means refused or not opened.
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool Resources::Exists(std::string_view path) const {
    if (!IsSafePath(path)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(m_Folder) / std::filesystem::path(path), error);
}

std::shared_ptr<Resource> Resources::LoadAny(std::type_index type, std::string_view path) {
    // An unsafe path stays as given: normalising "/a" would give "a", which ReadFile would then
    // accept.
    const std::string key = IsSafePath(path) ? NormalisePath(path) : std::string(path);
    if (auto it = m_Assets.find(key); it != m_Assets.end()) return it->second;
    if (m_Missing.contains(key)) return nullptr;

    auto& loaders = LoaderTable();
    auto loader = loaders.find(type);
    std::optional<std::string> bytes = ReadFile(key);
    std::shared_ptr<Resource> asset;
    if (!bytes) {
        Log::Error("[Resources] missing asset \"{}\"", path);
    } else if (type == typeid(TextAsset)) {
        asset = std::make_shared<TextAsset>(std::move(*bytes));
    } else if (loader == loaders.end()) {
        Log::Error("[Resources] no loader for the type of \"{}\"", path);
    } else {
        std::string why = "it holds no asset of its kind";
        try {
            asset = loader->second(*bytes, key, (std::filesystem::path(m_Folder) / key).string());
        } catch (const std::exception& error) {
            Log::Error("[Resources] {}: {}", path, error.what());
            why = error.what();
        }
        // A thrown exception and a null result both end here and count as damage; an absent file
        // or an unregistered type does not.
        if (!asset) {
            Log::Error("[Resources] could not load \"{}\"", path);
            ReportDamaged(key, why);
        }
    }
    if (!asset) {
        m_Missing[key] = true;
        return nullptr;
    }
    asset->m_Path = key;
    m_Assets[key] = asset;
    return asset;
}

void Resources::ReportDamaged(std::string_view path, std::string_view why) {
    if (!m_Damage.empty()) return;
    constexpr size_t kLongestReason = 300;
    m_Damage = fmt::format("The game's file {} is damaged ({}). Installing the game again puts it right.", path,
                           Utf8::CutAt(why, kLongestReason));
    Log::Error("[Resources] {}", m_Damage);
}

Ref<SceneObject> Resources::LoadTemplate(std::string_view path) {
    const std::string key = IsSafePath(path) ? NormalisePath(path) : std::string(path);
    // A template whose object was destroyed leaves a Ref that tests false, and is loaded again.
    if (auto it = m_Templates.find(key); it != m_Templates.end() && it->second) return it->second;
    if (m_Missing.contains(key)) return {};
    World& world = World::Get();
    SceneLoader loader(world);
    std::vector<Ref<SceneObject>> roots;
    if (!loader.LoadFile(key, roots) || roots.size() != 1) {
        if (roots.size() > 1) Log::Error("[Resources] template \"{}\" has {} roots; it needs one", path, roots.size());
        // The roots made so far are destroyed, as only this local list refers to them here.
        for (Ref<SceneObject>& root : roots) SceneObject::DestroyImmediate(root);
        m_Missing[key] = true;
        return {};
    }
    m_Templates[key] = roots.front();
    return roots.front();
}

std::string Resources::TemplatePathOf(Handle root) const {
    for (const auto& [path, ref] : m_Templates) {
        if (ref.GetHandle() == root) return path;
    }
    return {};
}

int Resources::UnloadUnused() {
    int freed = 0;
    for (auto it = m_Assets.begin(); it != m_Assets.end();) {
        // A count of 1 means that only m_Assets holds the asset. If freeing it releases another
        // that the loop has already passed, that one goes on the next call.
        if (it->second.use_count() == 1) {
            it = m_Assets.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    // A template destroyed by someone is gone from the map too, so a later load makes it again from its file.
    std::erase_if(m_Templates, [](const auto& entry) { return !entry.second; });
    // Failed paths get a fresh attempt, so a file added since then can load.
    m_Missing.clear();
    return freed;
}

}  // namespace engine
