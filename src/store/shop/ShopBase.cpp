/*
 * Fills one scrolling grid with the tiles of whichever shop tab is selected, and keeps the Boosts
 * tab current as purchases complete. SelectTab runs the tab's populate method, which clears the
 * old content through ResetTab, reads a storefront from StoreManager or the earn-coins lists,
 * clones templates into tiles and lays the table out; Info shows an authored panel instead.
 * ShowMenu refreshes the offers and subscribes to completed purchases, while HideMenu unsubscribes
 * and destroys the tiles. Boost pack tiles carry the item id in their object name, which is how
 * OnPurchaseComplete finds the one to replace.
 */
#include "store/shop/ShopBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "backend/configuration/RR2GlobalConfig.h"
#include "backend/store/StoreMessages.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ButtonSound.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Table.h"
#include "meta/badges/BadgeManager.h"
#include "run/flow/GameController.h"
#include "run/pickups/ePickups.h"
#include "store/adverts/VrokAdverts.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/prompts/DisclaimerPopup.h"
#include "store/prompts/OrvantaSDKHelper.h"
#include "store/shop/IAPPackItemTile.h"
#include "store/shop/PurchaseTutorial.h"
#include "store/shop/ShopPage.h"
#include "store/shop/StoreItemTile.h"
#include "ui/lists/BKGrid.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;
using TamNetClient::Store::Core::StoreFront;

DESCRIBE_ENUM(ShopBase::ETabs, Boosts, EarnCoins, Shop, Info, IAPPacks, None);
DESCRIBE_ENUM(ShopBase::EarnCoinsData::ERewardType, Coins, Gems);

DESCRIBE(ShopBase::EarnCoinsData, void) {
    FIELD(localisationID);
    FIELD(url);
    FIELD(reward);
    FIELD(rewardType);
    FIELD(colour);
}

DESCRIBE(ShopBase::EarnCoinsWaterfall, void) {
    FIELD(localisationID);
    FIELD(rewardType);
    FIELD(reward);
    FIELD(rechargeTime);
    FIELD(uniqueID);
    FIELD(colour);
}

// RefreshBadges and ResetTablePosition are also started by name through InvokeFrameBK, so renaming
// either one means changing its entry here and the string at the call together.
DESCRIBE(ShopBase, UIScreen) {
    FIELD(m_storeGrid);
    FIELD(m_StoreItemTemplate);
    FIELD(m_storeHeadingTemplate);
    FIELD(m_iapPackTemplate);
    FIELD(m_GridScrollView);
    FIELD(m_TieredIAP);
    FIELD(m_InfoTabRoot);
    FIELD(m_ChinaTelecomButtonsRoot);
    FIELD(m_InfoButton);
    FIELD(m_EarnCoinsButton);
    FIELD(m_IAPStoreButton);
    FIELD(m_coinsSpendSound);
    FIELD(m_gemsSpendSound);
    FIELD(m_RestorePanel);
    FIELD(m_EarnCoinsAddresses);
    METHOD(OnMoreInfo);
    METHOD(OnMoreGamez);
    METHOD(PopulateIAPPacksTab);
    METHOD(RefreshBadges);
    METHOD(ResetTablePosition);
}

namespace {

// Pairs a store item name with the text key RemapIAP returns for it. The gem entries start at
// Gems_2, so Gems_1 passes through RemapIAP unchanged.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> iapMapping = {{
    {"Coins_1", "coins_stack"},
    {"Coins_2", "coins_heap"},
    {"Coins_3", "coins_sack"},
    {"Coins_4", "coins_chest"},
    {"Coins_5", "coins_vault"},
    {"Gems_2", "gem_pile"},
    {"Gems_3", "gem_heap"},
    {"Gems_4", "gem_sack"},
    {"Gems_5", "gem_crate"},
}};

// The order matters: ShowMenu pairs entry i with m_EarnCoinsAddresses[i], so a reordering here has
// to be matched in the authored addresses.
constexpr std::array<std::string_view, 5> kBuiltInOffers = {
    "EarnCoins_PWFacebook", "EarnCoins_BKFacebook", "EarnCoins_YouTube", "EarnCoins_Twitter", "EarnCoins_BKTwitter"};

// An item without a name is never listed, so it is never treated as a tier.
bool Listed(const std::vector<std::string>& list, const std::optional<std::string>& name) {
    return name && std::find(list.begin(), list.end(), *name) != list.end();
}

