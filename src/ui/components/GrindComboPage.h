#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

/// On the panel "GrindCombo": the combo objects that the HUD shows and colours.
class GrindComboPage final : public engine::Component {
    DESCRIBED(GrindComboPage);

public:
    std::vector<engine::Ref<engine::SceneObject>> grindCombos;
};

}  // namespace game
