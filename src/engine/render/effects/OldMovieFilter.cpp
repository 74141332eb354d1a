/*
 * Describes OldMovieFilter, which relies on StrengthFilter for its pass.
 */
#include "engine/render/effects/OldMovieFilter.h"

namespace engine {

DESCRIBE(OldMovieFilter, StrengthFilter) {}

}  // namespace engine
