/*
 * Shows how far the token hunt has come and offers its grand prize. ShowMenu computes the progress
 * and scoopComplete first, because GetProduct words the button by that flag, then loads the prize
 * onto the character and opens the window. While the screen is active, OnFrame moves the bar and
 * refreshes the time left. PurchaseProduct equips a prize that was earned or starts a purchase,
 * which ends in Instance_PurchaseComplete. HideMenu restores the character and drops the purchase
 * listener.
 */
#include "store/sales/CelebrityScoopUpsellPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/sales/OutfitPromoPopup.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/BackKey.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;
using eSkateboardPower = OutfitPowerManager::eSkateboardPower;

DESCRIBE(CelebrityScoopUpsellPopup, UIScreen) {
    FIELD(m_overallProgressBar);
    FIELD(m_overallProgressText);
    FIELD(m_timeRemain);
    FIELD(m_TitleLabel);
    FIELD(m_PowerupLabel);
    FIELD(m_BuyLabel);
    FIELD(m_OfferLabel);
    FIELD(m_price);
    FIELD(m_RemainingStar);
    FIELD(m_DisplayData);
    FIELD(m_ActivelySetCharacter);
    METHOD(PurchaseProduct);
    METHOD(HideMenu);
    METHOD(ResetShadow);
}

namespace {

constexpr std::string_view kHuntTokensKey = "HuntOverall";

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

// A power without a text gives no key, and SetBoardPowerText then hides the label.
std::optional<std::string_view> BoardPowerTextKey(eSkateboardPower power) {
    switch (power) {
        case eSkateboardPower::Magnet:
            return "SkateboardPower_Magnet";
        case eSkateboardPower::Invincibility:
            return "SkateboardPower_Invincibility";
        case eSkateboardPower::ComboMultiplier:
            return "SkateboardPower_ComboMultiplier";
        case eSkateboardPower::GrindRecharging:
            return "SkateboardPower_GrindRecharging";
        case eSkateboardPower::MorgwenTimer:
            return "SkateboardPower_MorgwenTimer";
        case eSkateboardPower::JumpHeight:
            return "SkateboardPower_JumpHeight";
        case eSkateboardPower::SpeedBoost:
            return "SkateboardPower_SpeedBoost";
        case eSkateboardPower::CoinMultiplier:
            return "SkateboardPower_CoinMultiplier";
        case eSkateboardPower::Teleport:
            return "SkateboardPower_Teleport";
        default:
            return std::nullopt;
    }
}

}  // namespace

