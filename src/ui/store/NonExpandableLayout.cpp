/*
 * Fills a compact shop row and switches between its authored variants: titled or untitled, and one
 * button or two. Each of the three setup methods first sets the texts and icon, then picks the
 * button group and fills in what that group shows. Texts and icon are written to both the titled
 * and the untitled widgets, so the name alone decides which set is seen. For a single button, the
 * shop found through ShopBase does the further button setup, and without a shop that part is
 * skipped.
 */
#include "ui/store/NonExpandableLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/labels/PriceRewardLabel.h"
#include "store/shop/ShopBase.h"
#include "ui/store/RowWidgets.h"

namespace game {

namespace {
// Matched exactly against the button sprite to choose the kind of price label.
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

void NonExpandableLayout::SetItem(std::string_view name, std::string_view desc, std::string_view spriteName) {
    SetName(name);
    SetDescription(desc);
    RowWidgets::SetSprite(m_TitledStoreIcon, spriteName);
    RowWidgets::SetSprite(m_StoreIcon, spriteName);
}

// The two groups always get opposite states, so calling this again with or without a name swaps
// the variant without refilling the description or icon.
void NonExpandableLayout::SetName(std::string_view name) {
    const bool titled = !name.empty();
    RowWidgets::SetActive(m_UntitledGroup, !titled);
    RowWidgets::SetActive(m_TitledGroup, titled);
    RowWidgets::SetText(m_TitleLabel, name);
}

void NonExpandableLayout::SetDescription(std::string_view description) {
    RowWidgets::SetText(m_TitledDescriptionLabel, description);
    RowWidgets::SetText(m_DescriptionLabel, description);
}

// Sets all four objects on each call, so a row that showed two buttons or the other single variant
// before leaves nothing of it switched on.
void NonExpandableLayout::ShowSingleButton(bool iap) {
    RowWidgets::SetActive(m_TwoButtons, false);
    RowWidgets::SetActive(m_SingleButton, true);
    RowWidgets::SetActive(m_SingleIAP, iap);
    RowWidgets::SetActive(m_SingleEarn, !iap);
}

void NonExpandableLayout::SetupIAP(std::string_view name, std::string_view desc, std::string_view spriteName,
                                   const std::shared_ptr<StoreItem>& item, std::string_view storeFront) {
    SetItem(name, desc, spriteName);
    ShowSingleButton(true);
    if (ShopBase* shop = ShopBase::For(*this)) {
        engine::SceneObject* price = m_PriceRewardLabel.Get();
        // The price label is optional: when the row has no such object, the shop gets a null label
        // in its place.
        shop->SetupBuyButtonFull(m_SingleButton.Get(), item, storeFront,
                                 price ? price->FindComponent<PriceRewardLabel>() : nullptr);
    }
}

void NonExpandableLayout::SetupSingleButton(std::string_view name, std::string_view desc, std::string_view spriteName,
                                            const std::shared_ptr<StoreItem>& item, std::string_view buttonSprite,
                                            int32_t buttonValue, std::optional<glm::vec4> buttonColour) {
    SetItem(name, desc, spriteName);
    // Without a colour the button keeps the tint it already has, including one set by an earlier
    // call.
    if (buttonColour && m_SingleColour) m_SingleColour->SetColour(*buttonColour);
    ShowSingleButton(false);
    // Only the sprite named by kGreenDice selects "GreenDice"; every other name, an empty one
    // included, gives "Other". The sprite name itself is passed on in both cases.
    RowWidgets::SetPrice(m_PriceRewardLabel, buttonValue, buttonSprite == kGreenDice ? "GreenDice" : "Other",
                         buttonSprite);
    // A row without an item never looks for the shop and gets no button sounds from this call.
    if (ShopBase* shop = item ? ShopBase::For(*this) : nullptr) shop->SetupBuyButtonSounds(m_SingleButton.Get(), item);
}

void NonExpandableLayout::SetupDoubleButton(std::string_view name, std::string_view desc, std::string_view spriteName,
                                            std::string_view topButtonString, std::string_view bottomButtonString) {
    SetItem(name, desc, spriteName);
    RowWidgets::SetActive(m_TwoButtons, true);
    RowWidgets::SetActive(m_SingleButton, false);
    RowWidgets::SetText(m_TopButtonLabel, topButtonString);
    RowWidgets::SetText(m_BottomButtonLabel, bottomButtonString);
}

void NonExpandableLayout::SetIconCount(std::string_view countString) {
    m_IconCountLabel->SetText(countString);
}

void NonExpandableLayout::SetBuyButtonVisible(bool visible) {
    // Acts on the single button only, so the pair of buttons is unaffected, and skips the call
    // when the state already matches.
    if (m_SingleButton && m_SingleButton->IsActiveSelf() != visible) m_SingleButton->SetActive(visible);
}

}  // namespace game
