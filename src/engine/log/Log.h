#pragma once
#include <exception>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

/// Levels of the engine log, most severe first.
enum class LogLevel { Error, Assert, Warning, Log, Exception };

/// The level's name as the log file writes it ("Warning").
std::string_view LogLevelName(LogLevel level);

/// One line of the log as listeners receive it.
struct LogEntry {
    LogLevel level = LogLevel::Log;
    std::string text;
    std::string stack;    ///< where it was raised; empty when unknown
    std::string context;  ///< the name of the object the line is about; empty when it is about none
};

/// The engine log. Each call goes to the current world's log (and its game.log), or to standard error when no
/// world is current.
class Log {
public:
    /// `context` names the object the line is about, so that a reader can find it; empty for none.
    static void Write(LogLevel level, std::string_view text, std::string_view stack = {},
                      std::string_view context = {});

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Log, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Assert(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Assert, format, fmt::make_format_args(args...));
    }

    /// Logs an exception that ended one callback; `where` names the callback ("Player.OnFrame").
    static void Exception(const std::exception& error, std::string_view where);
    /// The same for something thrown that is not a std::exception.
    static void UnknownException(std::string_view where);

    /// Keeps `secret` out of the current log from now on (see `Logger::Withhold`).
    static void Withhold(std::string_view secret);

    /// A text from outside the game (a server's reply, a file), as a log line may show it: line breaks, quotes
    /// and other control characters escaped, and cut after `maxBytes` bytes with the full length noted.
    static std::string Escaped(std::string_view untrusted, size_t maxBytes = kEscapedBytes);
    static constexpr size_t kEscapedBytes = 200;

    /// Whether a line of this level would reach anyone; a caller can skip building text that nobody reads.
    static bool IsHeard(LogLevel level);

private:
    /// Formats into a buffer on the stack, and only when someone hears the line.
    static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace engine
