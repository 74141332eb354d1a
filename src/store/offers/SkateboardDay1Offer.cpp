/*
 * Gives boards in exchange for a watched video. ShowMenu settles the size of the reward,
 * WatchVideo starts the advert with a callback, and VideoReward takes the result and is the one
 * place that grants. The count in skateboardReward is shared by the label and the grant, so the
 * player receives the number that was shown.
 */
#include "store/offers/SkateboardDay1Offer.h"

#include <fmt/format.h>

#include "backend/configuration/RR2GlobalConfig.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/widgets/Label.h"
#include "store/adverts/VrokAdverts.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(SkateboardDay1Offer, UIScreen) {
    FIELD(quantity);
    FIELD(skateboardReward);
    METHOD(WatchVideo);
    METHOD(HideMenu);
}

bool SkateboardDay1Offer::ReadyToDisplayMessage() {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    // Without an advert manager the offer is not ready, the same as when its sector is empty.
    return adverts && adverts->IsAdSectorAvailable(VrokAdverts::AdSector::SKATEBOARD_OFFER);
}

void SkateboardDay1Offer::ShowMenu() {
    UIScreen::ShowMenu();
    Wispcat::Log("Day 1 Offer shown");
    if (const RR2GlobalConfig* config = RR2GlobalConfig::Instance().Get()) {
        // A configured quantity replaces the current count; without one the count stays. With the
        // default of 5 the label reads x5, while a configured 3 makes it x3 and VideoReward then
        // grants 3.
        skateboardReward = config->Day1SkateboardQuantity().value_or(skateboardReward);
    }
    if (engine::Label* label = quantity.Get()) label->SetText(fmt::format("x{}", skateboardReward));
    MetricsManager::LogEvent("Misc", "Day1Incentive Shown");
}

void SkateboardDay1Offer::WatchVideo() {
    engine::Log::Info("Day 1 Offer watch video pressed");
    // The boards are the reward of the offer's own video; without one the player hears that there is none.
    const engine::Ref<SkateboardDay1Offer> self(this);
    // The result can arrive after this call has returned, so the callback holds a Ref and tests it
    // instead of relying on a bare this.
    const auto reward = [self](Brackwell::Adverts::AdvertDisplayResult result) {
        if (SkateboardDay1Offer* offer = self.Get()) offer->VideoReward(result);
    };
    if (VrokAdverts* adverts = VrokAdverts::Instance().Get()) {
        adverts->DisplayAdvert(VrokAdverts::AdSector::SKATEBOARD_OFFER, reward);
    } else {
        // A missing manager is reported as a failed advert, so the player gets the same message by
        // the same path.
        reward(Brackwell::Adverts::AdvertDisplayResult::Failed);
    }
}

void SkateboardDay1Offer::VideoReward(Brackwell::Adverts::AdvertDisplayResult result) {
    using Brackwell::Adverts::AdvertDisplayResult;
    Message* message = Message::Instance().Get();
    if (result != AdvertDisplayResult::Complete) {
        if (message)
            message->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"), LocalisationManager::Text("NoAd"),
                                          {});
        return;
    }
    engine::Log::Info("Day 1 Offer video complete");
    User* user = User::Instance().Get();
    if (user) user->AddToBalance("Boost_Skateboard", skateboardReward);
    if (message) {
        const LocalisationManager* texts = LocalisationManager::Instance().Get();
        // The count is used twice: here to pick the plural form of the noun, then as the number in
        // the prize sentence.
        const std::string boards = texts ? texts->GetLocalisationPlural("MysteryBox_Board", skateboardReward) : "";
        message->DisplaySimpleMessage(
            LocalisationManager::Text("Missions_Reward"),
            texts ? texts->FormatLocalisation("MysteryBox_Prize", skateboardReward, boards) : std::string(), {});
    }
    if (user) user->SetSetting(kValidKey, false);
    // Comes after the grant, so the refresh can pick up the new balance.
    if (UI* ui = UiInstance()) ui->UpdateValues();
    HideMenu();
    MetricsManager::LogEvent("Misc", "Day1Incentive Claimed");
}

}  // namespace game
