#include "core/invoke/ExtensionMethods.h"

#include <map>
#include <vector>

#include "core/wispcat/Wispcat.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldStatic.h"

namespace game::ExtensionMethods {

namespace {
// Ordered by handle, so the table walks in scheduling order.
engine::WorldStatic<std::map<int32_t, InvokeObject>> _invokeHandles;
engine::WorldStatic<int32_t> _handleIdx(0);

int32_t NextHandle() {
    int32_t& next = *_handleIdx;
    const int32_t handle = next;
    next = static_cast<int32_t>(static_cast<uint32_t>(next) + 1u);
    return handle;
}

void _invoke(engine::Ref<engine::Component> instance, const std::string& method, const engine::Arg& options) {
    engine::Component& component = *instance;
    if (component.Call(method, options)) return;
    Wispcat::LogError(fmt::format("Invoke could not find method:{} in type:{} for instance:{} ", method,
                                  component.GetType().Name(), component.GetSceneObject().GetName()));
}

// The entry is erased only after a call that returned: a task killed with its component, or a call that threw,
// leaves it in the table. The erase tolerates a callee that cancelled its own name meanwhile.
engine::Task _invokeTime(engine::Ref<engine::Component> behaviour, std::string method, float delay, engine::Arg options,
                         int32_t handle) {
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    _invoke(behaviour, method, options);
    _invokeHandles->erase(handle);
    co_yield engine::NextFrame;
}

engine::Task _invokeFrame(engine::Ref<engine::Component> behaviour, std::string method, int32_t delay,
                          engine::Arg options, int32_t handle) {
    for (int32_t frame = 0; frame < delay; ++frame) co_yield engine::NextFrame;
    _invoke(behaviour, method, options);
    _invokeHandles->erase(handle);
    co_yield engine::NextFrame;
}

void Schedule(engine::Component& behaviour, std::string_view method, engine::Task task, int32_t handle) {
    const engine::Ref<engine::Component> owner(&behaviour);
    _invokeHandles->insert_or_assign(handle, InvokeObject{std::string(method), owner, {}});
    const engine::TaskHandle started = behaviour.StartTask(std::move(task), method);
    // A call without delay has run and left the table already.
    if (auto entry = _invokeHandles->find(handle); entry != _invokeHandles->end()) entry->second.enumerator = started;
}
}  // namespace

void InvokeBK(engine::Component& behaviour, std::string_view method, float delay, engine::Arg options) {
    const int32_t handle = NextHandle();
    Schedule(
        behaviour, method,
        _invokeTime(engine::Ref<engine::Component>(&behaviour), std::string(method), delay, std::move(options), handle),
        handle);
}

void InvokeFrameBK(engine::Component& behaviour, std::string_view method, int32_t delay, engine::Arg options) {
    const int32_t handle = NextHandle();
    Schedule(behaviour, method,
             _invokeFrame(engine::Ref<engine::Component>(&behaviour), std::string(method), delay, std::move(options),
                          handle),
             handle);
}

void CancelInvokeBK(engine::Component& behaviour, std::string_view methodName) {
    std::vector<int32_t> matching;
    for (const auto& [handle, entry] : *_invokeHandles) {
        if (entry.method == methodName) matching.push_back(handle);
    }
    for (int32_t handle : matching) {
        auto entry = _invokeHandles->find(handle);
        if (entry == _invokeHandles->end()) continue;
        // Stopping a task on a component that did not start it has no effect.
        if (entry->second.owner == &behaviour) behaviour.StopTask(entry->second.enumerator);
        _invokeHandles->erase(entry);
    }
}

bool CheckInvokeBK(const engine::Component& behaviour, std::string_view methodName) {
    for (const auto& [handle, entry] : *_invokeHandles) {
        if (entry.method == methodName) return true;
    }
    return false;
}

size_t PendingCount() {
    return _invokeHandles->size();
}

}  // namespace game::ExtensionMethods
