#include "engine/log/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view text, std::string_view stack) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::Exception(const std::exception& error, std::string_view where) {
    Write(LogLevel::Exception, fmt::format("{}: {}", where, error.what()));
}

void Log::UnknownException(std::string_view where) {
    Write(LogLevel::Exception, fmt::format("{}: unknown exception", where));
}

}  // namespace engine
