#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/resources/Resource.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

/// Loads content by path, relative to the content folder: one object per asset, also when several files refer to
/// it. Missing gives none (and a log line). A path that is absolute or holds ".." is refused.
class Resources {
public:
    /// Makes an asset of type T from a file's bytes; `path` is for messages. Throw or return null on bad data.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& bytes, const std::string& path)>;
    /// As Loader, also given the file on disk that the bytes came from, for an asset that reads it again later.
    template <class T>
    using FileLoader =
        std::function<std::shared_ptr<T>(const std::string& bytes, const std::string& path, const std::string& file)>;

    explicit Resources(std::string contentFolder);
    ~Resources();

    const std::string& ContentFolder() const { return m_Folder; }

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        std::shared_ptr<Resource> loaded = LoadAny(typeid(T), path);
        return std::dynamic_pointer_cast<T>(loaded);
    }
    /// The root of a template (a baked object tree), kept outside any scene, loaded once.
    Ref<SceneObject> LoadTemplate(std::string_view path);
    /// The path a template root was loaded from, or empty.
    std::string TemplatePathOf(Handle root) const;

    /// The raw bytes of a content file, or none. Refuses unsafe paths.
    std::optional<std::string> ReadFile(std::string_view path) const;
    bool Exists(std::string_view path) const;
    /// Whether a path is relative and stays inside the content folder.
    static bool IsSafePath(std::string_view path);
    /// One spelling per file: forward slashes, no "." steps, no doubled slashes. Assets are keyed by it, so
    /// "Models//Crate.glb" and "./Models/Crate.glb" are the one asset "Models/Crate.glb".
    static std::string NormalisePath(std::string_view path);

    /// Records that the content file at `path` is there but cannot be read, for `why`. Shipped content that is
    /// damaged cannot be played around: the application stops with `Damage()` rather than stall on it. The first
    /// report is kept.
    void ReportDamaged(std::string_view path, std::string_view why);
    /// The first damaged file and why, as one sentence for the player; empty while none was found.
    const std::string& Damage() const { return m_Damage; }

    /// Frees every asset that nothing else holds, and forgets the paths found missing. Returns how many were
    /// freed. Templates stay: Refs do not hold them, so nothing tells whether a clone source is still wanted.
    int UnloadUnused();

    /// Registers how files become assets of type T. Done once per type, at start-up.
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        LoaderTable()[typeid(T)] = [loader = std::move(loader)](const std::string& bytes, const std::string& path,
                                                                const std::string&) {
            return std::static_pointer_cast<Resource>(loader(bytes, path));
        };
    }
    template <class T>
    static void RegisterFileLoader(FileLoader<T> loader) {
        LoaderTable()[typeid(T)] = [loader = std::move(loader)](const std::string& bytes, const std::string& path,
                                                                const std::string& file) {
            return std::static_pointer_cast<Resource>(loader(bytes, path, file));
        };
    }

    static Resources* Current();

private:
    using AnyLoader =
        std::function<std::shared_ptr<Resource>(const std::string&, const std::string&, const std::string&)>;
    static std::unordered_map<std::type_index, AnyLoader>& LoaderTable();
    std::shared_ptr<Resource> LoadAny(std::type_index type, std::string_view path);

    std::string m_Folder;
    std::unordered_map<std::string, std::shared_ptr<Resource>> m_Assets;
    std::unordered_map<std::string, Ref<SceneObject>> m_Templates;
    std::unordered_map<std::string, bool> m_Missing;  // logged once each
    std::string m_Damage;
};

}  // namespace engine
