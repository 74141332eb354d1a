/*
 * Describes GreyscaleFilter, which adds no fields to those of StrengthFilter.
 */
#include "engine/render/effects/GreyscaleFilter.h"

namespace engine {

DESCRIBE(GreyscaleFilter, StrengthFilter) {}

}  // namespace engine
