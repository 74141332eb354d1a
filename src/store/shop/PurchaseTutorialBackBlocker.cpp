/*
 * Passes each enable or disable straight to the current GameController as a plain false or true,
 * and does nothing when there is no controller.
 */
#include "store/shop/PurchaseTutorialBackBlocker.h"

#include "run/flow/GameController.h"

namespace game {

DESCRIBE(PurchaseTutorialBackBlocker, engine::Component) {}

void PurchaseTutorialBackBlocker::OnEnabled() {
    if (GameController* controller = GameController::Instance().Get()) controller->BackButtonEnabled(false);
}

void PurchaseTutorialBackBlocker::OnDisabled() {
    if (GameController* controller = GameController::Instance().Get()) controller->BackButtonEnabled(true);
}

}  // namespace game
