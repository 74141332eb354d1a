#include "engine/log/Log.h"

#include <cstdio>

#include "engine/log/Logger.h"

namespace engine {

void Log::Write(LogLevel level, std::string_view text, std::string_view stack) {
    if (Logger* logger = Logger::Current()) {
        logger->Write(level, text, stack);
        return;
    }
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                 static_cast<int>(text.size()), text.data());
}

bool Log::IsHeard(LogLevel level) {
    const Logger* logger = Logger::Current();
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
    Write(LogLevel::Exception, fmt::format("{}: {}", where, error.what()), where);
}

void Log::UnknownException(std::string_view where) {
    if (!IsHeard(LogLevel::Exception)) return;
    Write(LogLevel::Exception, fmt::format("{}: unknown exception", where), where);
}

}  // namespace engine
