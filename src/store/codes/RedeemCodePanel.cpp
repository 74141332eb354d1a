/*
 * Takes a code typed by the player, has the server verify it and hands out its rewards. Characters
 * pass a filter, a full-length code enables the button, and OnSubmit looks at the player's list of
 * redeemed codes before it sends anything. The answer arrives in OnRedeemed or OnRedeemFailed,
 * which both take down the wait panel first. Cancelling clears p_Active but does not withdraw the
 * request: a later success still pays out, while the messages that depend on p_Active stay away.
 */
#include "store/codes/RedeemCodePanel.h"

#include <algorithm>
#include <cctype>

#include "backend/session/NetworkInitialiser.h"
#include "backend/store/FlashSaleMessages.h"
#include "backend/store/StoreMessages.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/save/User.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextInput.h"
#include "store/core/StoreManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

using namespace TamNetClient::Store::RewardCode;

DESCRIBE(RedeemCodePanel, UIScreen) {
    FIELD(p_Input);
    FIELD(p_Label);
    FIELD(p_Button);
    METHOD(OnInput);
    METHOD(OnSubmit);
}

namespace {

// "A,B" gives two parts; an empty text gives one empty part rather than none.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

/// Whether the player's stored list of redeemed codes holds `code`.
bool WasRedeemed(const User& user, const std::string& code) {
    std::string redeemed;
    if (!user.GetSetting(RedeemCodePanel::kRedeemedKey, redeemed)) return false;
    const std::vector<std::string> codes = Split(redeemed);
    return std::ranges::find(codes, code) != codes.end();
}

}  // namespace

void RedeemCodePanel::OnStarted() {
    if (engine::TextInput* input = p_Input.Get()) {
        const engine::Ref<RedeemCodePanel> self(this);
        // The widget keeps this filter, so it reaches the panel through a checked Ref; with the
        // panel gone it returns 0, the same answer as for a refused character.
        input->SetCharacterFilter([self](std::string_view value, int position, char32_t character) -> char32_t {
            const RedeemCodePanel* panel = self.Get();
            return panel ? panel->p_OnValidate(value, position, character) : 0;
        });
    }
}

void RedeemCodePanel::ShowMenu() {
    if (engine::TextInput* input = p_Input.Get()) input->SetValue("");
    if (engine::Label* label = p_Label.Get()) label->SetText("");
    // The emptied input is too short to submit, so the button stays disabled until OnInput sees a
    // full code.
    if (engine::Button* button = p_Button.Get()) button->SetButtonEnabled(false);
    UIScreen::ShowMenu();
}

char32_t RedeemCodePanel::p_OnValidate(std::string_view text, int charIndex, char32_t addedChar) const {
    // `text` is the value before the new character, so a full code takes no more. This filter lets
    // in ASCII alone, which makes size() a count of characters and keeps the argument of toupper
    // within its valid range.
    if (text.size() > kCodeLength - 1) return 0;
    const bool letterOrDigit = (addedChar >= 'a' && addedChar <= 'z') || (addedChar >= 'A' && addedChar <= 'Z') ||
                               (addedChar >= '0' && addedChar <= '9');
    if (!letterOrDigit) return 0;
    return static_cast<char32_t>(std::toupper(static_cast<int>(addedChar)));
}

void RedeemCodePanel::OnInput() {
    const engine::TextInput* input = p_Input.Get();
    if (!input) return;
    std::string shown = input->GetValue();
    // Dashes go in after every four characters, for display only: "ABCDEFGHI" becomes "ABCD-EFGHI"
    // at index 4 and "ABCD-EFGH-I" at index 9. The step of 5 accounts for the dash just inserted.
    // The input keeps the plain text, whose length decides the button.
    for (size_t index = 4; index < shown.size(); index += 5) {
        if (shown[index] != '-') shown.insert(index, "-");
    }
    if (engine::Label* label = p_Label.Get()) label->SetText(shown);
    if (engine::Button* button = p_Button.Get()) button->SetButtonEnabled(input->GetValue().size() == kCodeLength);
}

void RedeemCodePanel::Say(std::string_view text) const {
    if (Message* message = Message::Instance().Get()) {
        message->DisplaySimpleMessage(LocalisationManager::Text("RedeemCode"), LocalisationManager::Text(text), {});
    }
}

