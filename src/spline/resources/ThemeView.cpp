/*
 * Keeps the file list of one loaded theme and works out where each listed file lives. Loads go
 * through the lookup here, then the full path, and end with an optional check for missing
 * components. Paths are matched exactly as listed, extension included.
 */
#include "spline/resources/ThemeView.h"

#include <vector>

#include "core/validation/ValidationUtility.h"
#include "engine/log/Log.h"
#include "spline/resources/ResMan.h"

namespace game::ResourceMan {

ThemeView::ThemeView(std::string name, std::optional<AssetBundle> bundle)
    : m_Name(std::move(name)), m_AssetBundle(std::move(bundle)) {}

void ThemeView::AddFile(std::string path) {
    // Built first because it needs its own copies of the path, which is moved into the map as the
    // key below.
    FileEntry entry{path, ExtensionlessPath(path)};
    if (m_Files.Contains(path)) {
        throw std::invalid_argument(fmt::format("[ResMan] Theme {} lists {} twice", m_Name, path));
    }
    m_Files.Add(std::move(path), std::move(entry));
}

// Null when the path is not listed, which TryLoadFile turns into false; a leading slash is a
// caller's error and throws instead.
const ThemeView::FileEntry* ThemeView::FindListed(std::string_view path) const {
    if (path.starts_with('/')) {
        throw std::invalid_argument(fmt::format(
            "Res man paths cannot start with '/' as it takes too long to sort. Strip folder slashes earlier. Path: {}",
            path));
    }
    return m_Files.Find(path);
}

std::string ThemeView::GetFullResourcePath(std::string_view resManPath) const {
    if (m_AssetBundle) return fmt::format("{0}/{1}", m_AssetBundle->folder, resManPath);
    return fmt::format("{0}/{1}", m_Name, resManPath);
}

std::string ThemeView::ExtensionlessPath(std::string_view path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/tree" stays whole, while
    // "v1.2/tree.lod.png" becomes "v1.2/tree.lod".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

void ThemeView::ReportMissingComponents(const engine::SceneObject& root, std::string_view path) const {
    ResMan* manager = ResMan::Instance();
    // The search runs only with a manager in debug mode, and its result is a warning: the load
    // still succeeds.
    if (!manager || !manager->debug()) return;
    // Every engine object is a scene object or a component, so no asset can be of the bare base type; what is
    // left to find is an object whose component type could not be made.
    std::vector<std::string> missing;
    ValidationUtility::CalculateMissingBehaviours(root, missing);
    if (!missing.empty()) {
        engine::Log::Warning("[Resman] Found {} objects with missing components in theme: {} when loading: {}",
                             missing.size(), m_Name, path);
    }
}

}  // namespace game::ResourceMan
