/*
 * Shows the hunt's menu page: a tile for each week, the progress towards the grand prize and the
 * means to buy or collect it. ShowMenu and OnEnabled both go through Shown, which makes the tiles
 * once and then lets SetupMenu fill them and pick one of three states: in progress, complete, or
 * won. OnFrame keeps the time left up to date on the current week's tile. A purchase ends in
 * CompletePurchase, either directly or through the store's event, and that sets the page up again.
 */
#include "meta/hunt/WeeklyHuntPage.h"

#include "backend/store/StoreMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "meta/hunt/WeeklyHuntTile.h"
#include "run/flow/GameController.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/sales/CelebrityScoopUpsellPopup.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(WeeklyHuntPage, UIScreen) {
    FIELD(m_TileGrid);
    FIELD(m_TileTemplate);
    FIELD(m_TitleLabel);
    FIELD(m_overallProgressBar);
    FIELD(m_overallProgressText);
    FIELD(m_price);
    FIELD(outiftAvailable);
    FIELD(huntInProgress);
    FIELD(huntComplete);
    FIELD(m_PrizeTextures);
    FIELD(m_OutfitWonCollect);
    FIELD(m_OutfitWonPrizes);
    FIELD(m_AvailableLabel);
    FIELD(m_CompleteLabel);
    METHOD(PurchaseProduct);
    METHOD(OpenPrizes);
    METHOD(HideMenu);
}

namespace {

// BuildTiles names the tiles with this prefix and SetupMenu finds them by it, so both must use the
// same one.
constexpr std::string_view kTilePrefix = "Week_";

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* shown = object.Get()) shown->SetActive(active);
}

bool Owns(int32_t id) {
    User* user = User::Instance().Get();
    return user && user->CheckPurchase(id);
}

// A missing product is reported with an empty name, so callers need not check for null.
void SendUnlocked(const StoreItemPtr& product, std::string_view how) {
    const MetricsParams params{{"ProductName", product ? product->Name.value_or("") : std::string()},
                               {"Type", std::string(how)}};
    MetricsManager::LogEvent("Misc", "CelebrityScoopUpsellUnlocked", &params);
}

}  // namespace

WeeklyHuntPage::WeeklyHuntPage() {
    // Makes a fixed number of slots; those left empty are skipped wherever the labels are used.
    m_price.resize(kPriceSlots);
}

void WeeklyHuntPage::ShowMenu() {
    UIScreen::ShowMenu();
    Shown();
}

void WeeklyHuntPage::OnEnabled() {
    Shown();
}

void WeeklyHuntPage::OnDisabled() {
    UIScreen::OnDisabled();
    StopListening();
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get()) hunt->MenuActive = false;
}

// Can run more than once for one opening, so its steps have to bear repeating. BuildTiles comes
// before SetupMenu, which looks the tiles up by name.
void WeeklyHuntPage::Shown() {
    DisplayPanel("WeeklyHunt", true);
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get()) hunt->MenuActive = true;
    BuildTiles();
    SetupMenu();
}

void WeeklyHuntPage::BuildTiles() {
    engine::Grid* grid = m_TileGrid.Get();
    engine::SceneObject* tile = m_TileTemplate.Get();
    // A grid that already has children is left alone, which keeps a second call from adding
    // another set of tiles.
    if (!grid || !tile || !grid->GetSceneObject().GetChildren().empty()) return;
    for (int32_t week = 1; week <= WeeklyHuntManager::kMaxWeeks; ++week) {
        engine::Ref<engine::SceneObject> made = tile->Clone(engine::Ref<engine::SceneObject>(&grid->GetSceneObject()));
        made->SetName(fmt::format("{}{}", kTilePrefix, week));
        made->SetActive(true);
    }
    // Called once after the loop, when all the tiles are in the grid.
    grid->Reposition();
}