// With no user or no item the answer is false, so packs are offered as unowned until a user
// exists.
bool Owned(const StoreItemPtr& item) {
    User* user = User::Instance().Get();
    return user && item && user->CheckPurchase(item->ItemId);
}

// The view points into the item's own string and must not outlive the item. A missing item or name
// gives an empty view, which lets callers compare names without checking for null first.
std::string_view NameOf(const StoreItemPtr& item) {
    return item && item->Name ? std::string_view(*item->Name) : std::string_view();
}

}  // namespace

ShopBase::ShopBase() {
    BuildDefaultEarnCoins();
}

// Gives the list a usable content before any configuration arrives: five offers of 300 coins each,
// with no url yet. ShowMenu supplies the urls or replaces the whole list.
void ShopBase::BuildDefaultEarnCoins() {
    m_EarnCoinsList.clear();
    for (std::string_view id : kBuiltInOffers) {
        EarnCoinsData offer;
        offer.localisationID = std::string(id);
        offer.reward = 300;
        offer.rewardType = EarnCoinsData::ERewardType::Coins;
        m_EarnCoinsList.push_back(std::move(offer));
    }
}

// The match is exact: "Coins_3" becomes "coins_sack", while a name outside the table comes back as
// it was.
std::string ShopBase::RemapIAP(std::string_view name) {
    for (const auto& [item, text] : iapMapping) {
        if (item == name) return std::string(text);
    }
    return std::string(name);
}

// Prefers the shop that encloses the component, so a tile inside another ShopBase screen talks to
// that screen. Only without one does it fall back to the ShopPage instance, which can be null, so
// callers have to check the result.
ShopBase* ShopBase::For(const engine::Component& component) {
    if (ShopBase* above = component.GetSceneObject().FindComponentInParent<ShopBase>(true)) return above;
    return ShopPage::Instance().Get();
}

// Showing and hiding.

void ShopBase::OnStarted() {
    UIScreen::OnStarted();
    // These tabs have no button of their own in this game.
    for (engine::Ref<engine::SceneObject>* button : {&m_InfoButton, &m_EarnCoinsButton, &m_IAPStoreButton}) {
        if (engine::SceneObject* object = button->Get()) {
            // Detaching comes before destroying, so the button has already left the screen's
            // hierarchy whenever the destruction takes effect. Resetting the reference afterwards
            // makes later checks of the field find nothing.
            object->SetParent({}, false);
            engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(object));
        }
        button->Reset();
    }
}

void ShopBase::ShowMenu() {
    if (RR2GlobalConfig* config = RR2GlobalConfig::Instance().Get()) {
        // A configured list replaces the current one completely, even when it is empty. Without a
        // configured list the offers from the last showing stay, which at first are the built-in
        // ones.
        if (const RR2GlobalConfig::EarnCoinsLinkList links = config->EarnCoinsLinks()) {
            m_EarnCoinsList.clear();
            for (const RR2GlobalConfig::EarnCoinsLink& link : *links) {
                EarnCoinsData offer;
                offer.localisationID = link.localisationID.value_or("");
                offer.url = link.url.value_or("");
                offer.reward = link.reward;
                offer.rewardType = link.rewardType == RR2GlobalConfig::EarnCoinsLink::ERewardType::Gems
                                       ? EarnCoinsData::ERewardType::Gems
                                       : EarnCoinsData::ERewardType::Coins;
                m_EarnCoinsList.push_back(std::move(offer));
            }
        }
    }
    // Authored addresses only fill gaps in a list that still matches the built-in one. An offer
    // takes its address when its url is empty and its id sits at the built-in position: at index
    // 2, "EarnCoins_YouTube" takes m_EarnCoinsAddresses[2]. A configured url is kept, and a list
    // of another length is left alone.
    if (m_EarnCoinsList.size() == kBuiltInOffers.size()) {
        for (size_t i = 0; i < m_EarnCoinsList.size() && i < m_EarnCoinsAddresses.size(); ++i) {
            if (m_EarnCoinsList[i].url.empty() && m_EarnCoinsList[i].localisationID == kBuiltInOffers[i]) {
                m_EarnCoinsList[i].url = m_EarnCoinsAddresses[i];
            }
        }
    }
    if (StoreManager* store = StoreManager::Instance().Get()) {
        // Removing before adding keeps a single subscription when the menu is shown twice without
        // being hidden between. Two subscriptions would run OnPurchaseComplete twice for one
        // purchase, and the second run would no longer find the tile under the bought item's id.
        store->PurchaseComplete.Remove(this, &ShopBase::OnPurchaseComplete);
        store->PurchaseComplete.Add(this, &ShopBase::OnPurchaseComplete);
    }
    UIScreen::ShowMenu();
}