void CelebrityScoopUpsellPopup::ShowMenu() {
    UIScreen::ShowMenu();
    engine::Log::Info("Setting up Scoop Upsell Popup");
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    const GameController* controller = GameController::Instance().Get();
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    if (texts && controller) {
        SetText(m_TitleLabel,
                texts->FormatLocalisation("WeeklyHuntTitle_City", texts->GetLocalisation(controller->CurrentCity())));
    }
    SetText(m_OfferLabel, hunt ? hunt->PrizeOfferString().value_or("") : "");
    // The back key handler holds a Ref, so a press after the popup is gone finds nothing and does
    // nothing.
    const engine::Ref<CelebrityScoopUpsellPopup> self(this);
    BackKey::Bind([self] {
        if (CelebrityScoopUpsellPopup* popup = self.Get()) popup->BackButton();
    });
    const UI* ui = UiInstance();
    const int32_t run = ui ? ui->m_Tokens : 0;
    const MetricsParams tokens{{"Tokens", fmt::format("{}", run)}};
    MetricsManager::LogEvent("GamePlay", "TokensCollectedThisRun", &tokens);

    int32_t overall = 0;
    if (User* user = User::Instance().Get()) user->GetSetting(kHuntTokensKey, overall);
    // The target is at least 1, which keeps the divisions below from dividing by zero when there
    // is no hunt or its quantity is 0.
    const int32_t target = std::max(1, hunt ? hunt->WeeklyHuntGrandPrizeTokenQuantity : 1);
    // The stored total is taken to include this run's tokens, so the run is subtracted to find
    // where the bar starts. With 120 overall, 30 from the run and a target of 200, it starts at
    // 0.45 and grows by 0.15 to 0.6.
    const float before = static_cast<float>(overall - run) / static_cast<float>(target);
    const float after = static_cast<float>(overall) / static_cast<float>(target);
    barUpdater.SetCurrentScore(std::min(before, 1.0f));
    // The increment is not capped, so the updater can pass 1: 250 overall with 100 from the run
    // and a target of 200 goes from 0.75 to 1.25. The bar itself is capped wherever its value is
    // set.
    barUpdater.IncrementScore(after - before);
    if (ClippedProgressBar* bar = m_overallProgressBar.Get()) bar->value(std::min(before, 1.0f));
    // The flag compares the full total, while the text below caps it, so 250 of 200 is shown as
    // the target reached. It must be set before GetProduct and PurchaseProduct read it.
    scoopComplete = overall >= target;
    SetText(m_overallProgressText, fmt::format("{} / {}", LocalisationManager::Number(std::min(overall, target)),
                                               LocalisationManager::Number(target)));

    engine::Log::Info("Getting Product");
    GetProduct();
    engine::Log::Info("Setting up Character");
    SetupCharacterForPopup();
    engine::Log::Info("Displaying Character");
    DisplayCharacter(true);
}

// An offer needs the hunt, the store and a reward that can be upsold. Without them the price and
// star are hidden and the button reads Okay, which fits PurchaseProduct: it tests the same
// condition and then just closes.
void CelebrityScoopUpsellPopup::GetProduct() {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    StoreManager* store = StoreManager::Instance().Get();
    PriceRewardLabel* price = m_price.Get();
    engine::SceneObject* star = m_RemainingStar.Get();
    if (hunt && store && hunt->CanUpsellReward()) {
        storeItem = store->FindItemName(hunt->CelebrityScoopRewardProductCategory().value_or(""),
                                        hunt->GetCurrentRewardProductName().value_or(""));
        if (price && storeItem) price->SetFromItem(*storeItem);
        SetText(m_BuyLabel, LocalisationManager::Text(scoopComplete ? "Unlock" : "Buy_Now_Exclaim"));
        if (price) price->GetSceneObject().SetActive(true);
        if (star) star->SetActive(true);
    } else {
        if (price) price->GetSceneObject().SetActive(false);
        if (star) star->SetActive(false);
        SetText(m_BuyLabel, LocalisationManager::Text("Okay"));
    }
    engine::Log::Info("Product acquisition complete.");
}

// Finds the prize's item for one kind of store by the ending of the store reference, and returns
// the first match. The comparison is case-sensitive, which keeps the kinds apart: a reference
// ending in "Headgear" does not end in "Gear". Rewards that are not item references are skipped,
// and an empty string means that the prize has no such item.
std::string CelebrityScoopUpsellPopup::GetItemRefID(std::string_view fromStore) {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    const StoreItemPtr product = hunt ? hunt->RewardProduct() : nullptr;
    if (!product || !product->Rewards) return "";
    for (const auto& reward : *product->Rewards) {
        const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get());
        if (reference && reference->StoreRef.value_or("").ends_with(fromStore)) return reference->ItemRef.value_or("");
    }
    return "";
}

void CelebrityScoopUpsellPopup::SetupCharacterForPopup() {
    CharacterManager* characters = CharacterManager::Instance().Get();
    const auto ferraz = static_cast<int32_t>(CharacterManager::eAvatar::Ferraz);
    const std::string gear = GetItemRefID("Gear");
    const std::string board = GetItemRefID("Skateboard");
    // A prize without gear is presented as a skateboard: the label names the board's power and the
    // character gets no outfit or headgear. With gear, the label names the clothing's power even
    // if the prize also holds a board.
    if (gear.empty()) {
        SetBoardPowerText(board);
        if (characters) characters->LoadCharacter(ferraz, "", "", board);
        return;
    }
    const std::string headgear = GetItemRefID("Headgear");
    SetClothingPowerupText(gear);
    if (characters) characters->LoadCharacter(ferraz, gear, headgear, board);
}

