#pragma once
#include "ui/screens/UIScreen.h"

namespace game {

/// The screen that holds the start-boost panel; its behaviour is the panel's controller.
class BoostStartOverlay final : public UIScreen {
    DESCRIBED(BoostStartOverlay);
};

}  // namespace game