// A screen with a restore panel keeps its centring components as they are; for the others they are
// switched off here, after the base class has done its own next-frame work.
void ShopBase::ShowMenu_InvokeNextFrame() {
    UIScreen::ShowMenu_InvokeNextFrame();
    if (m_RestorePanel) return;
    std::vector<engine::CenterOnChild*> centres;
    GetSceneObject().GetComponentsInChildren(centres, true);
    for (engine::CenterOnChild* centre : centres) centre->SetEnabled(false);
    if (engine::SceneObject* earn = m_EarnCoinsButton.Get()) {
        const RR2GlobalConfig* config = RR2GlobalConfig::Instance().Get();
        earn->SetActive(config && config->EarnCoinsEnabled().value_or(false));
    }
}

// Unsubscribes before destroying the tiles, so that a purchase completing later does not reach a
// screen whose grid has been emptied.
void ShopBase::HideMenu() {
    UIScreen::HideMenu();
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &ShopBase::OnPurchaseComplete);
    }
    if (engine::Table* table = m_storeGrid.Get()) Generic::DestroyChildren(&table->GetTransform());
}

void ShopBase::OnMoreInfo() {
    if (DisclaimerPopup* disclaimer = DisclaimerPopup::Instance().Get()) disclaimer->ShowMenu();
}

// Tabs.

void ShopBase::SelectTab(ETabs tab, bool /*settingDefault*/, bool forceRebuild) {
    if (tab != m_CurrentTab || forceRebuild) {
        switch (tab) {
            case ETabs::Boosts:
                PopulateBoostsTab();
                break;
            case ETabs::EarnCoins:
                PopulateEarnCoinsTab();
                break;
            case ETabs::Shop:
                PopulateShopTab();
                break;
            case ETabs::Info:
                PopulateInfoTab();
                break;
            case ETabs::IAPPacks:
                PopulateIAPPacksTab();
                break;
            case ETabs::None:
                break;
        }
    }
    // Updated only after the populate call, so while a tab is being filled m_CurrentTab still
    // holds the previous one.
    m_CurrentTab = tab;
    OnTabSelected(tab);
}

// Clears both kinds of content, the grid's tiles and the Info panel, because the tab being left
// may have used either one. Each populate method starts with this call, otherwise its tiles would
// be added to those of the previous tab.
void ShopBase::ResetTab() {
    if (engine::Table* table = m_storeGrid.Get()) Generic::DestroyChildren(&table->GetTransform());
    if (engine::SceneObject* info = m_InfoTabRoot.Get()) info->SetActive(false);
}

// Called once the tiles are in place. The scroll position is reset straight away and again one
// frame later through ResetTablePosition.
void ShopBase::RepositionTable() {
    engine::Table* table = m_storeGrid.Get();
    if (!table) return;
    table->Reposition();
    if (BKGrid* grid = table->GetSceneObject().FindComponent<BKGrid>()) grid->ResetPosition();
    // New tiles measure themselves at the end of the frame: the list is put back at its top once they have.
    ExtensionMethods::InvokeFrameBK(*this, "ResetTablePosition", 1);
}

// Looks the table and grid up again instead of relying on RepositionTable's checks, since it runs
// a frame later.
void ShopBase::ResetTablePosition() {
    engine::Table* table = m_storeGrid.Get();
    if (!table) return;
    if (BKGrid* grid = table->GetSceneObject().FindComponent<BKGrid>()) grid->ResetPosition();
}

