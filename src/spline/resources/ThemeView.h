#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/containers/OrderedMap.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "spline/resources/AssetBundle.h"
#include "spline/resources/ResourceTypeName.h"

namespace game::ResourceMan {

/// What a load by resource path yields: a shared asset for engine resources (texts, materials, meshes), a Ref to
/// the template's root or to a component on it for scene content.
template <class T>
using AssetHandle = std::conditional_t<std::is_base_of_v<engine::Resource, T>, std::shared_ptr<T>, engine::Ref<T>>;

/// One loaded theme: its name, the bundle it came from, and every file its index lists.
class ThemeView {
public:
    /// One listed file.
    struct FileEntry {
        /// The path as listed, with its extension.
        std::string resManPath;
        /// The path with the extension of its file name cut off.
        std::string extensionlessPath;
    };

    ThemeView(std::string name, std::optional<AssetBundle> bundle);

    const std::string& name() const { return m_Name; }
    const std::optional<AssetBundle>& assetBundle() const { return m_AssetBundle; }
    const engine::OrderedMap<std::string, FileEntry>& files() const { return m_Files; }

    /// Adds a listed path; a path listed twice throws `std::invalid_argument`.
    void AddFile(std::string path);
    bool HasFile(std::string_view path) const { return m_Files.Contains(path); }

    /// Loads a listed file as a T. An unlisted path answers false; a listed one that fails to load throws, and so
    /// does a path starting with "/".
    template <class T>
    bool TryLoadFile(std::string_view path, AssetHandle<T>& asset) const;

    /// Where a listed file lives among the engine's resources: under the bundle's folder, else under the theme's.
    /// The engine's files keep their extensions, so the listed path is used whole.
    std::string GetFullResourcePath(std::string_view resManPath) const;

    /// The path without the extension of its file name: cut at the last "." after the last "/" (anywhere when
    /// there is no "/").
    static std::string ExtensionlessPath(std::string_view path);

private:
    const FileEntry* FindListed(std::string_view path) const;
    void ReportMissingComponents(const engine::SceneObject& root, std::string_view path) const;

    std::string m_Name;
    std::optional<AssetBundle> m_AssetBundle;
    engine::OrderedMap<std::string, FileEntry> m_Files;
};

template <class T>
bool ThemeView::TryLoadFile(std::string_view path, AssetHandle<T>& asset) const {
    asset = {};
    const FileEntry* entry = FindListed(path);
    if (!entry) return false;
    const std::string fullPath = GetFullResourcePath(entry->resManPath);
    engine::Resources& resources = engine::World::Get().GetResources();
    engine::Ref<engine::SceneObject> root;
    if constexpr (std::is_base_of_v<engine::Resource, T>) {
        asset = resources.Load<T>(fullPath);
    } else {
        root = resources.LoadTemplate(fullPath);
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            asset = root;
        } else if (root) {
            asset = root->GetComponent<T>();
        }
    }
    if (!asset) {
        throw std::runtime_error(fmt::format(
            "Asset was in ResMan file list, but returned null when loaded:{} in theme:{}. Possibly expected type:{} "
            "does not exist on object",
            entry->resManPath, m_Name, ResourceTypeName<T>()));
    }
    if (root) ReportMissingComponents(*root, entry->resManPath);
    return true;
}

}  // namespace game::ResourceMan
