#include "ui/store/NonExpandableLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/shop/ShopBase.h"
#include "ui/store/RowWidgets.h"

namespace game {

namespace {
constexpr std::string_view kGreenDice = "Icon_Graphic_MysteryBox_green";
}

DESCRIBE(NonExpandableLayout, engine::Component) {
    FIELD(m_TitledGroup);
    FIELD(m_TitledStoreIcon);
    FIELD(m_TitleLabel);
    FIELD(m_TitledDescriptionLabel);
    FIELD(m_UntitledGroup);
    FIELD(m_StoreIcon);
    FIELD(m_DescriptionLabel);
    FIELD(m_TwoButtons);
    FIELD(m_SingleButton);
    FIELD(m_SingleIAP);
    FIELD(m_SingleEarn);
    FIELD(m_SingleColour);
    FIELD(m_PriceRewardLabel);
    FIELD(m_TopButtonLabel);
    FIELD(m_BottomButtonLabel);
    FIELD(m_IconCountLabel);
    FIELD(m_DiceTextureObject);
}

void NonExpandableLayout::SetItem(std::string_view lName, std::string_view lDesc, std::string_view lSpriteName) {
    SetName(lName);
    SetDescription(lDesc);
    RowWidgets::SetSprite(m_TitledStoreIcon, lSpriteName);
    RowWidgets::SetSprite(m_StoreIcon, lSpriteName);
}

void NonExpandableLayout::SetName(std::string_view lName) {
    const bool titled = !lName.empty();
    RowWidgets::SetActive(m_UntitledGroup, !titled);
    RowWidgets::SetActive(m_TitledGroup, titled);
    RowWidgets::SetText(m_TitleLabel, lName);
}

void NonExpandableLayout::SetDescription(std::string_view lDescription) {
    RowWidgets::SetText(m_TitledDescriptionLabel, lDescription);
    RowWidgets::SetText(m_DescriptionLabel, lDescription);
}

void NonExpandableLayout::ShowSingleButton(bool lIAP) {
    RowWidgets::SetActive(m_TwoButtons, false);
    RowWidgets::SetActive(m_SingleButton, true);
    RowWidgets::SetActive(m_SingleIAP, lIAP);
    RowWidgets::SetActive(m_SingleEarn, !lIAP);
}

void NonExpandableLayout::SetupIAP(std::string_view lName, std::string_view lDesc, std::string_view lSpriteName,
                                   const std::shared_ptr<StoreItem>& lItem, std::string_view lStoreFront) {
    SetItem(lName, lDesc, lSpriteName);
    ShowSingleButton(true);
    if (ShopBase* shop = ShopBase::For(*this)) {
        engine::SceneObject* price = m_PriceRewardLabel.Get();
        shop->SetupBuyButtonFull(m_SingleButton.Get(), lItem, lStoreFront,
                                 price ? price->FindComponent<PriceRewardLabel>() : nullptr);
    }
}

void NonExpandableLayout::SetupSingleButton(std::string_view lName, std::string_view lDesc,
                                            std::string_view lSpriteName, const std::shared_ptr<StoreItem>& lItem,
                                            std::string_view lButtonSprite, int32_t lButtonValue,
                                            std::optional<glm::vec4> lButtonColour) {
    SetItem(lName, lDesc, lSpriteName);
    if (lButtonColour && m_SingleColour) m_SingleColour->SetColour(*lButtonColour);
    ShowSingleButton(false);
    RowWidgets::SetPrice(m_PriceRewardLabel, lButtonValue, lButtonSprite == kGreenDice ? "GreenDice" : "Other",
                         lButtonSprite);
    if (ShopBase* shop = lItem ? ShopBase::For(*this) : nullptr)
        shop->SetupBuyButtonSounds(m_SingleButton.Get(), lItem);
}

void NonExpandableLayout::SetupDoubleButton(std::string_view lName, std::string_view lDesc,
                                            std::string_view lSpriteName, std::string_view lTopButtonString,
                                            std::string_view lBottomButtonString) {
    SetItem(lName, lDesc, lSpriteName);
    RowWidgets::SetActive(m_TwoButtons, true);
    RowWidgets::SetActive(m_SingleButton, false);
    RowWidgets::SetText(m_TopButtonLabel, lTopButtonString);
    RowWidgets::SetText(m_BottomButtonLabel, lBottomButtonString);
}

void NonExpandableLayout::SetIconCount(std::string_view lCountString) {
    m_IconCountLabel->SetText(lCountString);
}

void NonExpandableLayout::SetBuyButtonVisible(bool lVisible) {
    if (m_SingleButton && m_SingleButton->IsActiveSelf() != lVisible) m_SingleButton->SetActive(lVisible);
}

}  // namespace game
