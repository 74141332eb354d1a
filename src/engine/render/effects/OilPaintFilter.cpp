/*
 * Describes OilPaintFilter, whose only described field is StrengthFilter's strength.
 */
#include "engine/render/effects/OilPaintFilter.h"

namespace engine {

DESCRIBE(OilPaintFilter, StrengthFilter) {}

}  // namespace engine
