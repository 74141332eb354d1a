#pragma once
#include "engine/render/effects/StrengthFilter.h"

namespace engine {

/// Flat hexagon tiles with black seams.
class HexMosaicFilter final : public StrengthFilter {
    DESCRIBED(HexMosaicFilter);

public:
    HexMosaicFilter() : StrengthFilter(PostProgram::HexMosaic) {}
};

}  // namespace engine
