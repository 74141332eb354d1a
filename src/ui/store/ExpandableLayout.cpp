#include "ui/store/ExpandableLayout.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"  // IWYU pragma: keep: its fields hold sprites
#include "store/shop/ShopBase.h"
#include "ui/store/RowWidgets.h"

namespace game {

DESCRIBE(ExpandableLayout, engine::Component) {
    FIELD(m_NameLabel);
    FIELD(m_ShortDescription);
    FIELD(m_LongDescription);
    FIELD(m_IconSprite);
    FIELD(m_IconCountLabel);
    FIELD(m_Cost);
    FIELD(m_UpgradeBar);
    FIELD(m_UpgradeSegments);
    FIELD(m_PrimaryButton);
    FIELD(m_PrimaryButtonLabel);
    FIELD(m_PrimaryButtonColour);
    FIELD(m_SecondaryButton);
    FIELD(m_SecondaryButtonLabel);
}

void ExpandableLayout::Setup(std::string_view lName, std::string_view lShortDesc, std::string_view lLongDesc,
                             std::string_view lSpriteName, const std::shared_ptr<StoreItem>& lStoreItem) {
    SetItem(lName, lShortDesc, lLongDesc, lSpriteName);
    SetupPrice(lStoreItem, false);
    SetUpgradeLevel(false, 0);
}

void ExpandableLayout::Setup(std::string_view lName, int32_t lUpgradeLevel, std::string_view lDescription,
                             std::string_view lSpriteName, const std::shared_ptr<StoreItem>& lStoreItem,
                             bool lMaxedOut) {
    SetItem(lName, "", lDescription, lSpriteName);
    SetupPrice(lStoreItem, lMaxedOut);
    SetUpgradeLevel(true, lUpgradeLevel);
}

void ExpandableLayout::SetupPrice(const std::shared_ptr<StoreItem>& lStoreItem, bool lMaxedOut) {
    // An item whose first cost is neither coins nor gems shows no price rather than a wrong one.
    using TamNetClient::Store::Core::Currency;
    const auto price = lStoreItem ? lStoreItem->Price() : std::nullopt;
    const bool shown = price && price->IsCoinsOrGems();
    SetCost(shown && price->currency == Currency::Gems, shown && !lMaxedOut ? price->amount : -1);
    if (ShopBase* shop = ShopBase::For(*this)) shop->SetupBuyButtonSounds(m_PrimaryButton.Get(), lStoreItem);
}

void ExpandableLayout::SetItem(std::string_view lName, std::string_view lShortDesc, std::string_view lLongDesc,
                               std::string_view lSpriteName) {
    RowWidgets::SetText(m_NameLabel, lName);
    RowWidgets::SetText(m_ShortDescription, lShortDesc);
    RowWidgets::SetText(m_LongDescription, lLongDesc);
    RowWidgets::SetSprite(m_IconSprite, lSpriteName);
}

void ExpandableLayout::SetCost(bool lCurrency, int32_t lCost, std::string_view lSpriteValue) {
    if (lCost < 0) {
        RowWidgets::SetActive(m_Cost, false);
        return;
    }
    RowWidgets::SetPrice(m_Cost, lCost, lCurrency ? "Gems" : "Coins", lSpriteValue);
}

void ExpandableLayout::SetUpgradeLevel(bool lVisible, int32_t lLevel) {
    if (!m_UpgradeBar) return;
    m_UpgradeBar->SetActive(lVisible);
    if (m_ShortDescription) m_ShortDescription->GetSceneObject().SetActive(!lVisible);
    if (!lVisible) return;
    for (size_t i = 0; i < m_UpgradeSegments.size(); ++i) {
        RowWidgets::SetActive(m_UpgradeSegments[i], static_cast<int32_t>(i) < lLevel);
    }
}

int32_t ExpandableLayout::GetUpgradeLevel() const {
    int32_t lit = 0;
    for (const auto& segment : m_UpgradeSegments) lit += RowWidgets::IsActive(segment) ? 1 : 0;
    return lit;
}

void ExpandableLayout::SetShortDescription(std::string_view lDescription) {
    RowWidgets::SetText(m_ShortDescription, lDescription);
}

void ExpandableLayout::SetLongDescription(std::string_view lDescription) {
    RowWidgets::SetText(m_LongDescription, lDescription);
}

void ExpandableLayout::SetIconCount(std::string_view lCountString) {
    m_IconCountLabel->SetText(lCountString);
}

void ExpandableLayout::SetPrimaryButton(bool lEnabled, std::string_view lLabel) {
    RowWidgets::SetActive(m_PrimaryButton, lEnabled);
    RowWidgets::SetText(m_PrimaryButtonLabel, lLabel);
}

void ExpandableLayout::SetSecondButton(bool lEnabled, std::string_view lLabel) {
    RowWidgets::SetActive(m_SecondaryButton, lEnabled);
    RowWidgets::SetText(m_SecondaryButtonLabel, lLabel);
    if (m_LongDescription) m_LongDescription->GetSceneObject().SetActive(!lEnabled);
}

void ExpandableLayout::SetBuyButtonVisible(bool lVisible) {
    if (m_PrimaryButton && m_PrimaryButton->IsActiveSelf() != lVisible) m_PrimaryButton->SetActive(lVisible);
}

}  // namespace game