// Clones the template under the grid, or, when no template is given, reuses the grid's child
// called itemName. namePrefix is a format pattern whose {0} takes the item id, or itemName when
// there is no item: "BoostIAP_{0}" with id 12 gives "BoostIAP_12", and "FacebookOffer", having no
// placeholder, stays as it is. The result is null without a table, an object or a StoreItemTile on
// it, so callers check before calling Init.
StoreItemTile* ShopBase::_CreateTile(engine::SceneObject* tileTemplate, const StoreItemPtr& item,
                                     std::string_view itemName, std::string_view namePrefix) {
    engine::Table* table = m_storeGrid.Get();
    if (!table) return nullptr;
    engine::SceneObject& parent = table->GetSceneObject();
    engine::SceneObject* tile = nullptr;
    if (tileTemplate) {
        // Made under the table, so that its widgets join the table's panel.
        engine::Ref<engine::SceneObject> made = tileTemplate->Clone(engine::Ref<engine::SceneObject>(&parent));
        tile = made.Get();
        Generic::ForceLayer(*tile, parent.GetLayer());
        // The pattern arrives as an argument, so fmt cannot check it while compiling and needs
        // fmt::runtime. A malformed pattern therefore only shows up when the tile is made.
        tile->SetName(item ? fmt::format(fmt::runtime(std::string(namePrefix)), item->ItemId)
                           : fmt::format(fmt::runtime(std::string(namePrefix)), itemName));
        Generic::ObjectAttach(tile->GetTransform(), parent.GetTransform());
    } else {
        tile = parent.FindChild(itemName);
    }
    if (!tile) return nullptr;
    tile->SetActive(true);
    return tile->FindComponent<StoreItemTile>();
}

// Adds a heading row to the same grid as the tiles, so its place depends on when it is called:
// before the tiles of its section. Without a heading template the section simply has no title.
void ShopBase::SetupTitle(std::string_view textKey) {
    engine::Table* table = m_storeGrid.Get();
    engine::SceneObject* heading = m_storeHeadingTemplate.Get();
    if (!table || !heading) return;
    engine::Ref<engine::SceneObject> made = heading->Clone(engine::Ref<engine::SceneObject>(&table->GetSceneObject()));
    Generic::ForceLayer(*made, table->GetSceneObject().GetLayer());
    made->SetName(fmt::format("Upgrades{}", textKey));
    Generic::ObjectAttach(made->GetTransform(), table->GetTransform());
    made->SetActive(true);
    if (engine::Label* label = made->FindComponentInChildren<engine::Label>(true))
        label->SetText(LocalisationManager::Text(textKey));
}

// Builds three sections in a fixed order: packs not yet owned, single-use boosts, then one upgrade
// for each pickup kind. A storefront that is missing drops its own section, heading included, and
// the others still appear.
void ShopBase::PopulateBoostsTab() {
    ResetTab();
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return RepositionTable();

    if (const auto bundles = store->FindStoreFront("BoostIAP"); bundles && bundles->Items) {
        bool tierShown = false;
        for (const StoreItemPtr& item : *bundles->Items) {
            // Owned packs are dropped before the tier test, so an owned tier does not use up the
            // single tier slot. With tiers A owned and B and C not, A is skipped, B is shown and C
            // is held back until B has been bought.
            if (!item || !item->ItemEnabled || Owned(item) || NameOf(item) == "SkateboardPack") continue;
            if (Listed(m_TieredIAP, item->Name)) {
                if (tierShown) continue;
                tierShown = true;
            }
            if (StoreItemTile* tile = _CreateTile(m_StoreItemTemplate.Get(), item, NameOf(item), "BoostIAP_{0}")) {
                tile->Init(item, bundles->Name.value_or(""));
                tile->SetDragControl(m_GridScrollView.Get());
            }
        }
    }
    if (const auto boosts = store->FindStoreFront("Boosts"); boosts && boosts->Items) {
        SetupTitle("SingleUse");
        for (const StoreItemPtr& item : *boosts->Items) {
            // Ownership is not checked here, unlike for the packs above, so a boost bought before
            // stays on sale.
            if (!item || !item->ItemEnabled) continue;
            if (StoreItemTile* tile = _CreateTile(m_StoreItemTemplate.Get(), item, NameOf(item), "Boosts_{0}")) {
                tile->Init(item, boosts->Name.value_or(""));
                tile->SetDragControl(m_GridScrollView.Get());
            }
        }
    }
    if (const auto upgrades = store->FindStoreFront("Upgrades")) {
        SetupTitle("Upgrades");
        const User* user = User::Instance().Get();
        // Walks the enum by value with both ends included, so the order of ePickups sets the order
        // of the tiles. A kind placed between Vrok and GiftDice is picked up without a change
        // here, and one with no enabled upgrade item is skipped.
        for (int32_t kind = static_cast<int32_t>(ePickups::Vrok); kind <= static_cast<int32_t>(ePickups::GiftDice);
             ++kind) {
            const std::string name = engine::EnumToString(static_cast<ePickups>(kind));
            int32_t level = 0;
            // The user's setting holds the level reached, and the tile offers the one after it: a
            // stored 2 asks for level 3. With no user the level stays 0 and level 1 is asked for.
            if (user) user->GetSetting(fmt::format("Upgrade_{0}", name), level);
            StoreItemPtr item = store->FindItemUpgrade(upgrades.get(), name, level + 1);
            while (!item && level > 0) {
                --level;
                item = store->FindItemUpgrade(upgrades.get(), name, level);
            }
            if (!item || !item->ItemEnabled) continue;
            if (StoreItemTile* tile = _CreateTile(m_StoreItemTemplate.Get(), item, name, "Upgrade_{0}")) {
                // Replaces the id-based name from _CreateTile with the pickup's own name, which
                // stays the same from one upgrade level to the next.
                tile->GetSceneObject().SetName(name);
                tile->Init(item, upgrades->Name.value_or(""));
                tile->SetDragControl(m_GridScrollView.Get());
            }
        }
    }
    RepositionTable();
}

