#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

/// Marks a control with a name for the tutorial's authoring.
class PurchaseTutorialIdentifier final : public engine::Component {
    DESCRIBED(PurchaseTutorialIdentifier);

public:
    std::string IdentifierName;
};

}  // namespace game
