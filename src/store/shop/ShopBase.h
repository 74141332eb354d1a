#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "store/core/StoreItemPtr.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class SceneObject;
class ScrollView;
class Table;
class Transform;
}  // namespace engine

namespace game {

class PriceRewardLabel;
class StoreItemTile;
class StoreManager;

/// The common base of the shop screens: one scrolling table of tiles, filled per tab from the store's fronts
/// (boosts, upgrades and bundles, free-reward offers, currency packs, information, mission-unlocked packs). It
/// binds buy buttons to the store and gives them the spend sound of the item's first cost.
class ShopBase : public UIScreen {
    DESCRIBED(ShopBase);

public:
    enum class ETabs : int32_t { Boosts = 0, EarnCoins = 1, Shop = 2, Info = 3, IAPPacks = 4, None = 5 };

    /// A follow-a-page offer of the earn tab; its `localisationID` also keys the stored flag that it was taken.
    struct EarnCoinsData {
        DESCRIBED_RECORD(EarnCoinsData);

    public:
        enum class ERewardType : int32_t { Coins = 0, Gems = 1 };
        std::string localisationID;
        std::string url;
        int32_t reward = 0;
        ERewardType rewardType = ERewardType::Coins;
        glm::vec4 colour{0};
    };
    /// A rewarded-video offer of the earn tab, with a daily recharge kept under "Waterfall_" + `uniqueID`.
    struct EarnCoinsWaterfall {
        DESCRIBED_RECORD(EarnCoinsWaterfall);

    public:
        std::string localisationID;
        std::string rewardType;  // "Coin", "Gem", "Skateboard", "BoostStart", "ScoreBoost" or "Token"
        int32_t reward = 0;
        int32_t rechargeTime = 0;
        std::string uniqueID;
        glm::vec4 colour{0};
    };

    ShopBase();

    void OnStarted() override;
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;

    /// Fills the table for `tab` unless it is current already (and no rebuild is forced), then makes it current.
    virtual void SelectTab(ETabs tab, bool settingDefault, bool forceRebuild);
    virtual void OnTabSelected(ETabs tab) {}
    /// Shows the disclaimer.
    virtual void OnMoreInfo();
    virtual void OnMoreGamez() {}

    void PopulateBoostsTab();
    void PopulateEarnCoinsTab();
    void PopulateShopTab();
    void PopulateInfoTab();
    void PopulateIAPPacksTab();

    /// The name under which a currency pack's texts are keyed; the name itself when it has none.
    static std::string RemapIAP(std::string_view name);
    /// Binds the button to buying the item from the front, sets its spend sound and fills the price label.
    void SetupBuyButtonFull(engine::SceneObject* button, const StoreItemPtr& item, std::string_view storeFront,
                            PriceRewardLabel* priceLabel);
    /// Gives the button's sound the coin or gem spend sound of the item's first cost.
    void SetupBuyButtonSounds(engine::SceneObject* button, const StoreItemPtr& item);
    /// The shop above `component`, else the shop page: the one whose spend sounds a tile's buttons take.
    static ShopBase* For(const engine::Component& component);

    std::vector<StoreItemTile*> GetActiveTiles() const;
    void RefreshBadges();
    /// Puts the list back at its top.
    void ResetTablePosition();
    ETabs CurrentTab() const { return m_CurrentTab; }

    // Authored.
    engine::Ref<engine::Table> m_storeGrid;
    engine::Ref<engine::SceneObject> m_StoreItemTemplate;
    engine::Ref<engine::SceneObject> m_storeHeadingTemplate;
    engine::Ref<engine::SceneObject> m_iapPackTemplate;
    engine::Ref<engine::ScrollView> m_GridScrollView;
    std::vector<std::string> m_TieredIAP;
    engine::Ref<engine::SceneObject> m_InfoTabRoot;
    engine::Ref<engine::SceneObject> m_ChinaTelecomButtonsRoot;
    engine::Ref<engine::SceneObject> m_InfoButton;
    engine::Ref<engine::SceneObject> m_EarnCoinsButton;
    engine::Ref<engine::SceneObject> m_IAPStoreButton;
    std::string m_coinsSpendSound;  // content paths of the clips
    std::string m_gemsSpendSound;
    bool m_RestorePanel = false;
    /// The addresses of the five built-in follow offers, in their order; empty ones open nothing.
    std::vector<std::string> m_EarnCoinsAddresses;

protected:
    /// Reacts to a purchase while shown: a bought tier of the bundles turns into the next one in place.
    void OnPurchaseComplete(StoreManager* sender, StoreItemPtr item);

    ETabs m_CurrentTab = ETabs::None;
    std::vector<EarnCoinsData> m_EarnCoinsList;

private:
    StoreItemTile* _CreateTile(engine::SceneObject* tileTemplate, const StoreItemPtr& item, std::string_view itemName,
                               std::string_view namePrefix);
    void SetupTitle(std::string_view textKey);
    void ResetTab();
    void RepositionTable();
    void BuildDefaultEarnCoins();
};

}  // namespace game
