#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// On a character or outfit model: the rig bones that its mesh binds to, in the mesh's bone order. The character
/// manager finds each by name among the rig's transforms when it builds the character.
class OutfitItem final : public engine::Component {
    DESCRIBED(OutfitItem);

public:
    std::vector<std::string> bones;
};

}  // namespace game