void WeeklyHuntPage::SetupMenu() {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    if (!hunt) return;
    // Taken from the clock at each setup, so a page opened again after a week has ended shows the
    // new week.
    _week = hunt->GetCurrentWeek();
    const GameController* controller = GameController::Instance().Get();
    const std::string city =
        controller ? LocalisationManager::Text(engine::EnumToString(controller->CurrentCity())) : std::string();
    if (engine::Label* title = m_TitleLabel.Get())
        title->SetText(LocalisationManager::FormatText("WeeklyHuntTitle_City", city));

    // Cleared first, so that OnFrame does not go on writing to the tile of an earlier week. After
    // the hunt no tile is current and it stays empty.
    _timeRemainingLabel = {};
    if (engine::Grid* grid = m_TileGrid.Get()) {
        for (int32_t week = 1; week <= WeeklyHuntManager::kMaxWeeks; ++week) {
            engine::SceneObject* object = grid->GetSceneObject().Find(fmt::format("{}{}", kTilePrefix, week));
            WeeklyHuntTile* tile = object ? object->GetComponent<WeeklyHuntTile>().Get() : nullptr;
            if (!tile) continue;
            const int32_t counter = hunt->GetCounter(week - 1);
            const int32_t target = hunt->GetTarget(week);
            const std::string sprite = hunt->GetPrizeImage(week);
            const int32_t count = hunt->GetPrizeQuantity(week);
            // In week 2, for example, tile 1 is past, tile 2 current and tile 3 in the future. A
            // past week counts as won if its counter reached the target. In week 4 all three are
            // past.
            if (week < _week) {
                tile->InitAsPast(week, counter >= target, sprite, count);
            } else if (week == _week) {
                tile->InitAsCurrent(week, counter, target, sprite, count);
                _timeRemainingLabel = engine::Ref<engine::Label>(tile->TimeLabel());
            } else {
                tile->InitAsFuture(week, target, sprite, count);
            }
        }
    }

    if (engine::Label* label = m_AvailableLabel.Get()) label->SetText(hunt->PrizeAvailableString().value_or(""));
    if (engine::Label* label = m_CompleteLabel.Get()) label->SetText(hunt->PrizeUnlockedString().value_or(""));
    for (const engine::Ref<engine::TextureWidget>& texture : m_PrizeTextures) {
        if (engine::TextureWidget* shown = texture.Get()) shown->SetImage(hunt->CelebrityScoopDisplaySprite());
    }

    const StoreManager* store = StoreManager::Instance().Get();
    const std::optional<std::string> name = hunt->GetCurrentRewardProductName();
    // Looked up afresh at each setup, unlike the hunt's RewardProduct, which keeps the first item
    // it finds.
    _storeItem =
        store && name ? store->FindItemName(hunt->CelebrityScoopRewardProductCategory().value_or(""), *name) : nullptr;
    // Ownership is tested before the calendar, so a user who has the product sees the won state
    // after the hunt as well.
    if (_storeItem && Owns(_storeItem->ItemId)) {
        ShowWonState();
        return;
    }
    bool complete = true;
    if (_week >= 1 && _week <= WeeklyHuntManager::kMaxWeeks) {
        // During the hunt the won state also covers a user for whom the product holds nothing new,
        // even if the total is not reached.
        if (hunt->IsOverallComplete() || !hunt->CanUpsellReward()) {
            ShowWonState();
            return;
        }
        int32_t overall = 0;
        if (User* user = User::Instance().Get()) user->GetSetting(WeeklyHuntManager::kOverallKey, overall);
        const int32_t quantity = hunt->WeeklyHuntGrandPrizeTokenQuantity;
        if (ClippedProgressBar* bar = m_overallProgressBar.Get()) {
            // Puts the bar back to empty at once, so that the animation below starts from 0 each
            // time the page is set up.
            bar->SetValue(0, 0);
            // The bar takes a fraction: 12 tokens of 30 give 0.4. The test avoids a division by
            // zero and shows a full bar instead.
            bar->SetValue(quantity > 0 ? static_cast<float>(overall) / static_cast<float>(quantity) : 1.0f,
                          ClippedProgressBar::DEFAULT_ANIM_TIME);
        }
        if (engine::Label* text = m_overallProgressText.Get())
            text->SetText(
                fmt::format("{}/{}", LocalisationManager::Number(overall), LocalisationManager::Number(quantity)));
        // Only a week from 1 to 3 gets here, so the complete state is kept for the time after the
        // hunt.
        complete = false;
    }
    // Without the product in the catalogue there is no price to show; the progress still shows.
    if (_storeItem) {
        engine::Log::Info("Scoop Reward: {}", _storeItem->Name.value_or(""));
        for (const engine::Ref<PriceRewardLabel>& price : m_price) {
            if (PriceRewardLabel* label = price.Get()) label->SetFromItem(*_storeItem);
        }
    }
    // One of the three state objects is left on. The won state does the same in ShowWonState,
    // which is why SetupMenu returns right after calling it.
    SetActive(huntComplete, complete);
    SetActive(huntInProgress, !complete);
    SetActive(outiftAvailable, false);
}