// Lists rewarded offers from up to three sources: configured video offers, the Facebook sign-in
// offer and the link offers in m_EarnCoinsList. These tiles have no store item behind them, so
// they are named after their own ids.
void ShopBase::PopulateEarnCoinsTab() {
    ResetTab();
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    const bool videoOffers = adverts && adverts->IsAdSectorAvailable(VrokAdverts::AdSector::MENU_OFFERS);
    // Video offers depend on the MENU_OFFERS sector being available at this moment. The check is
    // made once for each fill, so a later change shows only after the tab is rebuilt.
    if (videoOffers) {
        if (RR2GlobalConfig* config = RR2GlobalConfig::Instance().Get()) {
            if (const RR2GlobalConfig::EarnCoinsWaterfallList list = config->EarnCoinsWaterfall()) {
                for (const RR2GlobalConfig::EarnCoinsWaterfallEntry& entry : *list) {
                    EarnCoinsWaterfall offer;
                    offer.localisationID = entry.localisationID.value_or("");
                    offer.rewardType = entry.rewardType.value_or("");
                    offer.reward = entry.reward;
                    offer.rechargeTime = entry.rechargeTime;
                    offer.uniqueID = entry.uniqueID.value_or("");
                    if (StoreItemTile* tile =
                            _CreateTile(m_StoreItemTemplate.Get(), nullptr, offer.uniqueID, "Waterfall_{0}")) {
                        tile->Init(offer);
                    }
                }
            }
        }
    }
    GameController* controller = GameController::Instance().Get();
    // The test is whether a Facebook login has ever happened, not whether one is active now, so
    // the offer does not return after a logout.
    if (controller && !controller->hasFBLoggedInEver()) {
        if (StoreItemTile* tile = _CreateTile(m_StoreItemTemplate.Get(), nullptr, "FacebookOffer", "FacebookOffer")) {
            tile->InitAsFacebook();
        }
    }
    const User* user = User::Instance().Get();
    for (const EarnCoinsData& offer : m_EarnCoinsList) {
        bool taken = false;
        // The offer's localisationID doubles as the name of the user setting that marks it as
        // taken. Changing an id in the configuration therefore makes an offer already taken appear
        // again.
        if (user) user->GetSetting(offer.localisationID, taken);
        if (taken) continue;
        if (StoreItemTile* tile = _CreateTile(m_StoreItemTemplate.Get(), nullptr, offer.localisationID, "Earn_{0}")) {
            tile->Init(offer);
        }
    }
    RepositionTable();
}

