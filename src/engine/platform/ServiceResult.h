#pragma once
#include <functional>

namespace engine {

/// How a call to a platform service ended.
enum class ServiceResult { Success, Failed, NotSignedIn, Unavailable };

/// The completion of a platform call; runs on the main thread.
using ServiceCallback = std::function<void(ServiceResult result)>;

}  // namespace engine
