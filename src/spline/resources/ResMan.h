#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "spline/resources/AssetBundle.h"
#include "spline/resources/ResourceManContext.h"
#include "spline/resources/ResourceManThemeData.h"
#include "spline/resources/ThemeView.h"

namespace game::ResourceMan {

/// Loads the content of themes. Each theme's index is read once; whether a theme holds a path is answered from
/// the index alone, and a load by resource path goes to one named theme or searches a theme context from its
/// strongest theme to its weakest. The game registers one manager at start-up; themes are never unloaded.
class ResMan {
public:
    /// `initialisedByGame` is false for a manager that a content tool makes for itself.
    explicit ResMan(bool debug, bool initialisedByGame = true);

    /// The registered manager, or none. It goes with the world.
    static ResMan* Instance();
    static void Instance(std::shared_ptr<ResMan> manager);
    static bool hasInstance() { return Instance() != nullptr; }

    bool initialisedByGame() const { return m_InitialisedByGame; }
    /// Turns on the missing-component report of loads.
    bool debug() const { return m_Debug; }

    /// Contexts are held by identity: the caller keeps each alive while it is pushed, and pops in the same step.
    void PushThemeContext(const Context& context) { m_ContextStack.push_back(&context); }
    /// Popping an empty stack throws `std::logic_error`.
    void PopThemeContext();
    /// The top of the stack; an empty stack throws `std::logic_error`.
    const Context& currentContext() const;
    size_t contextStackCount() const { return m_ContextStack.size(); }

    /// Reads "<theme>/index" (or the bundle's "index") and registers the theme. A missing index is logged and
    /// registers the theme with no files, so later loads from it fail quietly.
    void LoadThemeIndex(std::string_view themeName, const AssetBundle* bundle = nullptr);
    /// A theme registered twice throws.
    void LoadThemeFromData(std::string_view themeName, const ThemeData& data, const AssetBundle* bundle = nullptr);

    std::vector<std::string> GetListOfLoadedThemes() const;
    bool TryGetLoadedThemeFiles(std::string_view themeName, std::vector<std::string>& paths) const;
    /// Whether any theme of the context lists the path; a theme that is not loaded is logged and passed over.
    bool HasFile(const Context& context, std::string_view path) const;
    /// Whether the theme lists the path; a theme that is not loaded throws.
    bool HasFile(std::string_view themeName, std::string_view path) const;
    const ThemeView* FindTheme(std::string_view themeName) const { return m_LoadedThemes.Find(themeName); }

    /// False, quietly, for an empty path, a theme not loaded or a path the theme does not list.
    template <class T>
    bool TryLoadObjectWithTheme(std::string_view themeName, std::string_view path, AssetHandle<T>& asset) const {
        asset = {};
        if (path.empty()) return false;
        const ThemeView* theme = m_LoadedThemes.Find(themeName);
        return theme && theme->TryLoadFile<T>(path, asset);
    }
    template <class T>
    AssetHandle<T> LoadObjectWithTheme(std::string_view themeName, std::string_view path) const {
        AssetHandle<T> asset;
        TryLoadObjectWithTheme<T>(themeName, path, asset);
        return asset;
    }
    /// The strongest theme of the context that yields the asset.
    template <class T>
    bool TryLoadObjectWithContext(const Context& context, std::string_view path, AssetHandle<T>& asset) const {
        for (int32_t i = context.count() - 1; i >= 0; --i) {
            if (TryLoadObjectWithTheme<T>(context.Item(i), path, asset)) return true;
        }
        asset = {};
        return false;
    }
    /// The same over the current context; an empty stack throws.
    template <class T>
    AssetHandle<T> LoadObject(std::string_view path) const {
        if (m_ContextStack.empty()) {
            throw std::logic_error(
                "[ResMan] No ResMan context specified to decide what to load. Call PushThemeContext first");
        }
        AssetHandle<T> asset;
        TryLoadObjectWithContext<T>(*m_ContextStack.back(), path, asset);
        return asset;
    }
    /// Pushes the context for one load; the stack is as it was afterwards, also when the load throws.
    template <class T>
    AssetHandle<T> LoadObjectWithContext(const Context& context, std::string_view path) {
        PushThemeContext(context);
        struct PopOnExit {
            ResMan& manager;
            ~PopOnExit() { manager.PopThemeContext(); }
        } pop{*this};
        return LoadObject<T>(path);
    }

    /// The file name of a path, without folders and extension.
    static std::string PrettyAssetName(std::string_view path);

private:
    bool m_InitialisedByGame;
    bool m_Debug;
    engine::OrderedMap<std::string, ThemeView> m_LoadedThemes;
    std::vector<const Context*> m_ContextStack;
};

}  // namespace game::ResourceMan
