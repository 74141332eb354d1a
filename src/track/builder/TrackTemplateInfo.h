#pragma once
#include <cstdint>
#include <string>

#include "engine/reflect/Describe.h"

namespace game {

/// One entry of a track set: a piece template and how many nodes to pool for it (0: no pool).
class TrackTemplateInfo {
    DESCRIBED_RECORD(TrackTemplateInfo);

public:
    std::string trackTemplatePath;
    int32_t instances = 0;
};

}  // namespace game
