#pragma once
#include <exception>
#include <string_view>

namespace engine {

/// Logs an exception that ended one callback, naming `where`, and counts it on the current world: every caught
/// callback, task step, event handler and completion goes through here, so the count misses none.
void ReportException(std::string_view where, std::exception_ptr error);

}  // namespace engine
