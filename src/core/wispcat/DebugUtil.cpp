#include "core/wispcat/DebugUtil.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game::DebugUtil {

namespace {

// The name of the scene object the context is or belongs to; empty for anything else.
std::string_view ContextName(const engine::Referent* context) {
    // A cast of a null context gives null, so a missing context falls through both tests to the
    // empty name.
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(context)) return object->GetName();
    if (const auto* component = dynamic_cast<const engine::Component*>(context)) {
        return component->GetSceneObject().GetName();
    }
    return {};
}

void Write(engine::LogLevel level, std::string_view message, const engine::Referent* context) {
    engine::Log::Write(level, message, {}, ContextName(context));
}

}  // namespace

void LogAssertFailed(std::string_view message, const engine::Referent* context) {
    Write(engine::LogLevel::Error, "Assert Failed: " + std::string(message), context);
}

void AssertLog(bool condition, std::string_view message, const engine::Referent* context) {
    // The prefixed string is built only on failure; a condition that holds allocates nothing here.
    if (!condition) Write(engine::LogLevel::Error, "AssertLog Failed: " + std::string(message), context);
}

void Log(std::string_view message, const engine::Referent* context) {
    Write(engine::LogLevel::Log, message, context);
}

void LogWarning(std::string_view message, const engine::Referent* context) {
    Write(engine::LogLevel::Warning, message, context);
}

void LogError(std::string_view message, const engine::Referent* context) {
    Write(engine::LogLevel::Error, message, context);
}

void Todo(std::string_view message) {
    throw std::logic_error("TODO " + std::string(message));
}

}  // namespace game::DebugUtil
