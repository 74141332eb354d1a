#include "core/username/UsernameEntryPage.h"

#include "backend/account/AccountMessages.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/identity/AnonymousIdentifierManager.h"
#include "core/save/User.h"
#include "core/username/NaughtyListHelper.h"
#include "engine/text/CharClass.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextInput.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"

namespace game {

using TamNetClient::NonSocialNetwork::SignIn::ConnectNonSocial;
using TamNetClient::NonSocialNetwork::SignIn::UserNameAlreadyExists;

DESCRIBE(UsernameEntryPage, UIScreen) {
    FIELD(m_TitleLabel);
    FIELD(m_NameLabel);
    FIELD(m_InputText);
    FIELD(m_ConfirmSound);
    FIELD(m_GemSound);
    FIELD(m_ConfirmButtonSound);
    METHOD(EnterPressed);
    METHOD(Deselected);
}

namespace {
bool IsInMainMenuOrNull() {
    const GameController* controller = GameController::Instance().Get();
    if (!controller) return true;
    return controller->state() == GameController::State::MainMenu || controller->state() == GameController::State::Null;
}

std::shared_ptr<AuthenticatedTamNetter> RequestSender() {
    if (const GameController* controller = GameController::Instance().Get(); controller && controller->tamNetter) {
        return controller->tamNetter;
    }
    return Network::NetworkInitialiser::GameTamNetter();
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
    UISingletonScreen::ShowMenu();
    m_Callback = std::move(callback);
    if (engine::Label* name = m_NameLabel.Get()) name->SetText("");
    if (engine::TextInput* input = m_InputText.Get()) {
        input->SetValue("");
        input->SetCharacterFilter(&UsernameEntryPage::_OnValidate);
    }
    if (engine::Label* title = m_TitleLabel.Get()) {
        const LocalisationManager* texts = LocalisationManager::Instance().Get();
        title->SetText(texts ? texts->FormatLocalisation("Enter_Prefix", texts->GetLocalisation("Username"))
                             : LocalisationManager::Text("Enter_Prefix"));
    }
}

void UsernameEntryPage::SetConfirmSoundType(SoundType type) {
    if (engine::ButtonSound* sound = m_ConfirmButtonSound.Get()) {
        sound->SetSound(type == SoundType::Gem ? m_GemSound : m_ConfirmSound);
    }
}

std::string UsernameEntryPage::TypedName() const {
    if (const engine::TextInput* input = m_InputText.Get()) return input->GetValue();
    const engine::Label* name = m_NameLabel.Get();
    return name ? name->GetText() : std::string();
}

void UsernameEntryPage::EnterPressed() {
    const std::string name = TypedName();
    const std::optional<std::string> banned = NaughtyListHelper::Instance()->CheckForNaughtyWords(name);
    engine::Log::Info("Naughty check result: {}", banned.value_or(""));
    if (banned && !banned->empty()) {
        engine::Log::Info("Bad words are bad.");
        ShowMessage("BannedWordTittle", "BannedWordMessage", nullptr);
        return;
    }
    auto request = std::make_shared<ConnectNonSocial>(AnonymousIdentifierManager::AnonymousIdentifier(), name);
    // The reply may come after the page has gone.
    const engine::Ref<UsernameEntryPage> self(this);
    // Any answer but an error takes the name: the reply carries nothing of its own.
    request->OnComplete<TamNetClient::TamNetResponse>(
        [self, name](const std::shared_ptr<TamNetClient::TamNetResponse>&) {
            if (UsernameEntryPage* page = self.Get()) page->OnRenamed(name);
        },
        [self](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            if (UsernameEntryPage* page = self.Get()) page->OnRenameFailed(*error);
        });
    const std::shared_ptr<AuthenticatedTamNetter> sender = RequestSender();
    engine::Log::Info("Sending rename request");
    if (!sender) {
        // No backend: answer as a failed exchange does.
        request->tamnetError = std::make_shared<TamNetClient::TamnetNetworkAccessError>();
        request->tamnetRequestCompleteCallback(request);
        return;
    }
    sender->Send(request, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
}

void UsernameEntryPage::OnRenamed(const std::string& name) {
    engine::Log::Info("Request returned.");
    User::Instance()->SetSetting(USER_NAME_KEY, name);
    if (m_Callback) m_Callback(true);
    HideMenu();
}

void UsernameEntryPage::OnRenameFailed(const TamNetClient::TamNetError& error) {
    engine::Log::Info("Request returned.");
    engine::Log::Info("[Tamnet]Error associating username with account{}", error.message.value_or(""));
    if (dynamic_cast<const UserNameAlreadyExists*>(&error)) {
        ShowMessage("Error_Title", "UsernameAlreadyTaken", nullptr);
        return;
    }
    if (!IsInMainMenuOrNull()) return;
    const engine::Ref<UsernameEntryPage> self(this);
    ShowMessage("Error_Title", "Error_Connectivity", [self] {
        UsernameEntryPage* page = self.Get();
        if (!page) return;
        if (page->m_Callback) page->m_Callback(false);
        page->HideMenu();
    });
}

void UsernameEntryPage::Deselected() {
    engine::TextInput* input = m_InputText.Get();
    if (!input) return;
    const int position = static_cast<int>(engine::Utf8::Length(input->GetValue())) - 1;
    engine::Log::Info("Deselected, setting carret location {}", position);
    input->SetCursor(position);
}

char32_t UsernameEntryPage::_OnValidate(std::string_view text, int charIndex, char32_t addedChar) {
    const bool accepted = engine::CharClass::IsWordCharacter(addedChar) || engine::CharClass::IsWhiteSpace(addedChar);
    return accepted ? addedChar : U'\0';
}

void UsernameEntryPage::ShowMessage(std::string_view titleKey, std::string_view textKey,
                                    std::function<void()> onButton) {
    Message* box = Message::Instance().Get();
    if (!box) {
        // Without the message box nobody could press its button: press it now, so that no caller waits.
        if (onButton) onButton();
        return;
    }
    box->DisplaySimpleMessage(LocalisationManager::Text(titleKey), LocalisationManager::Text(textKey),
                              onButton ? Message::Action(std::move(onButton)) : Message::Action());
}

}  // namespace game
