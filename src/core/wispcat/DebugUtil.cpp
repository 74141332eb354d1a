#include "core/wispcat/DebugUtil.h"

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace game::DebugUtil {

void LogAssertFailed(std::string_view message) {
    engine::Log::Error("Assert Failed: {}", message);
}

void AssertLog(bool condition, std::string_view message, const engine::Referent* context) {
    if (!condition) engine::Log::Error("AssertLog Failed: {}", message);
}

void Log(std::string_view message, const engine::Referent* context) {
    engine::Log::Write(engine::LogLevel::Log, message);
}

void LogWarning(std::string_view message, const engine::Referent* context) {
    engine::Log::Write(engine::LogLevel::Warning, message);
}

void LogError(std::string_view message, const engine::Referent* context) {
    engine::Log::Write(engine::LogLevel::Error, message);
}

void Todo(std::string_view message) {
    throw std::logic_error("TODO " + std::string(message));
}

}  // namespace game::DebugUtil