void ShopBase::PopulateShopTab() {
    ResetTab();
    StoreManager* store = StoreManager::Instance().Get();
    const auto currency = store ? store->FindStoreFront("Currency") : nullptr;
    if (!currency) return;
    if (currency->Items) {
        for (const StoreItemPtr& item : *currency->Items) {
            if (!item || !item->ItemEnabled) continue;
            // Only the first tag reward of an item is looked at. The dynamic_cast gives null for
            // other reward types and for empty entries, so the loop moves past both.
            const ObjectTagRewardPackage* tag = nullptr;
            if (item->Rewards) {
                for (const auto& reward : *item->Rewards) {
                    tag = dynamic_cast<const ObjectTagRewardPackage*>(reward.get());
                    if (tag) break;
                }
            }
            // An item tagged "Tutorial" is listed only while a purchase tutorial is running; with
            // no tutorial object it is left out.
            if (tag && tag->Tag == "Tutorial") {
                const engine::Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance();
                if (!tutorial || !tutorial->IsTutorialActive()) continue;
            }
            if (StoreItemTile* tile = _CreateTile(m_StoreItemTemplate.Get(), item, NameOf(item), "Currency_{0}")) {
                tile->Init(item, "Currency");
                tile->SetDragControl(m_GridScrollView.Get());
            }
        }
    }
    RepositionTable();
}

// Needs no tiles or table layout: ResetTab empties the grid and hides the panel, and the last line
// shows the panel again. The telecom buttons are set on each visit, so they follow the operator
// reported at that time.
void ShopBase::PopulateInfoTab() {
    ResetTab();
    const OrvantaSDKHelper* publisher = OrvantaSDKHelper::Instance().Get();
    const std::string carrier = publisher ? publisher->GetOperator() : std::string(OrvantaSDKHelper::Operators::None);
    if (engine::SceneObject* telecom = m_ChinaTelecomButtonsRoot.Get()) telecom->SetActive(carrier == "ChinaTelecom");
    if (engine::SceneObject* info = m_InfoTabRoot.Get()) info->SetActive(true);
}

// Differs from the pack section of the Boosts tab in that owned packs stay listed, with their
// owned state passed to Init. The clones are collected first so that their order can be reversed
// before the layout.
void ShopBase::PopulateIAPPacksTab() {
    ResetTab();
    StoreManager* store = StoreManager::Instance().Get();
    const auto bundles = store ? store->FindStoreFront("BoostIAP") : nullptr;
    engine::Table* table = m_storeGrid.Get();
    if (bundles && bundles->Items && table && m_iapPackTemplate) {
        std::vector<engine::Ref<engine::SceneObject>> made;
        bool unownedTierShown = false;
        for (const StoreItemPtr& item : *bundles->Items) {
            if (!item || !item->ItemEnabled) continue;
            if (NameOf(item) == "SkateboardPack" || NameOf(item) == "DoubleCoins") continue;
            const bool owned = Owned(item);
            if (Listed(m_TieredIAP, item->Name)) {
                // Owned tiers are shown up to and including the first unowned one, and every later
                // tier is left out. With tiers A owned and B and C not, A and B get tiles and C
                // does not.
                if (unownedTierShown) continue;
                if (!owned) unownedTierShown = true;
            }
            engine::Ref<engine::SceneObject> tile =
                m_iapPackTemplate->Clone(engine::Ref<engine::SceneObject>(&table->GetSceneObject()));
            Generic::ForceLayer(*tile, table->GetSceneObject().GetLayer());
            tile->SetName(fmt::format("IAPPack_{0}", item->ItemId));
            tile->SetActive(true);
            if (IAPPackItemTile* pack = tile->FindComponent<IAPPackItemTile>()) {
                pack->Init(item, bundles->Name.value_or(""), owned);
                pack->SetDragControl(m_GridScrollView.Get());
            }
            made.push_back(tile);
        }
        // Goes through the clones backwards and moves each to the end of the table, which reverses
        // them: packs made as A, B, C end up as C, B, A.
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (engine::SceneObject* tile = it->Get()) {
                Generic::ObjectAttach(tile->GetTransform(), table->GetTransform());
                tile->SetSiblingIndex(table->GetSceneObject().GetChildCount() - 1);
            }
        }
    }
    RepositionTable();
    // Badges are refreshed a frame later, as the list's position is, when the new tiles have been
    // through a frame.
    ExtensionMethods::InvokeFrameBK(*this, "RefreshBadges", 1);
}

// Buy buttons.

