#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

/// Delayed calls by name on any component: one of its own operations (a METHOD of its type or a base) runs after
/// some seconds of game time or some frames, with an optional argument. Every pending call of every component is
/// kept in one table, so a name can be tested for and cancelled whichever component scheduled it.
namespace ExtensionMethods {

/// One pending call: the name and the task that waits, then calls.
struct InvokeObject {
    std::string method;
    engine::Ref<engine::Component> owner;  ///< the component the task runs on
    engine::TaskHandle enumerator;
};

/// Calls `method` after `delay` seconds of scaled game time; with 0 or less, before returning.
void InvokeBK(engine::Component& behaviour, std::string_view method, float delay, engine::Arg options = {});
/// Calls `method` `delay` frames later; with 0 or less, before returning.
void InvokeFrameBK(engine::Component& behaviour, std::string_view method, int32_t delay, engine::Arg options = {});
/// Removes every pending call of that name, whichever component scheduled it, and stops those of `behaviour`.
/// A call scheduled by another component is still made when due.
void CancelInvokeBK(engine::Component& behaviour, std::string_view methodName);
/// Whether any component has a pending call of that name. Calls whose component went away before they were due
/// stay pending until cancelled.
bool CheckInvokeBK(const engine::Component& behaviour, std::string_view methodName);

/// How many calls are pending.
size_t PendingCount();

}  // namespace ExtensionMethods

}  // namespace game
