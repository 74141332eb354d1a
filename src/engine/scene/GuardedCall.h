#pragma once
#include <exception>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

/// Logs and counts an exception that ended one callback. `component` may have been destroyed by the callback
/// itself; `type` is read before the call, so the message still names what failed.
void ReportCallbackException(const TypeInfo& type, Ref<Component> component, std::string_view what,
                             std::exception_ptr error);

/// Runs one hook, task step, message or completion: an exception ends that call alone, is logged and counted,
/// and the frame goes on. Costs nothing more than the call while nothing is thrown.
template <class F>
void GuardedCall(const Component& component, std::string_view what, F&& call) {
    const TypeInfo& type = component.GetType();
    const Ref<Component> alive(const_cast<Component*>(&component));
    try {
        call();
    } catch (...) {
        ReportCallbackException(type, alive, what, std::current_exception());
    }
}

}  // namespace engine