void WeeklyHuntPage::ShowWonState() {
    SetActive(huntComplete, false);
    SetActive(huntInProgress, false);
    SetActive(outiftAvailable, true);
    // There is nothing left to buy in this state, so the prices are hidden.
    for (const engine::Ref<PriceRewardLabel>& price : m_price) {
        if (PriceRewardLabel* label = price.Get()) label->GetSceneObject().SetActive(false);
    }
    SetWonObjects();
}

void WeeklyHuntPage::SetWonObjects() {
    // The two objects are switched as a pair; if either is not set, neither is touched.
    if (!m_OutfitWonCollect || !m_OutfitWonPrizes) return;
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    // The collect object shows while the grand prize is earned but not yet owned, and the prizes
    // object in its place otherwise.
    const bool waiting = hunt && hunt->WaitingToAwardOverallPrize();
    SetActive(m_OutfitWonCollect, waiting);
    SetActive(m_OutfitWonPrizes, !waiting);
}

void WeeklyHuntPage::OnFrame() {
    // After the last week there is no time left to show.
    if (_week > WeeklyHuntManager::kMaxWeeks) return;
    engine::Label* label = _timeRemainingLabel.Get();
    const WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    if (label && hunt)
        label->SetText(LocalisationManager::FormatText("Missions_Left", hunt->GetTimeLeftAsString(_week)));
}

void WeeklyHuntPage::PurchaseProduct() {
    engine::Log::Info("PurchaseProduct");
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    if (!hunt) return;
    const StoreItemPtr product = hunt->RewardProduct();
    // A reached total gives the product without going through the store's purchase.
    if (hunt->IsOverallComplete()) {
        hunt->EquipReward(product);
        SendUnlocked(product, "Unlocked");
        return;
    }
    StoreManager* store = StoreManager::Instance().Get();
    if (!store || !product) return;
    // The retry below comes through here again, so an earlier registration is taken off first;
    // otherwise one purchase could be reported to the page twice.
    StopListening();
    store->PurchaseComplete.Add(this, &WeeklyHuntPage::Instance_PurchaseComplete);
    // The callback can outlive the page, so it holds a reference and checks it. It runs
    // PurchaseProduct from the top, which tests the overall total again.
    engine::Ref<WeeklyHuntPage> self(this);
    const bool bought = store->Purchase(product, [self] {
        if (WeeklyHuntPage* page = self.Get()) page->PurchaseProduct();
    });
    // A true result is completed at once. Otherwise the page stays registered and waits for
    // Instance_PurchaseComplete.
    if (bought) CompletePurchase();
}

void WeeklyHuntPage::Instance_PurchaseComplete(StoreManager*, StoreItemPtr item) {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    // By id: a catalogue fetched since holds a new record of the same product.
    const StoreItemPtr product = hunt ? hunt->RewardProduct() : nullptr;
    // The event also carries purchases of other products, and those must not unlock the grand
    // prize.
    if (!product || !item || item->ItemId != product->ItemId) return;
    CompletePurchase();
}

void WeeklyHuntPage::CompletePurchase() {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    if (!hunt) return;
    const StoreItemPtr product = hunt->RewardProduct();
    // Comes first because it marks the product as purchased and writes the outfit setting.
    // SetupMenu below then finds the product owned and changes to the won state.
    hunt->EquipReward(product);
    if (UI* ui = UI::Instance().Get()) ui->FrontendCharacterUpdate();
    SendUnlocked(product, "Purchased");
    engine::Log::Info("Instance_PurchaseComplete");
    SetupMenu();
    StopListening();
    // SetupMenu reaches this only by way of the won state; the call here refreshes the two objects
    // in the other cases too.
    SetWonObjects();
}

// Called whether or not the page is registered, so removing a handler that was not added has to be
// harmless.
void WeeklyHuntPage::StopListening() {
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &WeeklyHuntPage::Instance_PurchaseComplete);
    }
}

void WeeklyHuntPage::OpenPrizes() {
    if (CelebrityScoopUpsellPopup* offer = CelebrityScoopUpsellPopup::Instance().Get()) offer->ShowMenu();
}

void WeeklyHuntPage::HideMenu() {
    // A purchase that finishes after the page is closed no longer reaches it through the event.
    StopListening();
    if (WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get()) hunt->MenuActive = false;
    UIScreen::HideMenu();
    DisplayPanel("WeeklyHunt", false);
    if (GameController* controller = GameController::Instance().Get()) {
        // Replaces the back button's action as the page closes, so that the next press goes to the
        // exit callback. UI is looked up when the button is pressed, not kept from now.
        controller->BackButtonFN([] {
            if (UI* ui = UI::Instance().Get()) ui->ExitApplicationCallback();
        });
    }
}

}  // namespace game
