/*
 * Shows one purchasable pack and carries its purchase through. Init fills the widgets from the
 * store item and its mission, and adds one grid entry for each reward it can show. A buy press
 * subscribes to the store's PurchaseComplete before starting the purchase, and the handler then
 * unsubscribes, refills the shop tab and looks for the next pack mission. All tiles share one
 * reference to the open tile, which Toggle hands to ToggleTile together with this tile's own open
 * flag.
 */
#include "store/shop/IAPPackItemTile.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/store/StoreMessages.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldStatic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "meta/badges/BadgeComponent.h"
#include "meta/missions/MissionManager.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/shop/ShopPage.h"
#include "store/shop/ShopTiles.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;
using TamNetClient::Store::Core::Currency;

DESCRIBE(IAPPackItemTile, engine::Component) {
    FIELD(m_ProductImage);
    FIELD(m_ProductName);
    FIELD(m_BuyButton);
    FIELD(m_Padlock);
    FIELD(m_objective);
    FIELD(m_progress);
    FIELD(m_bottomPanel);
    FIELD(m_tick);
    FIELD(m_rewardTemplate);
    FIELD(m_rewardGrid);
    FIELD(m_purchaseBadge);
    FIELD(m_expandBadge);
    FIELD(m_DisableIfClosed);
    FIELD(m_OnToggle);
    METHOD(BuyButtonPressed);
    METHOD(Toggle);
    METHOD(RefreshDisplay);
}

namespace {

// Held outside the tiles because it is shared by all of them; ResetStatics empties it.
engine::WorldStatic<engine::Ref<IAPPackItemTile>> m_OpenTile;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(active);
}

}  // namespace

IAPPackItemTile* IAPPackItemTile::OpenTile() {
    return m_OpenTile->Get();
}

void IAPPackItemTile::ResetStatics() {
    m_OpenTile->Reset();
}

// Can be called again on the same tile: the old reward entries are destroyed first, so they do not
// pile up. A null item leaves the tile closed with an empty grid, and its other widgets keep what
// they showed.
void IAPPackItemTile::Init(const StoreItemPtr& item, std::string_view storeFront, bool owned) {
    m_IsOpen = false;
    m_StoreItem = item;
    m_StoreFront = std::string(storeFront);
    if (engine::Grid* grid = m_rewardGrid.Get()) Generic::DestroyChildren(&grid->GetTransform());
    if (!item) return;

    const MissionManager* missions = MissionManager::Instance().Get();
    const MissionManager::MissionPtr mission = missions ? missions->GetMissionFromStoreItem(*item) : nullptr;
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    if (engine::Sprite* image = m_ProductImage.Get()) {
        if (UI* ui = UI::Instance().Get()) ui->SetSprite(image, StoreItemExtensions::GetSpriteName(*item));
    }
    if (engine::Label* name = m_ProductName.Get()) {
        // The item's name is turned into a text key: a pack named Starter looks up Store_Starter,
        // and the key itself is shown when there is no localisation manager.
        const std::string key = "Store_" + item->Name.value_or("");
        name->SetText(texts ? texts->GetLocalisation(key) : key);
    }
    // A pack whose mission the pool does not hold shows no objective and stays locked.
    if (engine::Label* objective = m_objective.Get()) objective->SetText(mission ? mission->GetMissionText() : "");
    if (ClippedProgressBar* progress = m_progress.Get()) {
        const int32_t target = mission ? mission->GetScaledTarget() : 0;
        // A counter of 30 against a target of 40 gives 0.75, and 50 against 40 is clamped to 1. A
        // missing mission has target 0, which avoids both the division and the null pointer.
        const float fraction = target > 0 ? mission->CurrentCounter() / static_cast<float>(target) : 0.0f;
        progress->SetValue(std::clamp(fraction, 0.0f, 1.0f), 0);
    }
    const bool complete = mission && mission->IsComplete();
    // The buy button and the padlock are opposites, driven by the mission alone. Ownership is
    // separate and swaps the bottom panel for the tick.
    SetBuyButtonVisible(complete);
    SetActive(m_Padlock, !complete);
    // The item id makes the badge identifiers distinct per pack: id 12 gives Pack_12 for buying
    // and Expand_12 for opening.
    if (BadgeComponent* badge = m_purchaseBadge.Get()) badge->BadgeIdentifier = fmt::format("Pack_{0}", item->ItemId);
    if (BadgeComponent* badge = m_expandBadge.Get()) badge->BadgeIdentifier = fmt::format("Expand_{0}", item->ItemId);
    SetActive(m_bottomPanel, !owned);
    SetActive(m_tick, owned);

    if (item->Rewards) {
        for (const auto& reward : *item->Rewards) {
            const auto* base = reward.get();
            // Tag rewards are skipped on purpose, without an entry or an error.
            if (!base || dynamic_cast<const ObjectTagRewardPackage*>(base)) continue;
            const auto prize = [&](int32_t amount) {
                return texts ? texts->FormatLocalisation("MysteryBox_Prize", "x", LocalisationManager::Number(amount))
                             : "x" + LocalisationManager::Number(amount);
            };
            // Currency is asked for first through Grant; only rewards that grant none are told
            // apart by their type. Any currency other than coins gets the gem icon.
            if (const auto grant = base->Grant()) {
                AddReward(grant->currency == Currency::Coins ? "Icon_Graphic_Coin" : "Icon_Graphic_Gem",
                          prize(grant->amount));
            } else if (const auto* boards = dynamic_cast<const SkateboardRewardPackage*>(base)) {
                AddReward("Icon_Graphic_Skateboard", prize(boards->Count));
            } else if (const auto* starts = dynamic_cast<const BoostStartRewardPackage*>(base)) {
                AddReward("Icon_Graphic_BoostStart", prize(starts->Count));
            } else if (const auto* score = dynamic_cast<const ScoreMultiplierBooster*>(base)) {
                AddReward("Icon_Graphic_ScoreBoost", prize(score->Count));
            } else {
                // A type not handled above still gets an entry, with no text and the template's
                // own picture, so the gap can be seen in the tile as well as in the log.
                engine::Log::Error("Unexpected reward type {}", base->WireName());
                AddReward("", "");
            }
        }
    }
}

