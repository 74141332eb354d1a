#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/math/Random.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Referent.h"
#include "engine/scene/ReferentTable.h"
#include "engine/scene/ScratchLists.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/RealClock.h"
#include "engine/time/Task.h"
#include "engine/time/WallClock.h"

namespace engine {

class SceneObject;
class Resources;
class Logger;
class Settings;
class Http;
struct PlatformServices;

/// How to make a world. Everything is optional: a default world runs on the machine's clocks with no content.
struct WorldOptions {
    std::string contentFolder;
    std::unique_ptr<RealClock> realClock;  ///< default: the machine's
    std::unique_ptr<WallClock> wallClock;  ///< default: the machine's
    uint32_t seed = 0;                     ///< of the global random state; 0 seeds from the clock
    bool withSystems = true;               ///< make the registered systems (tests of the object model may not)
    /// Where save.db and game.log live; empty keeps the settings in memory and writes no log file.
    std::string saveFolder;
    bool logToStandardError = false;
    std::unique_ptr<HttpTransport> httpTransport;  ///< default: the real one
};

/// Owns everything of one game: objects, time, tasks, settings, random state, platform services. Destroying it
/// leaves nothing behind, statics included (they hold Refs, which go empty), so a test can start the game, quit
/// it and start it again.
class World {
public:
    static constexpr float kPhysicsStep = 0.02f;       // seconds of scaled time
    static constexpr float kLongestFrame = 1.0f / 30;  // a longer frame counts as this much scaled time

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that Refs, Time and the static services use. A new world becomes current.
    static World* Current() { return s_Current; }
    /// The current world; there must be one.
    static World& Get();
    /// Makes this the world that Refs, Time and the static services use.
    void MakeCurrent();

    /// Runs one frame that took `unscaledSeconds` of real time.
    void Step(float unscaledSeconds);

    // Time.
    /// Seconds of game time that this frame covers, scaled and capped.
    float Delta() const { return m_Delta; }
    /// Seconds of real time that this frame covers, capped but not scaled.
    float UnscaledDelta() const { return m_UnscaledDelta; }
    /// Seconds of game time since the world began, at the start of this frame.
    float Now() const { return m_Now; }
    /// Seconds of unscaled time since the world began, at the start of this frame.
    float UnscaledNow() const { return m_UnscaledNow; }
    /// Frames run so far.
    int FrameCount() const { return m_FrameCount; }
    /// How fast game time runs against real time: 1 normal, 0 paused.
    float TimeScale() const { return m_TimeScale; }
    /// Takes effect at the next frame.
    void SetTimeScale(float scale);
    /// The frames per second that the main loop aims for.
    int TargetFrameRate() const { return m_TargetFrameRate; }
    /// Sets the frames per second that the main loop aims for.
    void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }
    /// Real time since start-up, advancing within a frame.
    RealClock& GetRealClock() { return *m_RealClock; }
    /// The date and time of day.
    WallClock& GetWallClock() { return *m_WallClock; }
    /// Replaces the date and time of day, as tests and tools do.
    void SetWallClock(std::unique_ptr<WallClock> clock) { m_WallClock = std::move(clock); }
    /// True while the physics steps of this frame run.
    bool InPhysicsStep() const { return m_InPhysicsStep; }
    /// True while a content tool edits the world: authoring components work only then. A game world plays.
    bool IsEditing() const { return m_Editing; }
    void SetEditing(bool editing) { m_Editing = editing; }

    // Content and scenes.
    Resources& GetResources() { return *m_Resources; }
    /// The scene files by build index.
    void SetSceneList(std::vector<std::string> paths) { m_SceneList = std::move(paths); }
    const std::vector<std::string>& GetSceneList() const { return m_SceneList; }
    /// Replaces the scene at the start of the next frame, once this one has been shown: every root object that
    /// does not survive loads is destroyed, then the new scene's objects are made, created and enabled.
    void LoadScene(std::string_view path);
    void LoadScene(int buildIndex);
    /// Makes the objects of a scene file now, outside the scene, so that a later `LoadScene` of that file only swaps
    /// them in; their hooks run then, as for any scene loaded. The next scenes can so be made while the game waits
    /// on something else, such as the window opening. A file that cannot be loaded is reported now and again by
    /// the `LoadScene` that asks for it, which leaves the current scene in place as ever.
    void PreloadScene(std::string_view path);
    void PreloadScene(int buildIndex);
    /// Loads a scene file at once, adding its objects to the current scene. Returns false (and logs the faults,
    /// naming file and place) when the file is missing or bad.
    bool AddSceneNow(std::string_view path);
    const std::string& GetScenePath() const { return m_ScenePath; }
    /// Root objects of the scene, in scene order.
    const std::vector<SceneObject*>& GetRoots() const { return m_Roots; }
    /// The first object of that name in the scene, depth first, active ones only.
    SceneObject* FindObject(std::string_view name) const;
    /// Every active component of type T in the scene, in scene order.
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;

    // Application events, delivered to every active component that has the hook.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void SendDebugGui();
    bool IsQuitting() const { return m_Quitting; }
    /// Between a pause and the next resume: a phone would not be running the game at all.
    bool IsApplicationPaused() const { return m_ApplicationPaused; }
    /// The world is being taken down: its objects are being destroyed.
    bool IsTearingDown() const { return m_TearingDown; }
    /// Asks the program to end after this frame.
    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

    // Systems.
    template <class T>
    T* GetSystem() const;
    void AddSystem(std::unique_ptr<WorldSystem> system);

    Logger& GetLogger();
    Settings& GetSettings();
    Http& GetHttp();
    PlatformServices& GetPlatform();

