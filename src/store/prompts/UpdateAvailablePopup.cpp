/*
 * Fetches the popup's five texts by name and puts them into its labels. MessageSetup blanks the
 * labels and sends the request, and the reply arrives later in OnTexts, which raises gotText, the
 * flag that ReadyToDisplayMessage returns. A failed request only logs a warning and leaves the
 * flag as it was. The update button has no address of its own and goes through RateMeScreen.
 */
#include "store/prompts/UpdateAvailablePopup.h"

#include "backend/account/AccountMessages.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/wispcat/Wispcat.h"
#include "engine/widgets/Label.h"
#include "store/prompts/RateMeScreen.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

using TamNetClient::Localisation::Core::GetLocalisedStrings;
using TamNetClient::Localisation::Core::GetLocalisedStringsResponse;

DESCRIBE(UpdateAvailablePopup, UIScreen) {
    FIELD(title);
    FIELD(content1);
    FIELD(content2);
    FIELD(content3);
    FIELD(content4);
    METHOD(OnUpdateClicked);
}

void UpdateAvailablePopup::MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) {
    for (const engine::Ref<engine::Label>* label : {&title, &content1, &content2, &content3, &content4}) {
        if (engine::Label* widget = label->Get()) widget->SetText("");
    }
    auto request = std::make_shared<GetLocalisedStrings>();
    request->StringNames.emplace();
    for (std::string_view name : kTextNames) request->StringNames->emplace_back(std::string(name));
    if (LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
        request->LanguageCode = localisation->GetLocalisationAs2CharCode();
    }
    // The reply may come after the popup is gone, so both handlers hold a Ref and look the popup
    // up again instead of keeping a bare pointer.
    const engine::Ref<UpdateAvailablePopup> self(this);
    request->OnComplete<GetLocalisedStringsResponse>(
        [self](const std::shared_ptr<GetLocalisedStringsResponse>& reply) {
            if (UpdateAvailablePopup* popup = self.Get()) popup->OnTexts(reply);
        },
        [self](const std::shared_ptr<TamNetClient::TamNetError>& error) {
            if (self.Get()) Wispcat::LogWarning("[UpdateAvailable] " + error->message.value_or(""));
        });
    // Without a backend there is no reply: the popup stays not ready.
    if (const std::shared_ptr<AuthenticatedTamNetter> sender = Network::NetworkInitialiser::GameTamNetter()) {
        sender->Send(request, BasicTamNetter::Options{.networkErrorAsTamNetError = true});
    }
}

void UpdateAvailablePopup::OnTexts(const std::shared_ptr<GetLocalisedStringsResponse>& reply) {
    if (!reply) {
        Wispcat::LogWarning("[UpdateAvailable] The texts came back in a reply of another kind.");
        return;
    }
    // Any reply of the right kind counts, even one without names or values; the labels are then
    // blank.
    gotText = true;
    const std::vector<TamNetClient::WireString> noNames;
    const auto& names = reply->StringNames ? *reply->StringNames : noNames;
    const auto& values = reply->Values ? *reply->Values : noNames;
    // The order must match kTextNames, because the loop pairs them by index: entry 2 is content2
    // with UpdateAvailable_2. A new name needs a label here too, since the loop's bound comes from
    // kTextNames.
    const engine::Ref<engine::Label>* labels[] = {&title, &content1, &content2, &content3, &content4};
    for (size_t i = 0; i < std::size(kTextNames); ++i) {
        std::string text;
        // The match is by name, so the order of the reply does not matter, and the first match
        // wins. If the names are UpdateAvailable_1, UpdateAvailable_Title and the only value is
        // "A", content1 shows "A" and title stays blank.
        for (size_t at = 0; at < names.size(); ++at) {
            const auto& name = names[at];
            if (name && *name == kTextNames[i]) {
                // A reply whose values are fewer than its names leaves the rest empty.
                if (at < values.size()) text = values[at].value_or("");
                break;
            }
        }
        if (engine::Label* widget = labels[i]->Get()) widget->SetText(text);
    }
}

void UpdateAvailablePopup::OnUpdateClicked() {
    // The address lives in RateMeScreen, so without an instance of that screen the button does
    // nothing.
    if (RateMeScreen* rate = RateMeScreen::Instance().Get()) rate->OpenAppStoreURL();
}

}  // namespace game
