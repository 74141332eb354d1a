#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/widgets/BoundAction.h"
#include "store/adverts/AdvertDisplayResult.h"
#include "store/core/StoreItemPtr.h"
#include "store/shop/ShopBase.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace game {

class ExpandableLayout;
class NonExpandableLayout;
class StoreManager;

/// One tile of the shop's table: a store item (a tutorial or currency pack, a bundle, a single-use boost, an
/// upgrade level) or a free-reward offer (follow a page, a rewarded video with a daily recharge, the social
/// sign-in, the daily sponsored video). It shows one of its two authored layouts, hands store items to the store
/// and refreshes its siblings once a purchase completes; offers grant their reward themselves.
class StoreItemTile final : public engine::Component {
    DESCRIBED(StoreItemTile);

public:
    using AdvertDisplayResult = Brackwell::Adverts::AdvertDisplayResult;
    enum class TileType : int32_t { IAP = 0, Boost = 1, Upgrade = 2, Earn = 3, Facebook = 4, SponsoredVideo = 5 };

    StoreItemTile();

    /// A store item shown from the named front.
    void Init(const StoreItemPtr& item, std::string_view storeFront);
    void Init(const ShopBase::EarnCoinsWaterfall& offer);
    void Init(const ShopBase::EarnCoinsData& offer);
    void InitAsFacebook();
    void InitAsSponsoredVideo();

    void BuyButtonPressed();
    void ExtraButtonPressed();
    /// Opens or closes the tile; the tile that was open closes first.
    void Toggle();
    void RefreshDisplay();
    void SetBuyButtonVisible(bool visible);
    void SetDragControl(engine::ScrollView* scrollView);

    /// The description from the item's rewards, or its own text when allowed and the language has one.
    static std::string GetRegularDescritpion(const StoreItemPtr& item, std::string_view itemName, bool allowExplicit);

    void WaterfallDisplayCallback(AdvertDisplayResult result);
    void AdDisplayCallback(AdvertDisplayResult result);

    void OnFrame() override;
    void OnDestroyed() override;

    bool IsOpen() const { return m_IsOpen; }
    TileType Type() const { return m_Type; }
    const StoreItemPtr& StoreItem() const { return m_StoreItem; }
    const std::string& StoreFront() const { return m_StoreFront; }
    int32_t UpgradeLevel() const { return m_UpgradeLevel; }

    /// The one open tile, or none.
    static StoreItemTile* OpenTile();
    /// Forgets the open tile and the last follow press; for a fresh game.
    static void ResetStatics();

    // Authored.
    engine::Ref<ExpandableLayout> m_ExpandableGroup;
    engine::Ref<NonExpandableLayout> m_NonExpandableGroup;
    std::vector<engine::Ref<engine::Button>> m_DisableIfClosed;
    std::vector<engine::BoundAction> m_OnToggle;
    glm::vec4 m_SkateboardColour{1};
    glm::vec4 m_GemColour{1};
    glm::vec4 m_CoinColour{1};
    glm::vec4 m_ScoreBoostColour{1};
    glm::vec4 m_VrokColour{1};
    glm::vec4 m_FerrazColour{1};
    glm::vec4 m_MonkeyColour{1};

private:
    void SetupCompactItem();
    void SetupBoost();
    void SetupUpgrade();
    void SetupWaterfall();
    void UseLayout(bool expandable);
    void ListenForPurchases();
    void _OnPurchaseSuccess(StoreManager* sender, StoreItemPtr item);
    std::string _GetAmount() const;
    int32_t _GetRewardCount() const;
    bool IsMysteryBox() const;
    void GrantWaterfall();

    TileType m_Type = TileType::IAP;
    int32_t m_UpgradeLevel = 0;
    StoreItemPtr m_StoreItem;
    std::string m_StoreFront;
    ShopBase::EarnCoinsData m_EarnData;
    ShopBase::EarnCoinsWaterfall m_WaterfallData;
    bool m_HasEarnData = false;
    bool m_HasWaterfallData = false;
    bool m_WaterfallActive = false;
    int64_t m_WaterfallStamp = 0;
    bool m_IsOpen = false;
    std::map<std::string, std::string, std::less<>> m_LongDescriptionMapping;
};

}  // namespace game