    /// Services that other engine parts attach to the world, by type: settings, log, HTTP, input, platform.
    template <class T>
    T* GetService() const {
        auto it = m_Services.find(typeid(T));
        return it == m_Services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& result = *service;
        m_Services[typeid(T)] = std::shared_ptr<void>(std::move(service));
        return result;
    }

    /// The global random state of this world (also `Random::Global()` while it is current).
    Random& GetRandom() { return m_Random; }

    /// Runs when the world is destroyed, after every object: for statics that hold more than Refs.
    void AtTeardown(std::function<void()> action) { m_Teardown.push_back(std::move(action)); }

    /// Counts for tests and reports.
    size_t LiveReferents() const { return m_Referents.LiveCount(); }
    int64_t ExceptionCount() const { return m_Exceptions; }
    void CountException() { ++m_Exceptions; }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneLoader;
    friend class SceneCloner;

    struct HookList {
        std::vector<Component*> items;  // sorted by key; null where removed during a pass
        std::vector<Component*> pending;
        bool iterating = false;
        bool holes = false;
    };
    struct TaskEntry {
        uint64_t id = 0;
        Component* owner = nullptr;  // for matching only: `alive` says whether it still exists
        Ref<Component> alive;
        std::string name;
        Task task;
        int yieldFrame = 0;
        float resumeAt = 0;     // scaled seconds
        double resumeReal = 0;  // real seconds
        enum class Kind : uint8_t { NextFrame, EndOfFrame, Seconds, RealSeconds } kind = Kind::NextFrame;
        bool running = false;
        bool stopped = false;
        bool yieldedAtEnd = false;
    };

    // Objects.
    SceneObject* NewObject(std::string_view name);
    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void GatherSubtree(SceneObject& object, bool activating, std::vector<Ref<SceneObject>>& order);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void CreateComponent(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void FlushDestroyed();
    void ApplySceneLoad();
    /// The roots of a scene file: the ones that `PreloadScene` made, else loaded now. False when it cannot load.
    bool MakeSceneRoots(std::string_view path, std::vector<Ref<SceneObject>>& roots);
    /// Hooks run in the order that components join the world, and a scene made ahead joins when it is loaded: its
    /// components are numbered again, after everything made meanwhile, keeping their order among themselves.
    void RenumberJoining(const std::vector<Ref<SceneObject>>& roots);
    void AdoptSceneRoots(const std::vector<Ref<SceneObject>>& roots);

    // Hooks.
    static uint64_t OrderKey(const Component& component, Phase phase);
    HookList& ListFor(Hook hook);
    void AddToHooks(Component& component);
    void RemoveFromHooks(Component& component);
    void RunHook(Hook hook, void (Component::*method)(), std::string_view name);
    void RunStarts();

    // Tasks.
    TaskHandle StartTask(Component& owner, Task task, std::string_view name);
    void StopTask(uint64_t id);
    void StopTasks(const Component& owner, std::string_view name, bool allNames);
    bool IsTaskRunning(uint64_t id) const;
    bool StepTask(TaskEntry& entry);
    void ResumeTasks(bool endOfFrame);

    static inline World* s_Current = nullptr;

    ReferentTable m_Referents;
    Random m_Random;  // the global random state while this world is current
    std::unique_ptr<RealClock> m_RealClock;
    std::unique_ptr<WallClock> m_WallClock;
    std::unique_ptr<Resources> m_Resources;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_Services;
    std::vector<std::unique_ptr<WorldSystem>> m_Systems;
    std::vector<std::function<void()>> m_Teardown;

    std::vector<SceneObject*> m_Roots;
    std::vector<SceneObject*> m_TemplateRoots;
    std::vector<std::string> m_SceneList;
    std::string m_ScenePath;
    std::string m_PendingScene;
    bool m_SceneLoadPending = false;
    /// A scene file made ahead by `PreloadScene`: its roots, kept outside the scene, or none when it failed.
    struct PreloadedScene {
        std::string path;
        std::vector<Ref<SceneObject>> roots;
        bool loaded = false;
    };
    std::vector<PreloadedScene> m_Preloaded;

    HookList m_Hooks[static_cast<size_t>(Hook::Count)];
    std::vector<Component*> m_StartQueue;
    std::vector<Component*> m_Starting;  // the pass of starts under way
    std::vector<std::unique_ptr<TaskEntry>> m_Tasks;
    uint64_t m_NextTaskId = 1;
    uint64_t m_NextSequence = 1;
    ScratchLists<Ref<SceneObject>> m_ObjectScratch;
    ScratchLists<Ref<Component>> m_ComponentScratch;
    ScratchLists<SceneObject*> m_PointerScratch;
    std::vector<Ref<SceneObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;

    float m_Delta = 0;
    float m_UnscaledDelta = 0;
    float m_Now = 0;
    float m_UnscaledNow = 0;
    float m_TimeScale = 1;
    float m_PendingTimeScale = 1;
    float m_PhysicsAccumulator = 0;
    int m_FrameCount = 0;
    int m_TargetFrameRate = 60;
    bool m_InPhysicsStep = false;
    bool m_Editing = false;
    bool m_InEndOfFrame = false;
    bool m_Quitting = false;
    bool m_ApplicationPaused = false;
    bool m_QuitRequested = false;
    bool m_TearingDown = false;
    int64_t m_Exceptions = 0;
};

template <class T>
T* World::GetSystem() const {
    for (const auto& system : m_Systems) {
        if (auto* match = dynamic_cast<T*>(system.get())) return match;
    }
    return nullptr;
}

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <class T>
void World::FindComponents(std::vector<T*>& out, bool includeInactive) const {
    for (SceneObject* root : m_Roots) root->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (SceneObject* root : m_Roots) {
        if (T* found = root->FindComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace engine
