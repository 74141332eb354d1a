#pragma once
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

/// Levels of the engine log, most severe first.
enum class LogLevel { Error, Assert, Warning, Log, Exception };

/// One line of the log as listeners receive it.
struct LogEntry {
    LogLevel level = LogLevel::Log;
    std::string text;
    std::string stack;  ///< where it was raised; empty when unknown
};

/// The engine log. Each call goes to the current world's log (and its game.log), or to standard error when no
/// world is current.
class Log {
public:
    static void Write(LogLevel level, std::string_view text, std::string_view stack = {});

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Assert(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Assert, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Logs an exception that ended one callback; `where` names the callback ("Player.OnFrame").
    static void Exception(const std::exception& error, std::string_view where);
    /// The same for something thrown that is not a std::exception.
    static void UnknownException(std::string_view where);
};

}  // namespace engine
