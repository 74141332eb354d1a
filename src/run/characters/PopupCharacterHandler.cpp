/*
 * Borrows the shared character model through CharacterManager and its player helpers.
 * SetupCharacterForPopup loads the look, places the model and starts the board animation;
 * UpdateCharacterPosition repeats just the placement; ResetCharacter undoes the loan. The display
 * data is the only state kept between these calls.
 */
#include "run/characters/PopupCharacterHandler.h"

#include "run/characters/CharacterManagerPlayer.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

namespace {
/// The board is already under the feet one second into "SkateboardIn".
constexpr float kBoardUnderFeetTime = 1;  // seconds
}  // namespace

void PopupCharacterHandler::SetupCharacterForPopup(const std::optional<CharacterManager::WindowDisplayData>& display,
                                                   int32_t avatar, std::string_view gear, std::string_view headgear,
                                                   std::string_view skateboard) {
    // An absent display keeps the data from before, and a given one stays in force for later
    // UpdateCharacterPosition calls.
    if (display) displayData = display;
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (!characters) return;
    characters->LoadCharacter(avatar, gear, headgear, skateboard);
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->SetAnimationVariationEnabled(false);
    UpdateCharacterPosition();
    CharacterManagerPlayer::PlayAnimationInstant(*characters, "SkateboardIn");
    // The clip is started first and then moved to 1 s, so the popup opens with the character
    // already on the board.
    CharacterManagerPlayer::SetAnimationTime(*characters, "SkateboardIn", kBoardUnderFeetTime);
    CharacterManagerPlayer::PlayAnimationQueued(*characters, "BoardCycle");
    // UpdateCharacterPosition returns before its own shadow reset when there is no display data;
    // this call covers that case.
    characters->ResetShadow();
}

void PopupCharacterHandler::UpdateCharacterPosition() {
    if (!displayData) return;
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (!characters) return;
    characters->DisplayCharacterWindow(*displayData);
    characters->ResetShadow();
}

void PopupCharacterHandler::ResetCharacter() {
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (!characters) return;
    CharacterManagerPlayer::PlayAnimationInstant(*characters, "FrontEnd");
    characters->StopDisplayCharacterWindow();
    characters->ResetCharacter();
    characters->RefreshSkateboard();
    if (UI* ui = UI::Instance().Get()) ui->FrontendCharacterUpdate();
}

}  // namespace game
