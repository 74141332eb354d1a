#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/BoundAction.h"
#include "store/core/StoreItemPtr.h"
#include "store/shop/ShopBase.h"

namespace engine {
class Button;
class Label;
class Grid;
class SceneObject;
class ScrollView;
class Sprite;
}  // namespace engine

namespace game {

class BadgeComponent;
class ClippedProgressBar;
class StoreManager;

/// A tile of the packs tab: a bundle that a pack mission unlocks. It shows the bundle's name, picture and
/// rewards, the mission's objective and progress, a padlock until the mission is done and a tick once owned.
class IAPPackItemTile final : public engine::Component {
    DESCRIBED(IAPPackItemTile);

public:
    void Init(const StoreItemPtr& item, std::string_view storeFront, bool owned);
    void SetDragControl(engine::ScrollView* scrollView);
    void BuyButtonPressed();
    void Toggle();
    void SetBuyButtonVisible(bool visible);
    void RefreshDisplay() {}

    void OnDestroyed() override;

    bool IsOpen() const { return m_IsOpen; }
    const StoreItemPtr& StoreItem() const { return m_StoreItem; }
    static IAPPackItemTile* OpenTile();
    static void ResetStatics();

    // Authored.
    engine::Ref<engine::Sprite> m_ProductImage;
    engine::Ref<engine::Label> m_ProductName;
    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::SceneObject> m_Padlock;
    engine::Ref<engine::Label> m_objective;
    engine::Ref<ClippedProgressBar> m_progress;
    engine::Ref<engine::SceneObject> m_bottomPanel;
    engine::Ref<engine::SceneObject> m_tick;
    engine::Ref<engine::SceneObject> m_rewardTemplate;
    engine::Ref<engine::Grid> m_rewardGrid;
    engine::Ref<BadgeComponent> m_purchaseBadge;
    engine::Ref<BadgeComponent> m_expandBadge;
    std::vector<engine::Ref<engine::Button>> m_DisableIfClosed;
    std::vector<engine::BoundAction> m_OnToggle;

private:
    void OnPurchaseComplete(StoreManager* sender, StoreItemPtr item);
    void AddReward(const std::string& sprite, const std::string& text);

    StoreItemPtr m_StoreItem;
    std::string m_StoreFront;
    bool m_IsOpen = false;
};

}  // namespace game