void CelebrityScoopUpsellPopup::DisplayCharacter(bool show) {
    CharacterManager* characters = CharacterManager::Instance().Get();
    VrokController* player = VrokController::Instance().Get();
    if (show) {
        if (characters) characters->DisplayCharacterWindow(m_DisplayData);
        if (player) player->PlayAnimationInstant("BoardCycle");
        return;
    }
    // SetupCharacterForPopup loaded the prize onto the character, so closing has to reset the
    // character and refresh the skateboard as well as stop the window.
    if (characters) {
        characters->StopDisplayCharacterWindow();
        characters->ResetCharacter();
        characters->RefreshSkateboard();
    }
    if (player) player->PlayAnimationInstant("FrontEnd");
}

void CelebrityScoopUpsellPopup::ShowPowerLabel(std::string_view key, int32_t value) {
    engine::Label* label = m_PowerupLabel.Get();
    if (!label) return;
    // The label may have been hidden by an earlier prize without a displayable power, so it is
    // switched on again. The localised text is itself a pattern, filled with the New_Outfit text
    // and the value.
    label->GetSceneObject().SetActive(true);
    label->SetText(engine::Format(LocalisationManager::Text(key), LocalisationManager::Text("New_Outfit"), value));
}

void CelebrityScoopUpsellPopup::SetBoardPowerText(std::string_view boardID) {
    const auto* power = OutfitPromoPopup::GetDisplayableSkateboardPower(boardID);
    const std::optional<std::string_view> key = power ? BoardPowerTextKey(power->m_PowerType) : std::nullopt;
    // A key exists only when a power was found, so this one test also covers the use of power
    // below.
    if (!key) {
        engine::Log::Error("Skateboard has invalid powerup, unable to display powerup label");
        if (engine::Label* label = m_PowerupLabel.Get()) label->GetSceneObject().SetActive(false);
        return;
    }
    ShowPowerLabel(*key, power->m_Value);
}

void CelebrityScoopUpsellPopup::SetClothingPowerupText(std::string_view clothingID) {
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const OutfitPowerManager::OutfitPower* power = powers ? powers->GetPower(clothingID) : nullptr;
    // Powers may be listed under the torso piece instead of the outfit: if "Suit" has no entry,
    // "Suit_Torso" is tried.
    if (!power && powers) power = powers->GetPower(fmt::format("{}_Torso", clothingID));
    const std::optional<std::string_view> key =
        power ? OutfitPromoPopup::OutfitPowerTextKey(power->m_PowerType) : std::nullopt;
    if (!key) {
        engine::Log::Error("Outfit has invalid powerup, unable to display powerup label");
        if (engine::Label* label = m_PowerupLabel.Get()) label->GetSceneObject().SetActive(false);
        return;
    }
    ShowPowerLabel(*key, power->m_Value);
}

void CelebrityScoopUpsellPopup::OnFrame() {
    if (!m_ScreenActive) return;
    // Unscaled time keeps the bar filling even while game time is slowed or stopped.
    barUpdater.Update(engine::Time::UnscaledDelta());
    if (ClippedProgressBar* bar = m_overallProgressBar.Get()) bar->value(std::min(barUpdater.GetCurrentValue(), 1.0f));
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    if (const WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get(); hunt && texts) {
        SetText(m_timeRemain, texts->FormatLocalisation("Missions_Left", hunt->GetTimeLeftAsString(-1)));
    }
    // Tested on every active frame and not just on opening, so a cutscene camera object found off
    // is switched on again while the popup is up.
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get();
        cutscenes && !cutscenes->CutsceneCameraObject()) {
        cutscenes->CutsceneCameraObject(true);
    }
    // With this option the character is placed anew each frame from m_DisplayData; otherwise the
    // placement made by ShowMenu stands.
    if (m_ActivelySetCharacter) {
        if (CharacterManager* characters = CharacterManager::Instance().Get())
            characters->DisplayCharacterPosition(m_DisplayData);
    }
}

