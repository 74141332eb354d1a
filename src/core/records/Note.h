#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

/// A free comment on a scene object for the authors.
class Note final : public engine::Component {
    DESCRIBED(Note);

public:
    std::string note;
};

}  // namespace game
