#pragma once

namespace game {

/// Marks an integer field that authors see and edit as a fixed-point real.
struct FxMathFloat {};

}  // namespace game
