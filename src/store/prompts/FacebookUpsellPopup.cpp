/*
 * Decides when the sign-in popup may appear and when it goes away. FacebookLoginManager alone
 * settles whether it is ready, while GameController is consulted only once it is being shown. The
 * button and the frame check both close it through HideMenu.
 */
#include "store/prompts/FacebookUpsellPopup.h"

#include "engine/log/Log.h"
#include "run/flow/GameController.h"
#include "store/prompts/FacebookLoginManager.h"

namespace game {

DESCRIBE(FacebookUpsellPopup, UIScreen) {
    METHOD(Login);
}

bool FacebookUpsellPopup::ReadyToDisplayMessage() {
    return !FacebookLoginManager::HasFacebookAccount();
}

// A player with an account gets a warning but no early return: the message data is emptied in both
// cases.
void FacebookUpsellPopup::OnTestMessage(std::any& messageData) {
    if (FacebookLoginManager::HasFacebookAccount()) {
        engine::Log::Warning("FacebookUpsell won't show as they already have a facebook account associated");
    }
    messageData.reset();
}

void FacebookUpsellPopup::ShowMenu() {
    UISingletonScreen::ShowMenu();
    GameController* controller = GameController::Instance().Get();
    // This check only logs. The base class has shown the screen by now, and it stays up.
    if (controller && controller->hasFBLoggedInEver()) {
        engine::Log::Error("[FacebookUpsell] Showing upsell popup but the player has already logged in before!");
    }
}

void FacebookUpsellPopup::OnFrame() {
    if (!IsScreenActive()) return;
    const GameController* controller = GameController::Instance().Get();
    if (controller && controller->state() == GameController::State::Endless) HideMenu();
}

void FacebookUpsellPopup::Login() {
    if (IsScreenActive()) HideMenu();
}

}  // namespace game
