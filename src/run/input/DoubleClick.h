#pragma once
#include "engine/scene/Component.h"
#include "engine/widgets/BoundAction.h"
#include "engine/widgets/PointerHandler.h"

namespace game {

/// Runs an authored response when its widget is double-clicked.
class DoubleClick final : public engine::Component, public engine::PointerHandler {
    DESCRIBED(DoubleClick);

public:
    void OnPointerDoubleClick() override { OnDoubleClick(); }
    /// Runs `DoubleClickResponse` when one is set.
    void OnDoubleClick();

    engine::BoundAction DoubleClickResponse;
};

}  // namespace game
