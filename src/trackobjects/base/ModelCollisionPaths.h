#pragma once
#include <string>
#include <vector>

#include "engine/reflect/Describe.h"

namespace game {

/// The model and collision templates of one part of a multi-part object.
struct ModelCollisionPaths {
    DESCRIBED_RECORD(ModelCollisionPaths);

public:
    std::string model;
    std::string collision;
};

/// Inspector hints for a `ModelCollisionPaths` field; the game does not read them.
struct ModelCollisionPathsAttrib {
    struct PathAttrib {
        std::string prefix;
        std::string suffix;
        std::vector<std::string> includeThemes;
        std::vector<std::string> excludeThemes;
    };

    /// Editing the model path rewrites the collision path beside it.
    bool keepCollisionInSync = false;
    PathAttrib modelAttrib;
    PathAttrib collisionAttrib;
};

}  // namespace game
