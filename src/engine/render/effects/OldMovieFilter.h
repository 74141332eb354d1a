#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// A flickering film: sepia, grain, scratches and a vignette.
class OldMovieFilter final : public StrengthFilter {
    DESCRIBED(OldMovieFilter);

public:
    OldMovieFilter() : StrengthFilter(PostProgram::OldMovie) {}
};

}  // namespace engine
