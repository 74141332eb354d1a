#include "core/username/UsernameEntryPage.h"

#include "core/identity/AnonymousIdentifierManager.h"
#include "core/save/User.h"
#include "core/username/NaughtyListHelper.h"
#include "engine/text/CharClass.h"
#include "engine/text/Utf8.h"
#include "run/flow/GameController.h"

namespace game {

DESCRIBE(UsernameEntryPage, engine::Component) {
    METHOD(EnterPressed);
    METHOD(Deselected);
}

namespace {
bool IsInMainMenuOrNull() {
    const GameController* controller = GameController::Instance().Get();
    if (!controller) return true;
    return controller->state() == GameController::State::MainMenu || controller->state() == GameController::State::Null;
}
}  // namespace

std::optional<std::string> UsernameEntryPage::Username() {
    User* user = User::Instance().Get();
    std::string name;
    if (!user || !user->GetSetting(USER_NAME_KEY, name)) return std::nullopt;
    return name;
}

bool UsernameEntryPage::HasRenamedBefore() {
    bool renamed = false;
    if (User* user = User::Instance().Get()) user->GetSetting(FREE_RENAME_KEY, renamed);
    return renamed;
}

void UsernameEntryPage::HasRenamedBefore(bool value) {
    User::Instance()->SetSetting(FREE_RENAME_KEY, value);
}

void UsernameEntryPage::ShowMenu(Callback callback) {
    // TODO(ui): show the screen, install `_OnValidate` as the input's filter, and title it with the localised
    // Enter_Prefix formatted with the localised Username.
    m_Callback = std::move(callback);
    m_NameText.clear();
    m_InputText.clear();
    m_CaretPosition = 0;
}

void UsernameEntryPage::EnterPressed() {
    const std::string name = m_NameText;
    const std::optional<std::string> banned = NaughtyListHelper::Instance()->CheckForNaughtyWords(name);
    engine::Log::Info("Naughty check result: {}", banned.value_or(""));
    if (banned && !banned->empty()) {
        engine::Log::Info("Bad words are bad.");
        ShowMessage("BannedWordTittle", "BannedWordMessage", nullptr);
        return;
    }
    m_SentName = name;
    // TODO(backend): send ConnectNonSocial{UserId = AnonymousIdentifierManager::AnonymousIdentifier(),
    // Username = name} through GameController::Instance()'s request sender, completing with _OnRenameReply.
    engine::Log::Info("Sending rename request");
}

void UsernameEntryPage::_OnRenameReply(const RenameReply& reply) {
    engine::Log::Info("Request returned.");
    if (reply.success) {
        User::Instance()->SetSetting(USER_NAME_KEY, m_SentName);
        if (m_Callback) m_Callback(true);
        Hide();
        return;
    }
    engine::Log::Info("[Tamnet]Error associating username with account{}", reply.errorMessage);
    if (reply.userNameAlreadyExists) {
        ShowMessage("Error_Title", "UsernameAlreadyTaken", nullptr);
        return;
    }
    if (!IsInMainMenuOrNull()) return;
    // The reply may come after the page has gone: the button holds the page weakly.
    engine::Ref<UsernameEntryPage> self(this);
    ShowMessage("Error_Title", "Error_Connectivity", [self] {
        UsernameEntryPage* page = self.Get();
        if (!page) return;
        if (page->m_Callback) page->m_Callback(false);
        page->Hide();
    });
}

void UsernameEntryPage::Deselected() {
    m_CaretPosition = static_cast<int>(engine::Utf8::Length(m_InputText)) - 1;
    engine::Log::Info("Deselected, setting carret location {}", m_CaretPosition);
}

char32_t UsernameEntryPage::_OnValidate(std::string_view text, int charIndex, char32_t addedChar) {
    const bool accepted = engine::CharClass::IsWordCharacter(addedChar) || engine::CharClass::IsWhiteSpace(addedChar);
    return accepted ? addedChar : U'\0';
}

void UsernameEntryPage::Hide() {
    // TODO(ui): hide the screen through the screen base.
}

void UsernameEntryPage::ShowMessage(std::string_view titleKey, std::string_view textKey,
                                    std::function<void()> onButton) {
    // TODO(ui): Message::DisplaySimpleMessage with the localised title and text; until then the message is logged
    // and its button pressed at once, so no caller waits for it.
    engine::Log::Info("[UsernameEntry] {}: {}", titleKey, textKey);
    if (onButton) onButton();
}

}  // namespace game
