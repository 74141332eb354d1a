/*
 * Describes SepiaFilter, with strength inherited from StrengthFilter and no fields added.
 */
#include "engine/render/effects/SepiaFilter.h"

namespace engine {

DESCRIBE(SepiaFilter, StrengthFilter) {}

}  // namespace engine
