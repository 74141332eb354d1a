#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

namespace TamNetClient::Store::Core {
class StoreItem;
}

/// A shop row for an item bought with coins or gems: name, short and long description, icon, price, an optional
/// upgrade bar and up to two buttons. It only fills the widgets that the row authors.
class ExpandableLayout final : public engine::Component {
    DESCRIBED(ExpandableLayout);

public:
    using StoreItem = TamNetClient::Store::Core::StoreItem;

    /// An item to buy: its price from its first cost, no upgrade bar.
    void Setup(std::string_view name, std::string_view shortDesc, std::string_view longDesc,
               std::string_view spriteName, const std::shared_ptr<StoreItem>& storeItem);
    /// An upgrade at a level: its description as the long one, no price once maxed out.
    void Setup(std::string_view name, int32_t upgradeLevel, std::string_view description, std::string_view spriteName,
               const std::shared_ptr<StoreItem>& storeItem, bool maxedOut);
    void SetItem(std::string_view name, std::string_view shortDesc, std::string_view longDesc,
                 std::string_view spriteName);
    /// A negative cost hides the price. An empty sprite name keeps the price label's own coin or gem icon.
    void SetCost(bool currency, int32_t cost, std::string_view spriteValue = {});
    /// While the bar shows, the short description hides and the first `level` segments light.
    void SetUpgradeLevel(bool visible, int32_t level);
    int32_t GetUpgradeLevel() const;
    void SetShortDescription(std::string_view description);
    void SetLongDescription(std::string_view description);
    void SetIconCount(std::string_view countString);
    void SetPrimaryButton(bool enabled, std::string_view label);
    /// The long description shows exactly when the secondary button does not.
    void SetSecondButton(bool enabled, std::string_view label);
    void SetBuyButtonVisible(bool visible);

    engine::Ref<engine::Label> m_NameLabel;
    engine::Ref<engine::Label> m_ShortDescription;
    engine::Ref<engine::Label> m_LongDescription;
    engine::Ref<engine::Sprite> m_IconSprite;
    engine::Ref<engine::Label> m_IconCountLabel;
    engine::Ref<engine::SceneObject> m_Cost;  // the price with its coin or gem icon
    engine::Ref<engine::SceneObject> m_UpgradeBar;
    std::vector<engine::Ref<engine::SceneObject>> m_UpgradeSegments;
    engine::Ref<engine::SceneObject> m_PrimaryButton;
    engine::Ref<engine::Label> m_PrimaryButtonLabel;
    engine::Ref<engine::Sprite> m_PrimaryButtonColour;
    engine::Ref<engine::SceneObject> m_SecondaryButton;
    engine::Ref<engine::Label> m_SecondaryButtonLabel;

private:
    void SetupPrice(const std::shared_ptr<StoreItem>& storeItem, bool maxedOut);
};

}  // namespace game
