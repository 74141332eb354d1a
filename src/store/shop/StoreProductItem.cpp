/*
 * Hands out the labels and buttons of an authored product view and switches its parts on and off.
 * Callers fill the view through accessors that return null when a part is not authored, so each
 * result has to be checked. The five text labels become visible as a side effect of being asked
 * for, while buttons and button labels are searched for under their root objects and remembered.
 * The Show and enable methods build on those accessors and the authored references, and the
 * description button leads back here to open the prize popup.
 */
#include "store/shop/StoreProductItem.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "meta/mysterybox/MysteryBoxPrizePopup.h"

namespace game {

// openPrizeMenu has to stay listed under this exact name, because enableLongDescriptionButton
// binds the click to it by string.
DESCRIBE(StoreProductItem, engine::Component) {
    FIELD(m_ProductName);
    FIELD(m_ProductNamedDescription);
    FIELD(m_ProductUnnamedDescription);
    FIELD(m_ProductUpgradeDescription);
    FIELD(m_ProductAmount);
    FIELD(productLongDescriptionButton);
    FIELD(m_BuyButtonRoot);
    FIELD(m_CollectButtonRoot);
    FIELD(m_DoubleButtonRoot);
    FIELD(upgradeButtons);
    FIELD(upgradeBackground);
    METHOD(openPrizeMenu);
}

namespace {
// Activates the label's own object only, so a label under an inactive parent still does not
// appear. An unset reference gives null and changes nothing.
engine::Label* Shown(const engine::Ref<engine::Label>& label) {
    engine::Label* live = label.Get();
    if (live) live->GetSceneObject().SetActive(true);
    return live;
}
}  // namespace

engine::Label* StoreProductItem::ProductName() {
    return Shown(m_ProductName);
}
engine::Label* StoreProductItem::ProductNamedDescription() {
    return Shown(m_ProductNamedDescription);
}
engine::Label* StoreProductItem::ProductUnnamedDescription() {
    return Shown(m_ProductUnnamedDescription);
}
engine::Label* StoreProductItem::ProductUpgradeDescription() {
    return Shown(m_ProductUpgradeDescription);
}
engine::Label* StoreProductItem::ProductAmount() {
    return Shown(m_ProductAmount);
}

// The search runs once per slot, and a root that is still missing does not use it up, so a later
// call tries again. Once a root has been searched, a button that was not there stays null even if
// one is added afterwards. The label is looked for under the button, not under the root.
StoreProductItem::Found& StoreProductItem::Lookup(Found& found, engine::SceneObject* root) {
    if (found.looked || !root) return found;
    found.looked = true;
    if (engine::Button* button = root->FindComponentInChildren<engine::Button>(true)) {
        found.button = engine::Ref<engine::Button>(button);
        if (engine::Label* label = button->GetSceneObject().FindComponentInChildren<engine::Label>(true)) {
            found.label = engine::Ref<engine::Label>(label);
        }
    }
    return found;
}

// The two halves of the double button are told apart only by the names of their objects, so
// renaming "ButtonA" or "ButtonB" in the authored screen makes their accessors return null.
engine::SceneObject* StoreProductItem::DoubleChild(std::string_view name) const {
    engine::SceneObject* root = m_DoubleButtonRoot.Get();
    return root ? root->FindChild(name) : nullptr;
}

engine::Button* StoreProductItem::BuyButton() {
    return Lookup(m_Buy, m_BuyButtonRoot.Get()).button.Get();
}
engine::Button* StoreProductItem::CollectButton() {
    return Lookup(m_Collect, m_CollectButtonRoot.Get()).button.Get();
}
engine::Button* StoreProductItem::DoubleButtonA() {
    return Lookup(m_DoubleA, DoubleChild("ButtonA")).button.Get();
}
engine::Button* StoreProductItem::DoubleButtonB() {
    return Lookup(m_DoubleB, DoubleChild("ButtonB")).button.Get();
}
// Shares its slot with BuyButton, so whichever is called first does the search for both. Unlike
// the text labels, this one is not activated here.
engine::Label* StoreProductItem::BuyButtonLabel() {
    return Lookup(m_Buy, m_BuyButtonRoot.Get()).label.Get();
}
engine::Label* StoreProductItem::CollectButtonLabel() {
    return Lookup(m_Collect, m_CollectButtonRoot.Get()).label.Get();
}
engine::Label* StoreProductItem::DoubleButtonALabel() {
    return Lookup(m_DoubleA, DoubleChild("ButtonA")).label.Get();
}
engine::Label* StoreProductItem::DoubleButtonBLabel() {
    return Lookup(m_DoubleB, DoubleChild("ButtonB")).label.Get();
}

// Renaming the buy root does not disturb BuyButton, which goes through the reference and not the
// name. With "coins" the objects become "coins_buyButton" and "coins_descButton".
void StoreProductItem::SetNames(std::string_view baseName) {
    if (engine::SceneObject* buy = m_BuyButtonRoot.Get()) buy->SetName(fmt::format("{0}_buyButton", baseName));
    if (engine::Button* description = productLongDescriptionButton.Get()) {
        description->GetSceneObject().SetName(fmt::format("{0}_descButton", baseName));
    }
}

void StoreProductItem::enableUpgradeBars(bool enabled, int32_t level) {
    if (engine::SceneObject* background = upgradeBackground.Get()) background->SetActive(enabled);
    for (size_t i = 0; i < upgradeButtons.size(); ++i) {
        if (engine::Sprite* bar = upgradeButtons[i].Get()) {
            // Bars fill from the front: with five bars and level 3, indexes 0 to 2 are shown and 3
            // and 4 hidden. Level 0 hides them all, and a level above the bar count shows them
            // all.
            bar->GetSceneObject().SetActive(enabled && static_cast<int32_t>(i) < level);
        }
    }
}

void StoreProductItem::enableLongDescriptionButton(bool enabled) {
    if (!enabled) return;
    engine::Button* description = productLongDescriptionButton.Get();
    if (!description) return;
    description->GetSceneObject().SetActive(true);
    engine::BoundAction::Add(description->onClick,
                             engine::BoundAction(engine::Ref<engine::Component>(this), "openPrizeMenu"));
}

void StoreProductItem::openPrizeMenu() {
    if (MysteryBoxPrizePopup* prizes = MysteryBoxPrizePopup::Instance().Get()) prizes->ShowMenu();
}

void StoreProductItem::ShowBuyButton(bool show, std::string_view text) {
    if (engine::SceneObject* root = m_BuyButtonRoot.Get()) root->SetActive(show);
    // Empty text keeps the label's present wording, so the button can be shown or hidden without
    // retyping its price or caption.
    if (!text.empty()) {
        if (engine::Label* label = BuyButtonLabel()) label->SetText(text);
    }
}

void StoreProductItem::ShowDoubleButton(bool show, std::string_view textA, std::string_view textB) {
    if (engine::SceneObject* root = m_DoubleButtonRoot.Get()) root->SetActive(show);
    // An empty first text leaves both labels alone, even if the second is given. With a first text
    // set, the second is written as it is, empty or not.
    if (textA.empty()) return;
    if (engine::Label* label = DoubleButtonALabel()) label->SetText(textA);
    if (engine::Label* label = DoubleButtonBLabel()) label->SetText(textB);
}

}  // namespace game
