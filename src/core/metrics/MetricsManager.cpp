/*
 * Keeps the set-up of the analytics facade: one registered manager, a logging mode and a list of
 * modules. Init must succeed before AddModule accepts anything; after that, pause and dispose
 * calls are passed to the modules in the order they were added. Messages go through one function
 * that filters them by the logging mode.
 */
#include "core/metrics/MetricsManager.h"

#include <algorithm>
#include <optional>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"

namespace game {

DESCRIBE(MetricsManager, engine::Component) {}

namespace {
// Stays without a value until the first AddModule, so readers must test for a list before they
// dereference it.
engine::WorldStatic<std::optional<std::vector<std::shared_ptr<MetricsModule>>>> m_Modules;
engine::WorldStatic<MetricsManager::LoggingMode> m_LogMode(MetricsManager::LoggingMode::Verbose);
engine::Ref<MetricsManager> m_Instance;
}  // namespace

MetricsManager* MetricsManager::Instance() {
    return m_Instance.Get();
}

MetricsManager::LoggingMode MetricsManager::LogMode() {
    return *m_LogMode;
}

size_t MetricsManager::ModuleCount() {
    return m_Modules->has_value() ? (*m_Modules)->size() : 0;
}

// A second call logs an error and leaves the first manager and its logging mode as they were.
void MetricsManager::Init(LoggingMode logMode) {
    if (Instance()) {
        LogError("Already initialized an instance of MetricsManager, will not create another.");
        return;
    }
    MetricsManager* found = engine::World::Get().FindComponent<MetricsManager>();
    if (!found) found = engine::SceneObject::Create("MetricsManager")->AddComponent<MetricsManager>().Get();
    if (!found) {
        LogError("Unable to locate or create an instance of MetricsManager, unable to initialize.");
        return;
    }
    // The mode is stored last, so the error messages above still follow the previous mode, which
    // is Verbose at the start, even when the caller asks for Silent.
    m_Instance = engine::Ref<MetricsManager>(found);
    *m_LogMode = logMode;
}

void MetricsManager::AddModule(std::shared_ptr<MetricsModule> module) {
    if (!Instance()) {
        LogError("Must call Init for MetricsManager before you can add modules.");
        return;
    }
    auto& modules = *m_Modules;
    if (!modules) modules.emplace();
    // Compares pointers, not names: two separate objects of the same class both get in.
    if (std::ranges::find(*modules, module) != modules->end()) {
        Log(fmt::format("Module already added to the MetricsManager: {}", module->Name()));
        return;
    }
    // The name is logged before the move, which leaves the pointer empty.
    Log(fmt::format("Registered module with MetricsManager: {}", module->Name()));
    modules->push_back(std::move(module));
}

void MetricsManager::OnApplicationPause(bool paused) {
    if (!m_Modules->has_value()) return;
    for (const auto& module : **m_Modules) {
        if (module) module->ApplicationPaused(paused);
    }
}

// The modules stay in the list afterwards, so ModuleCount does not change.
void MetricsManager::OnDispose() {
    if (!m_Modules->has_value()) return;
    for (const auto& module : **m_Modules) {
        if (module) module->Dispose();
    }
}

void MetricsManager::Log(std::string_view message) {
    _InternalLog(message, false);
}

void MetricsManager::LogError(std::string_view message) {
    _InternalLog(message, true);
}

void MetricsManager::_InternalLog(std::string_view message, bool isError) {
    const LoggingMode mode = *m_LogMode;
    // Verbose lets both kinds through, ErrorsOnly just the errors, and Silent neither.
    if (isError && mode != LoggingMode::Silent) engine::Log::Error("[Metrics] {}", message);
    if (!isError && mode == LoggingMode::Verbose) engine::Log::Info("[Metrics] {}", message);
}

}  // namespace game
