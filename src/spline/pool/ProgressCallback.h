#pragma once
#include <functional>

namespace game {

/// Told the progress of a long set-up task, from 0 to 1; may be empty.
using ProgressCallback = std::function<void(float)>;

}  // namespace game