void IAPPackItemTile::AddReward(const std::string& sprite, const std::string& text) {
    engine::Grid* grid = m_rewardGrid.Get();
    engine::SceneObject* entryTemplate = m_rewardTemplate.Get();
    if (!grid || !entryTemplate) return;
    engine::Ref<engine::SceneObject> entry =
        entryTemplate->Clone(engine::Ref<engine::SceneObject>(&grid->GetSceneObject()));
    // The clone is switched on explicitly, so the template itself can stay hidden.
    entry->SetActive(true);
    Generic::ObjectAttach(entry->GetTransform(), grid->GetTransform());
    if (engine::Sprite* image = entry->FindComponentInChildren<engine::Sprite>(true)) {
        if (UI* ui = UI::Instance().Get(); ui && !sprite.empty()) ui->SetSprite(image, sprite);
    }
    if (engine::Label* label = entry->FindComponentInChildren<engine::Label>(true)) label->SetText(text);
    // The grid is laid out after each entry, so the entries are in place whichever reward was the
    // last.
    grid->Reposition();
}

void IAPPackItemTile::SetDragControl(engine::ScrollView* scrollView) {
    SetTileDragControl(GetSceneObject(), scrollView);
}

void IAPPackItemTile::SetBuyButtonVisible(bool visible) {
    if (engine::Button* buy = m_BuyButton.Get()) buy->GetSceneObject().SetActive(visible);
}

void IAPPackItemTile::BuyButtonPressed() {
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return;
    // Removing before adding keeps a single subscription when the button is pressed again before a
    // purchase has completed.
    store->PurchaseComplete.Remove(this, &IAPPackItemTile::OnPurchaseComplete);
    // Subscribed before the purchase starts, so a completion raised during the call below is heard
    // too.
    store->PurchaseComplete.Add(this, &IAPPackItemTile::OnPurchaseComplete);
    store->ShopBuyCallback(m_StoreItem, m_StoreFront);
}

void IAPPackItemTile::OnPurchaseComplete(StoreManager* /*sender*/, StoreItemPtr /*item*/) {
    if (StoreManager* store = StoreManager::Instance().Get()) {
        // Unsubscribes first, so later purchases do not run this handler until the buy button is
        // pressed again.
        store->PurchaseComplete.Remove(this, &IAPPackItemTile::OnPurchaseComplete);
    }
    if (ShopPage* page = ShopPage::Instance().Get()) page->PopulateIAPPacksTab();
    // The stored mission is deleted before the search below, which therefore does not start from
    // the pack just bought.
    if (User* user = User::Instance().Get()) user->DeleteKey("ActiveIAPMission");
    if (MissionManager* missions = MissionManager::Instance().Get()) missions->FindActiveMissionForIAPPack();
}

void IAPPackItemTile::OnDestroyed() {
    if (StoreManager* store = StoreManager::Instance().Get()) {
        // The store can outlive the tile and must not be left with a handler bound to a destroyed
        // object.
        store->PurchaseComplete.Remove(this, &IAPPackItemTile::OnPurchaseComplete);
    }
}

void IAPPackItemTile::Toggle() {
    ToggleTile(*this, *m_OpenTile, m_IsOpen, m_DisableIfClosed, m_OnToggle);
}

}  // namespace game
