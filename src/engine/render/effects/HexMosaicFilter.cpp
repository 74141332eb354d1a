/*
 * Describes HexMosaicFilter, leaving its strength and pass to StrengthFilter.
 */
#include "engine/render/effects/HexMosaicFilter.h"

namespace engine {

DESCRIBE(HexMosaicFilter, StrengthFilter) {}

}  // namespace engine