void ShopBase::SetupBuyButtonFull(engine::SceneObject* buttonRoot, const StoreItemPtr& item,
                                  std::string_view storeFront, PriceRewardLabel* priceLabel) {
    if (!buttonRoot) {
        engine::Log::Info("Found no button root.");
        return;
    }
    if (engine::Button* button = buttonRoot->FindComponentInChildren<engine::Button>(true)) {
        const engine::Ref<StoreManager> store = StoreManager::Instance();
        // The click comes long after this call returns, so the lambda keeps its own copy of the
        // storefront name; the string_view argument could be dangling by then. The store is held
        // as a Ref and checked at the click, so a tap after the store has gone does nothing.
        button->SetOnClick([store, item, front = std::string(storeFront)] {
            if (StoreManager* target = store.Get()) target->ShopBuyCallback(item, front);
        });
    }
    SetupBuyButtonSounds(buttonRoot, item);
    if (priceLabel && item) {
        priceLabel->SetFromItem(*item);
    } else if (!priceLabel) {
        engine::Log::Info("Found no price label.");
    }
}

void ShopBase::SetupBuyButtonSounds(engine::SceneObject* buttonRoot, const StoreItemPtr& item) {
    // An item without a usable first cost has no price to choose a sound by, so the authored sound
    // stays.
    if (!buttonRoot || !item || !item->Costs || item->Costs->empty() || !item->Costs->front()) return;
    engine::ButtonSound* sound = buttonRoot->FindComponentInChildren<engine::ButtonSound>(true);
    if (!sound) return;
    const auto price = item->Price();
    if (!price || !price->IsCoinsOrGems()) return;  // token and sign-in prices keep the authored sound
    // Prices in other currencies have already returned, so anything that is not coins here is
    // gems.
    sound->SetSound(price->currency == TamNetClient::Store::Core::Currency::Coins ? m_coinsSpendSound
                                                                                  : m_gemsSpendSound);
}

// The pointers are borrowed from the grid and must not be kept: the next ResetTab or HideMenu
// destroys the tiles behind them.
std::vector<StoreItemTile*> ShopBase::GetActiveTiles() const {
    std::vector<StoreItemTile*> tiles;
    if (const engine::Table* table = m_storeGrid.Get()) table->GetSceneObject().GetComponentsInChildren(tiles, false);
    return tiles;
}

void ShopBase::RefreshBadges() {
    if (BadgeManager* badges = BadgeManager::Instance().Get()) badges->RefreshBadgesForScreen(GetPanel("Shop Window"));
}

// Tiers.

void ShopBase::OnPurchaseComplete(StoreManager* sender, StoreItemPtr item) {
    if (m_CurrentTab != ETabs::Boosts || !item) return;
    StoreManager* store = sender ? sender : StoreManager::Instance().Get();
    engine::Table* table = m_storeGrid.Get();
    if (!store || !table) return;
    const auto front = store->FindStoreFront(item->ItemId);
    if (!front || front->Name != "BoostIAP") return;
    engine::SceneObject* object = table->GetSceneObject().FindChild(fmt::format("BoostIAP_{0}", item->ItemId));
    StoreItemTile* tile = object ? object->FindComponent<StoreItemTile>() : nullptr;
    if (!tile) return;
    if (!item->Consumable) tile->SetBuyButtonVisible(false);
    // DoubleCoins has no successor to unlock, so its tile stays in place, even though another item
    // may follow it in the list.
    if (NameOf(item) == "DoubleCoins") return;
    const int32_t index = store->FindItemIndex("BoostIAP", item->ItemId);
    StoreItemPtr next;
    // The index is negative when the item is not found, and the size test stops at the end of the
    // list: in a list of five, index 2 leads to entry 3, while index 4 has no next item and the
    // buy button is hidden.
    if (index >= 0 && front->Items && static_cast<size_t>(index) + 1 < front->Items->size()) {
        next = (*front->Items)[static_cast<size_t>(index) + 1];
    }
    if (next && next->ItemEnabled) {
        const MetricsParams params{{"Pack Name", std::string(NameOf(next))}, {"Pack ID", std::to_string(next->ItemId)}};
        MetricsManager::LogEvent("Economy", "Unlocked IAP pack", &params);
        tile->Init(next, "BoostIAP");
        // The name has to follow the item now shown, or buying this next pack would look for a
        // tile under its id, find none and leave it unchanged.
        object->SetName(fmt::format("BoostIAP_{0}", next->ItemId));
    } else {
        tile->SetBuyButtonVisible(false);
    }
}

}  // namespace game