void CelebrityScoopUpsellPopup::HideMenu() {
    DisplayCharacter(false);
    UIScreen::HideMenu();
    // Closing in the middle of a purchase must also end the subscription, or a later purchase
    // event would still reach this popup. It is removed even when no purchase was started.
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &CelebrityScoopUpsellPopup::Instance_PurchaseComplete);
    }
}

// One button serves three cases: close when there is nothing to offer, buy while tokens are short,
// and equip at once when the target was reached. The reward is looked up afresh on each call.
void CelebrityScoopUpsellPopup::PurchaseProduct() {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    StoreManager* store = StoreManager::Instance().Get();
    if (!hunt || !store || !hunt->CanUpsellReward()) {
        HideMenu();
        return;
    }
    const StoreItemPtr product = hunt->RewardProduct();
    if (!scoopComplete) {
        engine::Log::Info("PurchaseProduct");
        // This method can run several times for one prize, by repeated clicks or through the
        // callback below. Removing before adding keeps a single subscription, so one event is not
        // handled twice.
        store->PurchaseComplete.Remove(this, &CelebrityScoopUpsellPopup::Instance_PurchaseComplete);
        store->PurchaseComplete.Add(this, &CelebrityScoopUpsellPopup::Instance_PurchaseComplete);
        const engine::Ref<CelebrityScoopUpsellPopup> self(this);
        // Paying raises no purchase event: the grant follows the payment here.
        if (store->Purchase(product, [self] {
                if (CelebrityScoopUpsellPopup* popup = self.Get()) popup->PurchaseProduct();
            })) {
            // The rewards are granted first because Instance_PurchaseComplete goes on to equip the
            // item. That call also drops the listener and closes the popup.
            store->ProcessItemRewards(product);
            Instance_PurchaseComplete(store, product);
        }
        return;
    }
    // Reached only with enough tokens, so the store is not asked for a payment. The metric has the
    // same name as for a bought prize and differs in its Type, Unlocked against Purchased.
    hunt->EquipReward(product);
    const MetricsParams unlocked{{"ProductName", product ? product->Name.value_or("") : ""}, {"Type", "Unlocked"}};
    MetricsManager::LogEvent("GamePlay", "CelebrityScoopUpsellUnlocked", &unlocked);
    HideMenu();
}

// Runs both as the store's event listener and as a direct call from PurchaseProduct. For any other
// item it returns with the listener still in place, so the popup stays open and keeps waiting for
// the prize.
void CelebrityScoopUpsellPopup::Instance_PurchaseComplete(StoreManager*, StoreItemPtr item) {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    const StoreItemPtr product = hunt ? hunt->RewardProduct() : nullptr;
    // Only the prize's own purchase equips it; a gem pack bought on the way is not the prize.
    if (!item || !product || item->ItemId != product->ItemId) return;
    hunt->EquipReward(item);
    const MetricsParams purchased{{"ProductName", product->Name.value_or("")}, {"Type", "Purchased"}};
    MetricsManager::LogEvent("GamePlay", "CelebrityScoopUpsellUnlocked", &purchased);
    engine::Log::Info("Instance_PurchaseComplete");
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &CelebrityScoopUpsellPopup::Instance_PurchaseComplete);
    }
    HideMenu();
}

void CelebrityScoopUpsellPopup::ResetShadow() {
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->ResetShadow();
}

}  // namespace game
