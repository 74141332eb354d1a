/*
 * Describes NightVisionFilter as a StrengthFilter with nothing further to list.
 */
#include "engine/render/effects/NightVisionFilter.h"

namespace engine {

DESCRIBE(NightVisionFilter, StrengthFilter) {}

}  // namespace engine
