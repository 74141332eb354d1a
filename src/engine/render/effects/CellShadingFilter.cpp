/*
 * Describes CellShadingFilter, whose pass and strength field come from StrengthFilter.
 */
#include "engine/render/effects/CellShadingFilter.h"

namespace engine {

DESCRIBE(CellShadingFilter, StrengthFilter) {}

}  // namespace engine
