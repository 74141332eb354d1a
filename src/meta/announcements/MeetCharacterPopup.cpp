/*
 * Counts main menu visits on which an available character is not the chosen one, and shows the
 * popup once that count passes the threshold. CreateMessage counts the visit before it queues the
 * popup, so ReadyToDisplayMessage already sees the current visit. The count is written through
 * User and read through SaveStore under the same key. Showing the popup sets it back to zero and
 * schedules the character's setup, which HideMenu cancels again.
 */
#include "meta/announcements/MeetCharacterPopup.h"

#include <fmt/format.h>

#include "core/invoke/ExtensionMethods.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/text/TextCase.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/MessageManager.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

DESCRIBE_NAMED(MeetCharacterPopup::CharacterData, void, "MeetCharacterPopup.CharacterData") {
    FIELD(characterId);
    FIELD(thumbnail);
    FIELD(titleText);
    FIELD(bodyText);
    FIELD(displayData);
    FIELD(outfit);
}

// The character data is described as `m_CharacterData`, a name that in the class itself belongs to
// the accessor and not to the field.
DESCRIBE(MeetCharacterPopup, UIScreen) {
    FIELD(m_TitleLabel);
    FIELD(m_BodyLabel);
    FIELD(m_HeadIcon);
    FIELD(m_TestCharacterPosition);
    FIELD_AS(m_Character, "m_CharacterData");
    METHOD(SetupCharacterForPopup);
    METHOD(OnGoButton);
    METHOD(DebugShowMenu);
    METHOD(DebugResetTriggerCount);
}

void MeetCharacterPopup::DebugLog(std::string_view message) {
    engine::Log::Info("[MeetCharacter]{}", message);
}

std::string MeetCharacterPopup::CharacterName() const {
    return engine::EnumToString(m_Character.characterId);
}

// With no User the write is dropped and the stored count stays as it was.
void MeetCharacterPopup::SetCount(int32_t count) {
    if (User* user = User::Instance().Get()) user->SetSetting(TRIGGER_COUNT, count);
}

bool MeetCharacterPopup::IsCharacterAvailable() const {
    const CharacterManager* characters = CharacterManager::Instance().Get();
    const auto id = static_cast<int32_t>(m_Character.characterId);
    return characters && characters->IsCharacterEnabled(id) && CharacterManager::IsCharacterUnlocked(id);
}

// Case is ignored in the comparison. A missing manager answers false, but both callers test
// IsCharacterAvailable first, which already fails without one.
bool MeetCharacterPopup::IsCharacterSelected() const {
    const CharacterManager* characters = CharacterManager::Instance().Get();
    if (!characters) return false;
    return engine::TextCase::ToLower(CharacterName()) == engine::TextCase::ToLower(characters->CharacterName());
}

void MeetCharacterPopup::CreateMessage() {
    MessageManager* messages = MessageManager::Instance().Get();
    if (!messages) return;
    OnMainMenuVisit();
    messages->CreateMessage(kMessageType);
}

// Choosing the character starts the count over: after seven visits without it, one visit with it
// writes 0 and the next without it writes 1. An unavailable character leaves the count untouched.
void MeetCharacterPopup::OnMainMenuVisit() {
    if (!IsCharacterAvailable()) return;
    if (IsCharacterSelected()) {
        SetCount(0);
        return;
    }
    int32_t count = 0;
    SaveStore::Get(TRIGGER_COUNT, count);
    SetCount(count + 1);
}

bool MeetCharacterPopup::ReadyToDisplayMessage() {
    DebugLog("Processing conditions.");
    if (!IsCharacterAvailable()) {
        DebugLog(fmt::format("Character:{} not unlocked/enabled", CharacterName()));
        return false;
    }
    // A forced showing skips the selection and the count, but not the availability test above.
    if (m_ForceShow) return true;
    if (IsCharacterSelected()) {
        SetCount(0);
        return false;
    }
    int32_t count = 0;
    SaveStore::Get(TRIGGER_COUNT, count);
    DebugLog(fmt::format("Visit count: {}", count));
    // The comparison is strict: a count of 9 still waits and 10 shows the popup.
    return count > TRIGGER_THRESHOLD;
}

// The flag stays set until ShowMenu clears it, so a test request survives checks that fail because
// the character is unavailable.
void MeetCharacterPopup::OnTestMessage(std::any& messageData) {
    messageData.reset();
    m_ForceShow = true;
}

void MeetCharacterPopup::ShowMenu() {
    UISingletonScreen::ShowMenu();
    // The string must stay the same as the one HideMenu cancels, or a closed popup would still get
    // its character.
    ExtensionMethods::InvokeBK(*this, "SetupCharacterForPopup", kCharacterDelay);
    if (engine::TextureWidget* head = m_HeadIcon.Get()) head->SetImage(m_Character.thumbnail);
    SetCount(0);
    if (const LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
        const std::string name = CharacterName();
        if (engine::Label* title = m_TitleLabel.Get()) {
            title->SetText(localisation->FormatLocalisation(m_Character.titleText, name));
        }
        if (engine::Label* body = m_BodyLabel.Get()) {
            body->SetText(localisation->FormatLocalisation(m_Character.bodyText, name));
        }
    }
    // Cleared here so that one test request forces one showing only.
    m_ForceShow = false;
}

void MeetCharacterPopup::SetupCharacterForPopup() {
    // The cast turns a negative id into a huge index, so the single bound check below rejects it
    // as well. An id outside the table gives an empty asset, and the gear name then starts with
    // "Character_".
    const auto id = static_cast<size_t>(m_Character.characterId);
    const auto& assets = CharacterManager::CharacterAssetNames();
    const std::string_view asset = id < assets.size() ? assets[id] : std::string_view();
    const std::string gear = fmt::format("{}Character_{}", asset, m_Character.outfit);
    m_CharacterHandler.SetupCharacterForPopup(m_Character.displayData, static_cast<int32_t>(m_Character.characterId),
                                              gear, {}, {});
}

void MeetCharacterPopup::HideMenu() {
    // Cancelling comes first: a popup closed within the half second of delay must not have its
    // character dressed after the reset.
    ExtensionMethods::CancelInvokeBK(*this, "SetupCharacterForPopup");
    m_CharacterHandler.ResetCharacter();
    UISingletonScreen::HideMenu();
}

// Without a main menu the button only closes the popup.
void MeetCharacterPopup::OnGoButton() {
    HideMenu();
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) {
        menu->Character_Force(static_cast<int32_t>(m_Character.characterId));
    }
}

void MeetCharacterPopup::OnFrame() {
    if (m_ScreenActive && m_TestCharacterPosition) m_CharacterHandler.UpdateCharacterPosition();
}

void MeetCharacterPopup::DebugResetTriggerCount() {
    SetCount(0);
}

}  // namespace game