void RedeemCodePanel::OnSubmit() {
    const engine::TextInput* input = p_Input.Get();
    const std::string code = input ? input->GetValue() : std::string();
    if (code.size() != kCodeLength) {
        engine::Log::Error("[Redeem Code] Allowed submission click on invalid code.");
        return;
    }
    engine::Log::Info("[Redeem Code] Sending redeem code for verification.");
    // A code already on the player's list is answered here, with no wait panel and no request.
    if (const User* user = User::Instance().Get(); user && WasRedeemed(*user, code)) {
        Say("RedeemCode_AlreadyRedeemed");
        return;
    }
    // Set before the request goes out, since the path without a sender runs the callback inside
    // this method, and OnRedeemFailed says nothing while p_Active is false.
    p_Active = true;
    if (UI* ui = UI::Instance().Get()) {
        ui->DisplayWaitPanelWithCancelButton(true);
        ui->AddWaitBackButtonPressed(this, &RedeemCodePanel::p_WaitBackPressed);
    }
    auto request = std::make_shared<RedeemRewardCode>();
    request->RewardCode = code;
    const engine::Ref<RedeemCodePanel> self(this);
    request->OnComplete<RedeemRewardCodeResponse>(
        [self, code](const std::shared_ptr<RedeemRewardCodeResponse>& reply) {
            if (RedeemCodePanel* panel = self.Get()) panel->OnRedeemed(reply, code);
        },
        [self](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            if (RedeemCodePanel* panel = self.Get()) panel->OnRedeemFailed(*error);
        });
    // The game controller keeps this same sender (taken from the network at start-up); asking the network
    // works before a game controller exists.
    const std::shared_ptr<AuthenticatedTamNetter> tamNetter = Network::NetworkInitialiser::GameTamNetter();
    if (!tamNetter) {
        // No backend: answer as a failed exchange does.
        request->tamnetError = std::make_shared<TamNetClient::TamnetNetworkAccessError>();
        request->tamnetRequestCompleteCallback(request);
        return;
    }
    tamNetter->Send(request, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
}

void RedeemCodePanel::p_WaitBackPressed() {
    if (UI* ui = UI::Instance().Get()) {
        ui->RemoveWaitBackButtonPressed(this, &RedeemCodePanel::p_WaitBackPressed);
        // The wait panel's cancel leaves hiding it to its listener.
        ui->DisplayWaitPanelWithCancelButton(false);
    }
    // From here on a failure is not shown, and a success grants its rewards without the closing
    // message.
    p_Active = false;
}

void RedeemCodePanel::EndWait() {
    if (UI* ui = UI::Instance().Get()) {
        ui->DisplayWaitPanelWithCancelButton(false);
        ui->RemoveWaitBackButtonPressed(this, &RedeemCodePanel::p_WaitBackPressed);
    }
}

void RedeemCodePanel::OnRedeemFailed(const TamNetClient::TamNetError& error) {
    // Runs ahead of the p_Active test, so the wait panel and its listener go even when nothing is
    // to be said.
    EndWait();
    if (!p_Active) return;
    if (dynamic_cast<const NoSuchRewardCode*>(&error)) {
        Say("RedeemCode_DoesNotExist");
    } else if (dynamic_cast<const TamNetClient::TamnetNetworkAccessError*>(&error)) {
        if (Message* message = Message::Instance().Get()) message->DisplayConnectionRequired();
    } else if (dynamic_cast<const TamNetClient::DownForMaintenanceError*>(&error)) {
        Say("RedeemCode_CannotProcess");
    } else {
        Say("RedeemCode_Error");
        engine::Log::Error("[Redeem Code] Encountered an unexpected TamNetError: {}", error.message.value_or(""));
    }
}

void RedeemCodePanel::OnRedeemed(const std::shared_ptr<RedeemRewardCodeResponse>& reply, const std::string& code) {
    EndWait();
    if (!reply) {
        if (p_Active) Say("RedeemCode_Error");
        return;
    }
    User* user = User::Instance().Get();
    // A code sent again after a cancelled wait can be answered twice: its rewards are granted once. The first reply
    // told the player so; the second leaves that word, and the page the player may have opened since, as they are.
    if (user && WasRedeemed(*user, code)) {
        engine::Log::Warning("[Redeem Code] The code was granted already: its second reply grants nothing.");
        return;
    }
    HideMenu();
    if (engine::TextInput* input = p_Input.Get()) input->SetValue("");
    if (user) {
        std::string redeemed;
        // The code joins the list before any reward is processed, so a second reply finds it
        // there. A comma can serve as separator because the filter lets in letters and digits
        // only: "A,B" and a new "C" give "A,B,C", and a first code is stored without a leading
        // comma.
        const bool stored = user->GetSetting(kRedeemedKey, redeemed);
        user->SetSetting(kRedeemedKey, stored ? redeemed + "," + code : code);
    }
    if (StoreManager* store = StoreManager::Instance().Get(); store && reply->RewardItems) {
        for (const auto& item : *reply->RewardItems) {
            if (!item) continue;
            engine::Log::Info("[Redeem Code] Awarding store item: {}", item->Name.value_or(""));
            store->ProcessItemRewards(item);
        }
    }
    // The label is set after the loop, so that boards granted there are in the number shown.
    engine::Label* boards = GetLabel("ManagedLabel MainMenuBoards");
    if (const UI* ui = UI::Instance().Get(); boards && ui) boards->SetText(fmt::format("{}", ui->m_Skateboards));
    if (p_Active) Say("RedeemCode_Accepted");
}

}  // namespace game
