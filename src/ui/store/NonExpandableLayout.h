#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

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

/// A compact shop row: an icon, a title or none, a description and one or two buttons (real-money packs, ways to
/// earn coins or gems, the social sign-in reward). It only fills the widgets that the row authors.
class NonExpandableLayout final : public engine::Component {
    DESCRIBED(NonExpandableLayout);

public:
    using StoreItem = TamNetClient::Store::Core::StoreItem;

    void SetItem(std::string_view name, std::string_view desc, std::string_view spriteName);
    /// An empty name shows the variant without a title.
    void SetName(std::string_view name);
    void SetDescription(std::string_view description);
    /// A real-money pack on the single button.
    void SetupIAP(std::string_view name, std::string_view desc, std::string_view spriteName,
                  const std::shared_ptr<StoreItem>& item, std::string_view storeFront);
    /// An earn or reward row: the single button shows `buttonValue` with `buttonSprite`.
    void SetupSingleButton(std::string_view name, std::string_view desc, std::string_view spriteName,
                           const std::shared_ptr<StoreItem>& item, std::string_view buttonSprite, int32_t buttonValue,
                           std::optional<glm::vec4> buttonColour = std::nullopt);
    void SetupDoubleButton(std::string_view name, std::string_view desc, std::string_view spriteName,
                           std::string_view topButtonString, std::string_view bottomButtonString);
    void SetIconCount(std::string_view countString);
    void SetBuyButtonVisible(bool visible);

    engine::Ref<engine::SceneObject> m_TitledGroup;
    engine::Ref<engine::Sprite> m_TitledStoreIcon;
    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<engine::Label> m_TitledDescriptionLabel;
    engine::Ref<engine::SceneObject> m_UntitledGroup;
    engine::Ref<engine::Sprite> m_StoreIcon;
    engine::Ref<engine::Label> m_DescriptionLabel;
    engine::Ref<engine::SceneObject> m_TwoButtons;
    engine::Ref<engine::SceneObject> m_SingleButton;
    engine::Ref<engine::SceneObject> m_SingleIAP;
    engine::Ref<engine::SceneObject> m_SingleEarn;
    engine::Ref<engine::Sprite> m_SingleColour;
    engine::Ref<engine::SceneObject> m_PriceRewardLabel;  // the price or reward on the single button
    engine::Ref<engine::Label> m_TopButtonLabel;
    engine::Ref<engine::Label> m_BottomButtonLabel;
    engine::Ref<engine::Label> m_IconCountLabel;
    engine::Ref<engine::SceneObject> m_DiceTextureObject;

private:
    void ShowSingleButton(bool iap);
};

}  // namespace game
