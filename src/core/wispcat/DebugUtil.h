#pragma once
#include <exception>
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {
class Component;
class Referent;
class SceneObject;
}  // namespace engine

namespace game {

/// Assertion and debug-log helpers that write to the engine log directly; the console hears them there.
/// Debug work behind `enabled()` is skipped in every build. A context is the object a line is about: the line
/// carries the name of its scene object.
namespace DebugUtil {

/// Always false.
constexpr bool enabled() {
    return false;
}

/// Checks nothing.
inline void Assert(bool condition, std::string_view message, const engine::Referent* context = nullptr) {}
/// Checks nothing, on a scene object.
inline void Assert(const engine::SceneObject* object, bool condition, std::string_view message,
                   const engine::Referent* context = nullptr) {}
/// Checks nothing, on a component.
inline void Assert(const engine::Component* component, bool condition, std::string_view message,
                   const engine::Referent* context = nullptr) {}
/// When the condition fails, logs "Assert Failed: " and the exception's message as an error, then throws it as
/// E, the type it was passed as.
template <class E>
    requires std::is_base_of_v<std::exception, E>
void Assert(bool condition, const E& failure, const engine::Referent* context = nullptr);
/// Logs "AssertLog Failed: " and the message as an error when the condition fails.
void AssertLog(bool condition, std::string_view message, const engine::Referent* context = nullptr);

void Log(std::string_view message, const engine::Referent* context = nullptr);
void LogWarning(std::string_view message, const engine::Referent* context = nullptr);
void LogError(std::string_view message, const engine::Referent* context = nullptr);

/// Throws "TODO " and the message.
[[noreturn]] void Todo(std::string_view message);
/// Checks nothing.
inline void Todo(bool condition, std::string_view message) {}

void LogAssertFailed(std::string_view message, const engine::Referent* context = nullptr);

template <class E>
    requires std::is_base_of_v<std::exception, E>
void Assert(bool condition, const E& failure, const engine::Referent* context) {
    if (condition) return;
    LogAssertFailed(failure.what(), context);
    throw failure;
}

}  // namespace DebugUtil

}  // namespace game
