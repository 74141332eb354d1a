/*
 * Fills a shop row's authored widgets from an item's texts, price and upgrade level. Both Setup
 * overloads run the same three steps: texts and icon, then price and button sounds, then the
 * upgrade bar, which one overload hides and the other shows. The row keeps no copy of the item or
 * the level, so the widgets themselves are the state, and the level is read back from the lit
 * segments. The remaining setters change single parts of the row afterwards.
 */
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

void ExpandableLayout::Setup(std::string_view name, std::string_view shortDesc, std::string_view longDesc,
                             std::string_view spriteName, const std::shared_ptr<StoreItem>& storeItem) {
    SetItem(name, shortDesc, longDesc, spriteName);
    SetupPrice(storeItem, false);
    SetUpgradeLevel(false, 0);
}

// The short description goes in empty because the bar replaces it; the level is shown by segments
// instead of text.
void ExpandableLayout::Setup(std::string_view name, int32_t upgradeLevel, std::string_view description,
                             std::string_view spriteName, const std::shared_ptr<StoreItem>& storeItem, bool maxedOut) {
    SetItem(name, "", description, spriteName);
    SetupPrice(storeItem, maxedOut);
    SetUpgradeLevel(true, upgradeLevel);
}

void ExpandableLayout::SetupPrice(const std::shared_ptr<StoreItem>& storeItem, bool maxedOut) {
    // An item whose first cost is neither coins nor gems shows no price rather than a wrong one.
    using TamNetClient::Store::Core::Currency;
    const auto price = storeItem ? storeItem->Price() : std::nullopt;
    const bool shown = price && price->IsCoinsOrGems();
    // Both reasons for having no price end in the same -1, which SetCost takes as hide. For
    // example, 50 gems gives (true, 50), and the same item maxed out gives (true, -1).
    SetCost(shown && price->currency == Currency::Gems, shown && !maxedOut ? price->amount : -1);
    // The button gets its sounds even when the price is hidden, and the item passed on may be
    // null. Without a shop this step is skipped.
    if (ShopBase* shop = ShopBase::For(*this)) shop->SetupBuyButtonSounds(m_PrimaryButton.Get(), storeItem);
}

void ExpandableLayout::SetItem(std::string_view name, std::string_view shortDesc, std::string_view longDesc,
                               std::string_view spriteName) {
    RowWidgets::SetText(m_NameLabel, name);
    RowWidgets::SetText(m_ShortDescription, shortDesc);
    RowWidgets::SetText(m_LongDescription, longDesc);
    RowWidgets::SetSprite(m_IconSprite, spriteName);
}

void ExpandableLayout::SetCost(bool currency, int32_t cost, std::string_view spriteValue) {
    // Zero is a real price and is shown; only a negative cost hides it.
    if (cost < 0) {
        RowWidgets::SetActive(m_Cost, false);
        return;
    }
    RowWidgets::SetPrice(m_Cost, cost, currency ? "Gems" : "Coins", spriteValue);
}

void ExpandableLayout::SetUpgradeLevel(bool visible, int32_t level) {
    // A row without a bar leaves here, before the short description is touched, so its text stays
    // visible whatever is asked.
    if (!m_UpgradeBar) return;
    m_UpgradeBar->SetActive(visible);
    if (m_ShortDescription) m_ShortDescription->GetSceneObject().SetActive(!visible);
    if (!visible) return;
    for (size_t i = 0; i < m_UpgradeSegments.size(); ++i) {
        // The index is cast so that the comparison is signed: level 2 of four segments lights
        // indices 0 and 1, a negative level lights none, and a level above the segment count
        // lights them all.
        RowWidgets::SetActive(m_UpgradeSegments[i], static_cast<int32_t>(i) < level);
    }
}

// Hiding the bar leaves the segments as they were, and a level above their number reads back as no
// more than that number.
int32_t ExpandableLayout::GetUpgradeLevel() const {
    int32_t lit = 0;
    for (const auto& segment : m_UpgradeSegments) lit += RowWidgets::IsActive(segment) ? 1 : 0;
    return lit;
}

void ExpandableLayout::SetShortDescription(std::string_view description) {
    RowWidgets::SetText(m_ShortDescription, description);
}

void ExpandableLayout::SetLongDescription(std::string_view description) {
    RowWidgets::SetText(m_LongDescription, description);
}

void ExpandableLayout::SetIconCount(std::string_view countString) {
    m_IconCountLabel->SetText(countString);
}

void ExpandableLayout::SetPrimaryButton(bool enabled, std::string_view label) {
    RowWidgets::SetActive(m_PrimaryButton, enabled);
    RowWidgets::SetText(m_PrimaryButtonLabel, label);
}

void ExpandableLayout::SetSecondButton(bool enabled, std::string_view label) {
    RowWidgets::SetActive(m_SecondaryButton, enabled);
    RowWidgets::SetText(m_SecondaryButtonLabel, label);
    if (m_LongDescription) m_LongDescription->GetSceneObject().SetActive(!enabled);
}

void ExpandableLayout::SetBuyButtonVisible(bool visible) {
    // Compares with the button's own active flag, so repeated calls with the same value do not set
    // it again.
    if (m_PrimaryButton && m_PrimaryButton->IsActiveSelf() != visible) m_PrimaryButton->SetActive(visible);
}

}  // namespace game
