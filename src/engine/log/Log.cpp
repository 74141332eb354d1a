/*
 * Passes static log calls on to the current `Logger`, or prints a plain line to standard error
 * when there is none. The formatting calls ask `IsHeard` before they build any text.
 */
#include "engine/log/Log.h"

#include <cstdio>

#include "engine/log/Logger.h"
#include "engine/text/Utf8.h"

namespace engine {

void Log::Write(LogLevel level, std::string_view text, std::string_view stack, std::string_view context) {
    if (Logger* logger = Logger::Current()) {
        logger->Write(level, text, stack, context);
        return;
    }
    // String views need not end in a null character, so each length is passed as a precision.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                 static_cast<int>(text.size()), text.data());
}

void Log::Withhold(std::string_view secret) {
    if (Logger* logger = Logger::Current()) logger->Withhold(secret);
}

std::string Log::Escaped(std::string_view untrusted, size_t maxBytes) {
    // Cutting comes before escaping, so `maxBytes` counts raw bytes and no escape sequence is
    // split. A longer text of 300 bytes ends in `... (300 bytes in all)`.
    const std::string_view kept = Utf8::CutAt(untrusted, maxBytes);
    std::string shown = fmt::format("{:?}", kept);
    // The debug form comes in quotes of its own.
    shown = shown.substr(1, shown.size() - 2);
    if (kept.size() < untrusted.size()) shown += fmt::format("... ({} bytes in all)", untrusted.size());
    return shown;
}

bool Log::IsHeard(LogLevel level) {
    const Logger* logger = Logger::Current();
    // Without a logger the answer is yes, because `Write` still prints.
    return !logger || logger->IsHeard(level);
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
    if (!IsHeard(level)) return;
    fmt::memory_buffer text;
    fmt::vformat_to(std::back_inserter(text), format, args);
    Write(level, std::string_view(text.data(), text.size()));
}

void Log::Exception(const std::exception& error, std::string_view where) {
    if (!IsHeard(LogLevel::Exception)) return;
    // `where` serves both as the prefix of the text and as the entry's stack.
    Write(LogLevel::Exception, fmt::format("{}: {}", where, error.what()), where);
}

void Log::UnknownException(std::string_view where) {
    if (!IsHeard(LogLevel::Exception)) return;
    Write(LogLevel::Exception, fmt::format("{}: unknown exception", where), where);
}

}  // namespace engine
