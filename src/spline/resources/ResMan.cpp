/*
 * Keeps a registry of loaded themes and a stack of theme contexts, and answers path queries from
 * the registry. A theme enters through LoadThemeIndex, which reads and parses the index text, or
 * directly through LoadThemeFromData, where both routes end. Context lookups walk from the last
 * item down, so later themes take precedence, while lookups by name consult a single theme.
 */
#include "spline/resources/ResMan.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"

namespace game::ResourceMan {

namespace {
engine::WorldStatic<std::shared_ptr<ResMan>> s_Instance;
}

ResMan::ResMan(bool debug, bool initialisedByGame) : m_InitialisedByGame(initialisedByGame), m_Debug(debug) {
    engine::Log::Info("[ResMan] Initialised");
}

ResMan* ResMan::Instance() {
    return s_Instance->get();
}

// Registering another manager gives up the registry's share in the previous one, and a null
// pointer leaves none registered.
void ResMan::Instance(std::shared_ptr<ResMan> manager) {
    *s_Instance = std::move(manager);
}

void ResMan::PopThemeContext() {
    // Checked first, because pop_back on an empty vector is undefined behaviour.
    if (m_ContextStack.empty()) throw std::logic_error("[ResMan] PopThemeContext with no context pushed");
    m_ContextStack.pop_back();
}

const Context& ResMan::currentContext() const {
    if (m_ContextStack.empty()) throw std::logic_error("[ResMan] No theme context has been pushed");
    return *m_ContextStack.back();
}

void ResMan::LoadThemeIndex(std::string_view themeName, const AssetBundle* bundle) {
    std::optional<std::string> text;
    engine::Resources& resources = engine::World::Get().GetResources();
    if (!bundle) {
        const std::string path = fmt::format("{}/index", themeName);
        text = resources.ReadFile(path);
        if (!text) engine::Log::Error("[ResMan] Theme not found:{} at:{}", themeName, path);
    } else {
        text = resources.ReadFile(fmt::format("{}/index", bundle->folder));
        if (!text) {
            engine::Log::Error("[ResMan] Theme index {} not found in assetbundle: {}", themeName, bundle->name);
        }
    }
    // Stays empty when the read failed. The theme is registered all the same, so a second attempt
    // to load it throws as a duplicate.
    ThemeData data;
    if (text) data.LoadFromString(*text);
    LoadThemeFromData(themeName, data, bundle);
}

void ResMan::LoadThemeFromData(std::string_view themeName, const ThemeData& data, const AssetBundle* bundle) {
    if (m_LoadedThemes.Contains(themeName)) {
        throw std::invalid_argument(fmt::format("[ResMan] ThemeData already loaded for theme: {}", themeName));
    }
    // The bundle is copied into the view, so the caller's pointer is needed only during this call.
    ThemeView view{std::string(themeName), bundle ? std::optional<AssetBundle>(*bundle) : std::nullopt};
    for (const std::string& path : data.files) view.AddFile(path);
    m_LoadedThemes.Add(std::string(themeName), std::move(view));
}

std::vector<std::string> ResMan::GetListOfLoadedThemes() const {
    std::vector<std::string> names;
    names.reserve(m_LoadedThemes.size());
    for (const auto& [name, view] : m_LoadedThemes) names.push_back(name);
    return names;
}

bool ResMan::TryGetLoadedThemeFiles(std::string_view themeName, std::vector<std::string>& paths) const {
    const ThemeView* theme = m_LoadedThemes.Find(themeName);
    if (!theme) return false;
    // Cleared only once the theme is found, so a false result leaves the caller's list untouched.
    paths.clear();
    for (const auto& [path, entry] : theme->files()) paths.push_back(path);
    return true;
}

bool ResMan::HasFile(const Context& context, std::string_view path) const {
    // The index is signed so that the countdown can end: an empty context starts at -1 and falls
    // through to false.
    for (int32_t i = context.count() - 1; i >= 0; --i) {
        const ThemeView* theme = m_LoadedThemes.Find(context.Item(i));
        if (!theme) {
            engine::Log::Error("[ResMan] Theme is not loaded: {}", context.Item(i));
            continue;
        }
        if (theme->HasFile(path)) return true;
    }
    return false;
}

bool ResMan::HasFile(std::string_view themeName, std::string_view path) const {
    const ThemeView* theme = m_LoadedThemes.Find(themeName);
    if (!theme) {
        throw std::invalid_argument(
            fmt::format("[ResMan] Theme: {} has not been loaded when checking for file at path: {}", themeName, path));
    }
    return theme->HasFile(path);
}

std::string ResMan::PrettyAssetName(std::string_view path) {
    if (path.empty()) return {};
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot counts only inside the file name. For "a.b/c" the dot at 1 lies before the start at 4,
    // so the result is "c"; "x/y.tar.gz" loses only its last extension and gives "y.tar".
    const size_t end = dot != std::string_view::npos && dot >= start ? dot : path.size();
    return std::string(path.substr(start, end - start));
}

}  // namespace game::ResourceMan
