#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

/// A small product view for authored screens: named labels, buy, collect and double buttons, and upgrade bars.
/// Its buttons and their labels are found on first use and kept.
class StoreProductItem final : public engine::Component {
    DESCRIBED(StoreProductItem);

public:
    // Each label is shown as it is handed out.
    engine::Label* ProductName();
    engine::Label* ProductNamedDescription();
    engine::Label* ProductUnnamedDescription();
    engine::Label* ProductUpgradeDescription();
    engine::Label* ProductAmount();

    engine::Button* BuyButton();
    engine::Button* CollectButton();
    engine::Button* DoubleButtonA();
    engine::Button* DoubleButtonB();
    engine::Label* BuyButtonLabel();
    engine::Label* CollectButtonLabel();
    engine::Label* DoubleButtonALabel();
    engine::Label* DoubleButtonBLabel();

    /// Names the buy root "{0}_buyButton" and the description button "{0}_descButton".
    void SetNames(std::string_view baseName);
    void enableUpgradeBars(bool enabled, int32_t level);
    void enableLongDescriptionButton(bool enabled);
    void openPrizeMenu();
    void ShowBuyButton(bool show, std::string_view text);
    void ShowDoubleButton(bool show, std::string_view textA, std::string_view textB);

    // Authored.
    engine::Ref<engine::Label> m_ProductName;
    engine::Ref<engine::Label> m_ProductNamedDescription;
    engine::Ref<engine::Label> m_ProductUnnamedDescription;
    engine::Ref<engine::Label> m_ProductUpgradeDescription;
    engine::Ref<engine::Label> m_ProductAmount;
    engine::Ref<engine::Button> productLongDescriptionButton;
    engine::Ref<engine::SceneObject> m_BuyButtonRoot;
    engine::Ref<engine::SceneObject> m_CollectButtonRoot;
    engine::Ref<engine::SceneObject> m_DoubleButtonRoot;
    std::vector<engine::Ref<engine::Sprite>> upgradeButtons;
    engine::Ref<engine::SceneObject> upgradeBackground;

private:
    struct Found {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Label> label;
        bool looked = false;
    };
    Found& Lookup(Found& found, engine::SceneObject* root);
    engine::SceneObject* DoubleChild(std::string_view name) const;

    Found m_Buy;
    Found m_Collect;
    Found m_DoubleA;
    Found m_DoubleB;
};

}  // namespace game
