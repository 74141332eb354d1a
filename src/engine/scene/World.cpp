/*
 * Builds a game world's clocks and services, advances it frame by frame, and owns scene objects
 * from creation to deletion. Step fixes the order: pending scene load, starts, physics, frame
 * hooks, tasks, rendering, queued destruction. A component goes through CreateComponent,
 * EnableComponent and, if it has a start hook, RunStarts before RunHook calls it; DisableComponent
 * and DestroyNow take it out again. Hook lists stay sorted by OrderKey. Since hooks may enable,
 * disable or destroy things during a walk, the code leans on Refs, index loops, blanked slots and
 * deferred insertion.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/log/Logger.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Settings.h"
#include "engine/time/SystemRealClock.h"
#include "engine/time/SystemWallClock.h"

namespace engine {

namespace {
// Bounds the catch-up work of one frame to 4 * 0.02 = 0.08 scaled seconds. At time scale 1 the
// frame cap of 1/30 s keeps the count below this; it starts to matter at higher scales.
constexpr int kMaxPhysicsStepsPerFrame = 4;
// The hooks with a standing sorted list. AddToHooks and RemoveFromHooks both walk this array, so a
// hook passed to RunHook must be in it or its list stays empty. The application events are absent
// because they search the scene instead.
constexpr Hook kListedHooks[] = {Hook::PhysicsStep, Hook::Frame, Hook::FrameEnd, Hook::DebugGui};

// PhysicsStep and DebugGui have no case of their own and are sorted by the type's Frame order.
Phase PhaseOf(Hook hook) {
    switch (hook) {
        case Hook::Frame:
            return Phase::Frame;
        case Hook::FrameEnd:
            return Phase::FrameEnd;
        default:
            return Phase::Frame;
    }
}
}  // namespace

World::World(WorldOptions options)
    : m_RealClock(options.realClock ? std::move(options.realClock) : std::make_unique<SystemRealClock>()),
      m_WallClock(options.wallClock ? std::move(options.wallClock) : std::make_unique<SystemWallClock>()) {
    // A nonzero seed makes the random sequence repeatable. Zero takes the wall clock, which the
    // initialiser list has already set, and the cast keeps the low 32 bits of the quotient.
    m_Random.InitState(options.seed != 0 ? options.seed : static_cast<uint32_t>(m_WallClock->UtcTicks() / 10'000));
    if (options.saveFolder.empty()) {
        SetService(std::make_unique<Logger>(options.logToStandardError));
        SetService(std::make_unique<Settings>());
    } else {
        SetService(std::make_unique<Logger>(std::filesystem::path(options.saveFolder), options.logToStandardError));
        SetService(std::make_unique<Settings>(std::filesystem::path(options.saveFolder)));
    }
    // Comes after the Logger is registered, because MakeCurrent installs a logger only if it finds
    // one among the services. What is built below then has a current world to work with.
    MakeCurrent();
    SetService(std::make_unique<Http>(options.httpTransport ? std::move(options.httpTransport)
                                                            : std::make_unique<CurlTransport>()));
    SetService(std::make_unique<PlatformServices>(PlatformServices::Desktop()));
    m_Resources = std::make_unique<Resources>(options.contentFolder);
    if (options.withSystems) {
        // Systems come last: each factory receives this world, with its services and resources
        // already in place.
        for (const WorldSystem::Factory& factory : WorldSystem::Factories()) AddSystem(factory(*this));
    }
}

World::~World() {
    // Another world may be current while this one dies. It is remembered here and made current
    // again at the end, because the hooks run below need this world to be the current one.
    World* previous = s_Current == this ? nullptr : s_Current;
    MakeCurrent();
    m_TearingDown = true;
    // Objects first, while every system and service they may call is still there.
    while (!m_Roots.empty()) DestroyNow(*m_Roots.back());
    while (!m_TemplateRoots.empty()) DestroyNow(*m_TemplateRoots.back());
    m_Tasks.clear();
    m_Resources.reset();
    m_Systems.clear();
    // Teardown actions run in reverse order of registration, so a later one may still rely on what
    // an earlier one set up. Settings and the log are still available to them.
    for (auto it = m_Teardown.rbegin(); it != m_Teardown.rend(); ++it) (*it)();
    // Quitting commits; the log goes last so that everything before can still write to it.
    if (Settings* settings = GetService<Settings>()) settings->Close();
    // A second owner keeps the Logger alive through the clear below, whose order of destruction is
    // unspecified for a hash map. The global pointer is then reset before the last reference goes.
    std::shared_ptr<void> logger = m_Services[typeid(Logger)];
    m_Services.clear();
    Logger::SetCurrent(nullptr);
    logger.reset();
    s_Current = nullptr;
    ReferentTable::SetCurrent(nullptr);
    Random::SetGlobal(nullptr);
    if (previous) previous->MakeCurrent();
}

World& World::Get() {
    if (!s_Current) throw std::logic_error("no World is current");
    return *s_Current;
}

// Points the process-wide pointers at this world. Calling it again is harmless, so Step and the
// scene loading methods do so before they touch Refs.
void World::MakeCurrent() {
    s_Current = this;
    ReferentTable::SetCurrent(&m_Referents);
    Random::SetGlobal(&m_Random);
    if (Logger* logger = GetService<Logger>()) Logger::SetCurrent(logger);
}

// These four getters dereference without a check: the constructor registers each service, and the
// map keeps them until the destructor clears it.
Logger& World::GetLogger() {
    return *GetService<Logger>();
}
Settings& World::GetSettings() {
    return *GetService<Settings>();
}
Http& World::GetHttp() {
    return *GetService<Http>();
}
PlatformServices& World::GetPlatform() {
    return *GetService<PlatformServices>();
}

void World::SetTimeScale(float scale) {
    // Infinity and NaN become 1, and negative values become 0, so game time never runs backwards.
    // Step copies the value at the start of a frame, so one frame sees a single scale throughout.
    m_PendingTimeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    if (!system) return;
    m_Systems.push_back(std::move(system));
    // A stable sort, so systems of equal order run in the order they were added.
    std::stable_sort(m_Systems.begin(), m_Systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void World::Step(float unscaledSeconds) {
    MakeCurrent();
    // A scene asked for last frame replaces the old one only now, after that frame was shown: a splash stays on
    // the screen while the next scene loads.
    if (m_SceneLoadPending) ApplySceneLoad();
    // A NaN let through here would stay in the running clocks for good, since each frame adds to
    // them.
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
    ++m_FrameCount;
    m_TimeScale = m_PendingTimeScale;
    m_UnscaledDelta = unscaledSeconds;
    // The cap applies before the scale. A frame of 0.5 s at scale 2 gives 1/30 * 2 = 0.067 s of
    // game time, while the unscaled clock moves on by the full 0.5 s.
    m_Delta = std::min(unscaledSeconds, kLongestFrame) * m_TimeScale;
    m_UnscaledNow += m_UnscaledDelta;
    m_Now += m_Delta;

    for (auto& system : m_Systems) system->BeforeFrame();
    if (Http* http = GetService<Http>()) http->Poll();
    // Must precede the hooks below, because RunHook passes over components that have not started.
    RunStarts();

    // Fixed steps are paid out of the time saved up. With frames of 0.0167 s the first runs no
    // step, the second reaches 0.0333 and runs one, and 0.0133 is carried over.
    m_PhysicsAccumulator += m_Delta;
    for (int steps = 0; m_PhysicsAccumulator >= kPhysicsStep && steps < kMaxPhysicsStepsPerFrame; ++steps) {
        m_PhysicsAccumulator -= kPhysicsStep;
        m_InPhysicsStep = true;
        RunHook(Hook::PhysicsStep, &Component::OnPhysicsStep, "OnPhysicsStep");
        for (auto& system : m_Systems) system->PhysicsStep();
        m_InPhysicsStep = false;
    }
    // Drops backlog beyond one step, so a slow stretch cannot pile up ever more physics. At scale
    // 4 a capped frame adds 0.133; four steps use 0.08, and the 0.053 left is cut to 0.02.
    m_PhysicsAccumulator = std::min(m_PhysicsAccumulator, kPhysicsStep);

    RunHook(Hook::Frame, &Component::OnFrame, "OnFrame");
    ResumeTasks(false);
    for (auto& system : m_Systems) system->AfterFrame();
    RunHook(Hook::FrameEnd, &Component::OnFrameEnd, "OnFrameEnd");
    for (auto& system : m_Systems) system->Render();

    m_InEndOfFrame = true;
    // The second resume of the frame, for tasks waiting on its end, comes after Render so that
    // they run once the frame has been drawn.
    ResumeTasks(true);
    m_InEndOfFrame = false;
    // Queued objects exist until here, so the hooks, tasks and rendering of this frame could still
    // reach them.
    FlushDestroyed();
    for (auto& system : m_Systems) system->EndFrame();
    // A save folder removed while the game runs is made again within a second, with all that memory holds, so
    // that no other copy of the game takes the folder meanwhile and the player hears of it on the menu.
    if (Settings* settings = GetService<Settings>()) settings->KeepInPlace(m_UnscaledNow);
}

uint64_t World::OrderKey(const Component& component, Phase phase) {
    // Type order first, then scene order. Orders are small integers around 0.
    const int order = component.GetType().Order(phase);
    // The bias makes negative orders sort below positive ones as unsigned numbers: -1 becomes
    // 0x7FFF and 0 becomes 0x8000. Orders must lie in -32768..32767 or the mask wraps them. With
    // the order in the top 16 bits, order -1 with sequence 900 comes before order 0 with sequence
    // 5.
    const uint64_t biased = static_cast<uint64_t>(static_cast<int64_t>(order) + (int64_t{1} << 15)) & 0xFFFF;
    return (biased << 48) | (component.m_Sequence & ((uint64_t{1} << 48) - 1));
}

World::HookList& World::ListFor(Hook hook) {
    return m_Hooks[static_cast<size_t>(hook)];
}

void World::AddToHooks(Component& component) {
    const TypeInfo& type = component.GetType();
    for (Hook hook : kListedHooks) {
        if (!type.HasHook(hook)) continue;
        HookList& list = ListFor(hook);
        if (list.iterating) {
            // Inserting now would shift the entries under RunHook's index and run a component
            // twice. It waits in pending, so its first call comes in the next pass.
            list.pending.push_back(&component);
            continue;
        }
        const Phase phase = PhaseOf(hook);
        const uint64_t key = OrderKey(component, phase);
        auto at = std::upper_bound(list.items.begin(), list.items.end(), key,
                                   [phase](uint64_t k, Component* c) { return c && k < OrderKey(*c, phase); });
        list.items.insert(at, &component);
    }
}

void World::RemoveFromHooks(Component& component) {
    const TypeInfo& type = component.GetType();
    for (Hook hook : kListedHooks) {
        if (!type.HasHook(hook)) continue;
        HookList& list = ListFor(hook);
        // A component enabled and then disabled within one pass is still here. Left behind,
        // RunHook would sort it in although it is disabled or even deleted.
        std::erase(list.pending, &component);
        auto it = std::find(list.items.begin(), list.items.end(), &component);
        if (it == list.items.end()) continue;
        // The slot is blanked instead of erased so that the index of the pass under way stays
        // right; RunHook closes the gaps afterwards.
        if (list.iterating) {
            *it = nullptr;
            list.holes = true;
        } else {
            list.items.erase(it);
        }
    }
}

void World::RunHook(Hook hook, void (Component::*method)(), std::string_view name) {
    HookList& list = ListFor(hook);
    list.iterating = true;
    // The size and the slot are read afresh on each turn, because a hook can blank entries further
    // on.
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* component = list.items[i];
        // A component enabled during this frame may be listed before its OnStarted has run; it
        // waits for the next RunStarts.
        if (!component || !component->m_Started) continue;
        GuardedCall(*component, name, [&] { (component->*method)(); });
    }
    list.iterating = false;
    // Gaps go before the pending entries are merged, since that comparison dereferences the
    // entries it visits.
    if (list.holes) {
        std::erase(list.items, nullptr);
        list.holes = false;
    }
    if (!list.pending.empty()) {
        // Sorting in calls nothing, so the list can be walked where it is and keep its storage.
        for (Component* component : list.pending) {
            // Re-add through the sorted path, one hook at a time.
            const Phase phase = PhaseOf(hook);
            const uint64_t key = OrderKey(*component, phase);
            auto at = std::upper_bound(list.items.begin(), list.items.end(), key,
                                       [phase](uint64_t k, Component* c) { return k < OrderKey(*c, phase); });
            list.items.insert(at, component);
        }
        list.pending.clear();
    }
}

void World::RunStarts() {
    // Starting may enable more components; they start in this same pass.
    while (!m_StartQueue.empty()) {
        // The two lists trade places, each keeping its storage.
        std::vector<Component*>& queue = m_Starting;
        queue.swap(m_StartQueue);
        m_StartQueue.clear();
        std::sort(queue.begin(), queue.end(),
                  [](Component* a, Component* b) { return OrderKey(*a, Phase::Start) < OrderKey(*b, Phase::Start); });
        for (size_t i = 0; i < queue.size(); ++i) {
            Component* component = queue[i];
            // Disabling and enabling a component from another's OnStarted queues it a second time;
            // this check keeps it from starting twice.
            if (!component || component->m_Started) continue;
            if (!component->m_EnabledCalled) continue;  // disabled again before it started: starts when enabled
            // Set before the call, so that a component which switches itself off and on inside
            // OnStarted is not queued again by EnableComponent.
            component->m_Started = true;
            GuardedCall(*component, "OnStarted", [&] { component->OnStarted(); });
        }
        queue.clear();
    }
}

void World::SendApplicationPause(bool paused) {
    m_ApplicationPaused = paused;
    std::vector<Component*> targets;
    FindComponents(targets);
    // The handlers may destroy other targets. A Ref then reads as null where a raw pointer would
    // dangle, and the active state is checked again just before each call for the same reason.
    std::vector<Ref<Component>> refs(targets.begin(), targets.end());
    for (Ref<Component>& ref : refs) {
        Component* component = ref.Get();
        if (!component || !component->GetType().HasHook(Hook::ApplicationPause)) continue;
        if (!component->IsActiveAndEnabled()) continue;
        GuardedCall(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
    }
}

void World::SendApplicationFocus(bool focused) {
    std::vector<Component*> targets;
    FindComponents(targets);
    std::vector<Ref<Component>> refs(targets.begin(), targets.end());
    for (Ref<Component>& ref : refs) {
        Component* component = ref.Get();
        if (!component || !component->GetType().HasHook(Hook::ApplicationFocus)) continue;
        if (!component->IsActiveAndEnabled()) continue;
        GuardedCall(*component, "OnApplicationFocus", [&] { component->OnApplicationFocus(focused); });
    }
}

void World::SendApplicationQuit() {
    // Set before the handlers run, so they can see that the game is quitting. Nothing here sets it
    // back.
    m_Quitting = true;
    std::vector<Component*> targets;
    FindComponents(targets);
    std::vector<Ref<Component>> refs(targets.begin(), targets.end());
    for (Ref<Component>& ref : refs) {
        Component* component = ref.Get();
        if (!component || !component->GetType().HasHook(Hook::ApplicationQuit)) continue;
        if (!component->IsActiveAndEnabled()) continue;
        GuardedCall(*component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
    }
}

void World::SendDebugGui() {
    // Step does not call this. Unlike the application events it uses a standing list, so calls
    // come in sorted order and skip components that have not started.
    RunHook(Hook::DebugGui, &Component::OnDebugGui, "OnDebugGui");
}

// The new object is in no list yet: the caller has to give it a parent or pass it to AddRoot. It
// is a plain allocation, released by the delete in DestroyNow. The Transform goes in first and so
// has the lowest sequence number of the object's components.
SceneObject* World::NewObject(std::string_view name) {
    auto* object = new SceneObject();
    object->m_Name = name;
    object->m_World = this;
    auto transform = std::make_unique<Transform>();
    transform->m_Object = object;
    transform->m_Sequence = m_NextSequence++;
    object->m_Transform = transform.get();
    object->m_Components.push_back(std::move(transform));
    return object;
}

void World::AddRoot(SceneObject* object) {
    // m_Template must have its final value before this call, since it picks the list. Adding the
    // same root twice has no effect.
    auto& roots = object->m_Template ? m_TemplateRoots : m_Roots;
    if (std::find(roots.begin(), roots.end(), object) == roots.end()) roots.push_back(object);
}

void World::RemoveRoot(SceneObject* object) {
    // Both lists are searched, so removal works even if m_Template changed after the root was
    // added.
    std::erase(m_Roots, object);
    std::erase(m_TemplateRoots, object);
}

void World::CreateComponent(Component& component) {
    if (component.m_Created) return;
    // Marked before the hook and also for types without one: EnableComponent calls in Activate and
    // OnDestroyed both depend on this flag.
    component.m_Created = true;
    if (component.GetType().HasHook(Hook::Created)) {
        GuardedCall(component, "OnCreated", [&] { component.OnCreated(); });
    }
}

void World::EnableComponent(Component& component) {
    // Does nothing unless the component's own switch and its object are both on. m_EnabledCalled
    // pairs each OnEnabled with one OnDisabled.
    if (component.m_EnabledCalled || !component.m_Enabled || !component.m_Object->m_ActiveInHierarchy) return;
    component.m_EnabledCalled = true;
    if (!component.m_Started) {
        if (component.GetType().HasHook(Hook::Started)) {
            m_StartQueue.push_back(&component);
        } else {
            // With no start hook there is nothing to wait for, so the component can receive hooks
            // in this same frame.
            component.m_Started = true;
        }
    }
    // Listed before OnEnabled runs, so that if the hook disables the component again,
    // DisableComponent finds the entry and removes it.
    AddToHooks(component);
    if (component.GetType().HasHook(Hook::Enabled)) {
        GuardedCall(component, "OnEnabled", [&] { component.OnEnabled(); });
    }
}

void World::DisableComponent(Component& component) {
    if (!component.m_EnabledCalled) return;
    component.m_EnabledCalled = false;
    RemoveFromHooks(component);
    // m_Started stays false for a component taken out here, so enabling it later queues it again.
    // One that has already started is not started a second time.
    std::erase(m_StartQueue, &component);
    if (component.GetType().HasHook(Hook::Disabled)) {
        GuardedCall(component, "OnDisabled", [&] { component.OnDisabled(); });
    }
}

void World::Activate(SceneObject& object) {
    // Every component of the subtree is created before any is enabled; each enable checks again that its
    // object is still there and active, since a creation may have switched something off or destroyed it.
    ScratchLists<Ref<SceneObject>>::Lease order(m_ObjectScratch);
    ScratchLists<Ref<Component>>::Lease components(m_ComponentScratch);
    GatherSubtree(object, true, *order);
    // No hook has run yet, so these Refs still resolve and need no null check; the same holds for
    // the sort below.
    for (Ref<SceneObject>& each : *order) {
        for (const auto& component : each.Get()->m_Components) components->emplace_back(component.get());
    }
    // Creation follows type order across the whole subtree, so a low-order component deep down can
    // precede its parent's. Enabling, below, goes object by object instead.
    std::sort(components->begin(), components->end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return OrderKey(*a.Get(), Phase::Creation) < OrderKey(*b.Get(), Phase::Creation);
    });
    for (Ref<Component>& ref : *components) {
        if (Component* component = ref.Get(); component && component->m_Object->m_ActiveInHierarchy) {
            CreateComponent(*component);
        }
    }
    for (Ref<SceneObject>& ref : *order) {
        SceneObject* each = ref.Get();
        if (!each || !each->m_ActiveInHierarchy) continue;
        // By index, since OnEnabled may add components and reallocate the vector.
        for (size_t i = 0; i < each->m_Components.size(); ++i) {
            Component& component = *each->m_Components[i];
            if (component.m_Created) EnableComponent(component);
        }
    }
}

void World::Deactivate(SceneObject& object) {
    ScratchLists<Ref<SceneObject>>::Lease order(m_ObjectScratch);
    GatherSubtree(object, false, *order);
    for (Ref<SceneObject>& ref : *order) {
        SceneObject* each = ref.Get();
        if (!each) continue;
        // A disabled hook may switch its object back on; what is active again stays enabled.
        for (size_t i = 0; i < each->m_Components.size() && !each->m_ActiveInHierarchy; ++i) {
            Component& component = *each->m_Components[i];
            // Tasks end before OnDisabled is called, and also for components that were not
            // enabled.
            StopTasks(component, {}, true);
            DisableComponent(component);
        }
    }
}

void World::GatherSubtree(SceneObject& object, bool activating, std::vector<Ref<SceneObject>>& order) {
    ScratchLists<SceneObject*>::Lease flipped(m_PointerScratch);
    object.GatherActivation(activating, *flipped);
    // The pointers become Refs here, before the callers run any hook that could delete one of the
    // objects.
    for (SceneObject* each : *flipped) order.emplace_back(each);
}

void World::QueueDestroy(SceneObject& object) {
    // Repeated requests are dropped, so an object sits in the queue once. Nothing is destroyed
    // until FlushDestroyed.
    if (object.m_DestroyPending) return;
    object.m_DestroyPending = true;
    m_DestroyObjects.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.m_DestroyPending) return;
    component.m_DestroyPending = true;
    m_DestroyComponents.emplace_back(&component);
}

void World::FlushDestroyed() {
    // Destroying may queue more (an OnDestroyed that destroys something else): loop until settled.
    while (!m_DestroyComponents.empty() || !m_DestroyObjects.empty()) {
        // Moved to a local so that hooks can queue more without disturbing this loop. A Ref reads
        // as null if its target has meanwhile gone along with its owner.
        std::vector<Ref<Component>> components = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) DestroyNow(*component);
        }
        std::vector<Ref<SceneObject>> objects = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        for (Ref<SceneObject>& ref : objects) {
            if (SceneObject* object = ref.Get()) DestroyNow(*object);
        }
    }
}

void World::DestroyNow(Component& component) {
    if (&component == component.m_Object->m_Transform) {
        Log::Error("a Transform cannot be removed from {}; destroy the object instead", component.GetName());
        return;
    }
    SceneObject& owner = *component.m_Object;
    StopTasks(component, {}, true);
    DisableComponent(component);
    // OnDestroyed goes only to components that were created, as the counterpart of OnCreated.
    if (component.m_Created && component.GetType().HasHook(Hook::Destroyed)) {
        GuardedCall(component, "OnDestroyed", [&] { component.OnDestroyed(); });
    }
    // Looked up after the hooks, because they may have added or removed components and moved this
    // one. Erasing the entry frees the component.
    auto it = std::find_if(owner.m_Components.begin(), owner.m_Components.end(),
                           [&](const auto& each) { return each.get() == &component; });
    if (it != owner.m_Components.end()) owner.m_Components.erase(it);
}

void World::DestroyNow(SceneObject& object) {
    Ref<SceneObject> alive(&object);
    object.m_Destroying = true;
    // Switching off comes first, while the children and components are all still there for the
    // hooks it sets off.
    if (object.m_ActiveInHierarchy) {
        object.m_ActiveSelf = false;
        object.RefreshActivity(object.ParentActiveInHierarchy());
    }
    // Those hooks may have destroyed this very object; going on would use freed memory.
    if (!alive) return;
    // Children first, last to first, so the parent's list shrinks from its end.
    while (!object.m_Children.empty()) DestroyNow(*object.m_Children.back());
    // By index: an OnDestroyed may add components to the object, which then go with it.
    for (size_t i = 0; i < object.m_Components.size(); ++i) {
        Component& component = *object.m_Components[i];
        StopTasks(component, {}, true);
        if (component.m_Created && component.GetType().HasHook(Hook::Destroyed)) {
            GuardedCall(component, "OnDestroyed", [&] { component.OnDestroyed(); });
        }
    }
    object.Detach();
    // The destructor's loops over the roots end because each call takes its object out of the
    // lists here.
    RemoveRoot(&object);
    delete &object;
}

void World::LoadScene(std::string_view path) {
    // Only noted down: of several requests in one frame the last one wins, and hooks can call this
    // without losing the scene they run in.
    m_PendingScene = path;
    m_SceneLoadPending = true;
}

void World::LoadScene(int buildIndex) {
    // With three scenes listed, 0 to 2 are valid. The sign is tested before the cast, which would
    // turn -1 into a huge index.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= m_SceneList.size()) {
        Log::Error("no scene has build index {}", buildIndex);
        return;
    }
    LoadScene(m_SceneList[static_cast<size_t>(buildIndex)]);
}

void World::PreloadScene(std::string_view path) {
    const auto same = [path](const PreloadedScene& scene) { return scene.path == path; };
    if (std::any_of(m_Preloaded.begin(), m_Preloaded.end(), same)) return;
    MakeCurrent();
    PreloadedScene scene{std::string(path)};
    SceneLoader loader(*this);
    // A failure is stored too, so asking again does not read the file again, and the later
    // LoadScene learns of it from the entry.
    scene.loaded = loader.LoadFile(path, scene.roots);
    m_Preloaded.push_back(std::move(scene));
}

void World::PreloadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= m_SceneList.size()) {
        Log::Error("no scene has build index {}", buildIndex);
        return;
    }
    PreloadScene(m_SceneList[static_cast<size_t>(buildIndex)]);
}

bool World::MakeSceneRoots(std::string_view path, std::vector<Ref<SceneObject>>& roots) {
    const auto preloaded = std::find_if(m_Preloaded.begin(), m_Preloaded.end(),
                                        [path](const PreloadedScene& scene) { return scene.path == path; });
    if (preloaded == m_Preloaded.end()) {
        SceneLoader loader(*this);
        return loader.LoadFile(path, roots);
    }
    // Copied out before the erase invalidates the iterator. An entry serves one load; the next
    // request for that path reads the file.
    const bool loaded = preloaded->loaded;
    roots = std::move(preloaded->roots);
    m_Preloaded.erase(preloaded);
    if (loaded) RenumberJoining(roots);
    return loaded;
}

// Must run before these components enter a hook list, whose sorting relies on fixed sequence
// numbers. Components numbered 10, 11, 12 become 50, 51, 52 if the counter has reached 50 by then.
void World::RenumberJoining(const std::vector<Ref<SceneObject>>& roots) {
    std::vector<Component*> joining;
    const auto gather = [&joining](SceneObject& object, const auto& self) -> void {
        for (const auto& component : object.m_Components) joining.push_back(component.get());
        for (SceneObject* child : object.m_Children) self(*child, self);
    };
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* object = root.Get()) gather(*object, gather);
    }
    // The walk above yields tree order, so the old numbers are needed to restore the order in
    // which the components were made.
    std::sort(joining.begin(), joining.end(),
              [](const Component* a, const Component* b) { return a->m_Sequence < b->m_Sequence; });
    for (Component* component : joining) component->m_Sequence = m_NextSequence++;
}

void World::ApplySceneLoad() {
    // Cleared first, so a failed load is not tried again each frame, and a LoadScene called from a
    // hook below stays pending for the next one.
    m_SceneLoadPending = false;
    MakeCurrent();
    // Loaded before the old scene goes, so that a missing or bad file leaves the player where they were.
    std::vector<Ref<SceneObject>> roots;
    if (!MakeSceneRoots(m_PendingScene, roots)) {
        Log::Error("scene {} could not be loaded; {} stays", m_PendingScene, m_ScenePath);
        return;
    }
    // Gathered separately because DestroyNow removes entries from m_Roots.
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : m_Roots) {
        if (!root->m_Persistent) doomed.push_back(root);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        Ref<SceneObject> alive(*it);
        if (alive) DestroyNow(**it);
    }
    m_ScenePath = m_PendingScene;
    // Persistent roots have kept their places, so the new scene's roots come after them in scene
    // order.
    AdoptSceneRoots(roots);
}

bool World::AddSceneNow(std::string_view path) {
    MakeCurrent();
    SceneLoader loader(*this);
    std::vector<Ref<SceneObject>> roots;
    // Reads the file directly, without looking at preloaded scenes. Existing roots stay, and the
    // scene path changes only on success.
    if (!loader.LoadFile(path, roots)) return false;
    m_ScenePath = path;
    AdoptSceneRoots(roots);
    return true;
}

void World::AdoptSceneRoots(const std::vector<Ref<SceneObject>>& roots) {
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* object = root.Get()) {
            // Cleared before AddRoot, which would otherwise file the object among the templates.
            object->m_Template = false;
            AddRoot(object);
        }
    }
    // Creation of the whole scene precedes any start: starts run at the beginning of the next frame.
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* object = root.Get(); object && object->m_ActiveSelf) {
            // Forced off so that RefreshActivity has a change from inactive to active to carry
            // out. By now every root is listed, so hooks of the first can already reach the
            // others. A root whose own switch is off is listed but not activated.
            object->m_ActiveInHierarchy = false;
            object->RefreshActivity(true);
        }
    }
}

SceneObject* World::FindObject(std::string_view name) const {
    std::function<SceneObject*(SceneObject*)> search = [&](SceneObject* object) -> SceneObject* {
        // An inactive object hides its whole subtree from the search.
        if (!object->m_ActiveInHierarchy) return nullptr;
        if (object->m_Name == name) return object;
        for (SceneObject* child : object->m_Children) {
            if (SceneObject* found = search(child)) return found;
        }
        return nullptr;
    };
    // Depth first means a match deep under the first root wins over a second root of the same
    // name. Template roots are not searched.
    for (SceneObject* root : m_Roots) {
        if (SceneObject* found = search(root)) return found;
    }
    return nullptr;
}

}  // namespace engine
