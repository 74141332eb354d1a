/*
 * Describes ArcadeScreenFilter as a StrengthFilter with no fields of its own.
 */
#include "engine/render/effects/ArcadeScreenFilter.h"

namespace engine {

DESCRIBE(ArcadeScreenFilter, StrengthFilter) {}

}  // namespace engine
