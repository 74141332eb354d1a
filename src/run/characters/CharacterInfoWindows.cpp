// The wardrobe's info windows: the centred item's name, price and buy button, its upgrades with their powers,
// and buying them.
#include <charconv>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/GooglePlay.h"
#include "core/save/User.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenPosition.h"
#include "meta/events/DailyEvent.h"  // IWYU pragma: keep: the current event is read through its pointer
#include "meta/events/DailyEventManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

using namespace TamNetClient::Store::Core;
using namespace TamNetClient::Rumblerun2::StoreItems;

namespace {
// The names below must match the widgets of the screen, as windows and buttons are looked up by
// them at run time.
constexpr std::string_view kOutfitWindow = "Outfit InfoWindow";
constexpr std::string_view kAccessoryWindow = "Accessory InfoWindow";
constexpr std::string_view kSkateboardWindow = "Skateboard InfoWindow";
constexpr std::string_view kGearButton = "ManagedButton GearBuyUpgrade";
constexpr std::string_view kHeadgearButton = "ManagedButton HeadGearBuyUpgrade";
constexpr std::string_view kSkateboardButton = "ManagedButton SkateboardBuyUpgrade";
constexpr std::string_view kBuyLabel = "BuyUpgradeLabel";
constexpr std::string_view kPriceInfo = "PriceInfo";
// A hat has a single upgrade, stored under the hat's name with this ending and shown in row 1.
constexpr std::string_view kHeadgearUpgrade = "Upgrade1";
// Board upgrades and their rows are numbered from 0, so 3 means "_Upgrade0" to "_Upgrade2".
constexpr int32_t kBoardUpgrades = 3;
// The platform achievements for the first and the fourth complete outfit of the first character.
constexpr std::string_view kFirstOutfitAchievement = "FirstCompleteOutfit";
constexpr std::string_view kFourOutfitsAchievement = "FourCompleteOutfits";
constexpr int32_t kMinOutfitSize = 2;

using eOutfitPower = OutfitPowerManager::eOutfitPower;
using eSkateboardPower = OutfitPowerManager::eSkateboardPower;

// The view points into the item's own string, so it must not outlive the item. An item without a
// name gives an empty view.
std::string_view NameOf(const Character::StoreItem& item) {
    return item.Name ? std::string_view(*item.Name) : std::string_view();
}

// Searches depth first at any depth and counts the root itself as a match; with duplicate names
// the first one met wins.
engine::SceneObject* FindBelow(engine::SceneObject& root, std::string_view name) {
    if (root.GetName() == name) return &root;
    for (engine::SceneObject* child : root.GetChildren()) {
        if (engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// Looks at direct children only, unlike FindBelow, and accepts a null root so that callers can
// pass on a failed lookup.
engine::SceneObject* Child(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    for (engine::SceneObject* child : root->GetSceneObject().GetChildren()) {
        if (child->GetName() == name) return child;
    }
    return nullptr;
}

void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Only the first cost package counts. Null means there is nothing to pay, which BuyItem and
// BuyUpgrade take as leave to skip the store's payment step.
const TamNetClient::Store::Core::StoreCostPackage* FirstCost(const Character::StoreItem& item) {
    return item.Costs && !item.Costs->empty() ? item.Costs->front().get() : nullptr;
}

bool HasCosts(const Character::StoreItem& item) {
    return FirstCost(item) != nullptr;
}

// Asks for a recorded purchase only. The buy paths use this rather than OwnedOrFree, because a
// free item that is not yet recorded still has to go through Purchase.
bool Owned(const Character::StoreItem& item) {
    User* user = User::Instance().Get();
    return user && user->CheckPurchase(item.ItemId);
}

std::string Remove(std::string text, std::string_view part) {
    // An empty part is found at position 0 every time and erasing it changes nothing, so the loop
    // below would never end.
    if (part.empty()) return text;
    // The search starts again from the front after each cut, so a match formed by the cut goes
    // too: taking "ab" out of "aabb" leaves "ab" and then nothing.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

std::string Localised(const Character::StoreItem* item, std::string_view suffix) {
    if (!item) return {};
    // The item's name serves as the text key. The suffix is cut from the resulting text, so
    // "Punk_Gear" would show as "Punk".
    return Remove(LocalisationManager::Text(NameOf(*item)), suffix);
}

OutfitPowerManager* Powers() {
    return OutfitPowerManager::Instance().Get();
}

const OutfitPowerManager::SkateboardPower* BoardPower(std::string_view name) {
    const OutfitPowerManager* powers = Powers();
    return powers ? powers->GetSkateboardPower(name) : nullptr;
}

// A board upgrade may exist in the store with no power, or with the type None; both count as
// having none.
bool HasBoardPower(std::string_view name) {
    const OutfitPowerManager::SkateboardPower* power = BoardPower(name);
    return power && power->m_PowerType != eSkateboardPower::None;
}
}  // namespace

// --- Widgets --------------------------------------------------------------------------------------------------

engine::Transform* Character::BuyButton(std::string_view window, std::string_view button) const {
    // The search stays inside the given window, so a button of the same name in another window is
    // not picked up. Null when either the window or the button is missing.
    engine::SceneObject* panel = FindWidget(window);
    engine::SceneObject* found = panel ? FindBelow(*panel, button) : nullptr;
    return found ? &found->GetTransform() : nullptr;
}

engine::Transform* Character::UpgradeRow(engine::Transform* window, int32_t index) const {
    if (!window) return nullptr;
    const std::string path = fmt::format("Window/Upgrades/UpgradesWidget/Upgrade_{}", index);
    engine::SceneObject* row = window->GetSceneObject().Find(path);
    // The rows may sit directly under the window or under an extra "Anchor" object, so both paths
    // are tried.
    if (!row) row = window->GetSceneObject().Find(fmt::format("Anchor/{}", path));
    return row ? &row->GetTransform() : nullptr;
}

StoreItemPtr Character::FindItem(std::string_view front, std::string_view name) const {
    const StoreManager* store = StoreManager::Instance().Get();
    return store ? store->FindItemName(front, name) : nullptr;
}

// The colour is an index into m_StickerColorList. The window code passes 0 for an item not owned,
// 1 for owned and 2 for fully upgraded. An index past the list leaves the sticker as it was.
void Character::SetSticker(engine::SceneObject* sticker, size_t colour) {
    auto* sprite = sticker ? sticker->FindComponent<engine::Sprite>() : nullptr;
    if (!sprite || colour >= m_StickerColorList.size()) return;
    const engine::Color& c = m_StickerColorList[colour];
    sprite->SetColour(glm::vec4(c.r, c.g, c.b, c.a));
}

void Character::ClearBuyPannels(engine::Transform* root) {
    // These panels are siblings of the buy button, so callers pass the button's parent. They are
    // hidden before each refill because the fill only ever shows them, and the last item's panel
    // would otherwise stay up.
    for (std::string_view name : {"FullyUpgraded", "Tokens", "NoUpgrades"}) Show(Child(root, name), false);
}

void Character::SetButtonLable(engine::Transform* root, std::string_view labelName, std::string_view content) {
    engine::SceneObject* child = Child(root, labelName);
    auto* label = child ? child->FindComponent<engine::Label>() : nullptr;
    // A missing child or label is skipped quietly, so the windows need not all carry the same set
    // of labels.
    if (!label) return;
    label->SetText(content);
    child->SetActive(true);
}

void Character::SetButtonIcon(engine::Transform* root, std::string_view iconName) {
    SetButtonIcon(root, "Sprite Icon", iconName);
}

// The child is switched on as well, because SetButtonDetails hides all the price children before
// it fills them.
void Character::SetButtonIcon(engine::Transform* root, std::string_view spriteName, std::string_view iconName) {
    engine::SceneObject* child = Child(root, spriteName);
    auto* sprite = child ? child->FindComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    if (UI* ui = UiInstance()) ui->SetSprite(sprite, iconName);
    child->SetActive(true);
}

void Character::SetOutfitCost(engine::Transform* root, std::string_view cost, bool isDiscount) {
    SetButtonLable(root, isDiscount ? "Label DiscountCost" : "Label Cost", cost);
}

// --- The buy button ---------------------------------------------------------------------------------------------

bool Character::SetButtonDetails(engine::Transform* buttonTransform, const StoreItemPtr& storeItem,
                                 void (Character::*buyCallback)()) {
    // The result drives the upgrade chain in the window code: true means the item counts as owned
    // and the next upgrade may be offered, false that the chain stops here. False does not promise
    // a visible button, since an item that cannot be bought here also gives false with the button
    // hidden. Without a button the ownership answer is still given.
    if (!buttonTransform) return storeItem && OwnedOrFree(*storeItem);
    engine::SceneObject& button = buttonTransform->GetSceneObject();
    if (!storeItem) {
        button.SetActive(false);
        return false;
    }
    if (OwnedOrFree(*storeItem)) {
        button.SetActive(false);
        return true;
    }
    const TamNetClient::Store::Core::StoreCostPackage* cost = FirstCost(*storeItem);
    const GameController* controller = GameController::Instance().Get();
    const bool signedInEver = controller && const_cast<GameController*>(controller)->hasFBLoggedInEver();
    // An item whose first cost is a Facebook login counts as owned once the player has ever logged
    // in, even if no purchase is recorded.
    if (dynamic_cast<const FacebookPackage*>(cost) && signedInEver) {
        button.SetActive(false);
        return true;
    }
    engine::SceneObject* priceObject = FindBelow(button, kPriceInfo);
    engine::Transform* price = priceObject ? &priceObject->GetTransform() : nullptr;
    // Each branch below shows only the labels it needs, so everything from the previous item is
    // hidden first.
    if (price) {
        for (engine::SceneObject* child : price->GetSceneObject().GetChildren()) child->SetActive(false);
    }
    bool usable = false;
    // The order of the branches decides what is offered: a gift is collected even if the item also
    // has a price, and an item on trial does not get as far as its price.
    if (CharacterManager::CheckGift(*storeItem)) {
        SetButtonLable(price, "Label Collect", LocalisationManager::Text("Collect"));
        usable = true;
    } else if (const DailyEventManager* events = DailyEventManager::Instance().Get();
               events && events->currentEvent && events->currentEvent->IsItemTrial(storeItem->ItemId)) {
        Show(Child(price, "Label Trial"), true);
    } else if (const auto paid = storeItem->Price(); paid && paid->IsCoinsOrGems()) {
        // A price of zero in coins or gems shows the free label in place of an amount, and the
        // button stays usable so that the item can still be claimed.
        if (paid->amount > 0) {
            SetOutfitCost(price, PriceRewardLabel::AmountText(paid->amount), storeItem->IsDiscounted());
            SetButtonIcon(price, paid->currency == Currency::Coins ? "Icon_Graphic_Coin" : "Icon_Graphic_Gem");
        } else {
            Show(Child(price, "LabelFree"), true);
        }
        usable = true;
    } else if (paid && paid->currency == Currency::Tokens) {
        // Token items are not bought with this button. A panel beside it shows progress instead,
        // for example "12/50" for 12 tokens held and 50 needed, and the button is hidden. Without
        // a main menu the count shows as 0.
        engine::Transform* parent = buttonTransform->GetParent();
        engine::SceneObject* panel = Child(parent, "Tokens");
        if (panel) {
            const MainMenuScreen* menu = MainMenuScreen::Instance().Get();
            SetButtonLable(&panel->GetTransform(), "Label Tokens",
                           fmt::format("{}/{}", menu ? menu->Tokens() : 0, paid->amount));
            if (const CharacterManager* characters = CharacterManager::Instance().Get()) {
                SetButtonIcon(&panel->GetTransform(), characters->TokenGraphicName());
            }
            panel->SetActive(true);
        }
        button.SetActive(false);
        return false;
    } else if (dynamic_cast<const FacebookPackage*>(cost)) {
        SetOutfitCost(price, "Log In", false);
        SetButtonIcon(price, "Icon_Facebook");
    }
    // An item that no branch marked as usable gets no button, but it still counts as not owned.
    if (!usable) {
        button.SetActive(false);
        return false;
    }
    if (auto* clickable = button.FindComponent<engine::Button>()) {
        // One button serves the item and its upgrades in turn, so its action is set on each call.
        // The closure holds a Ref and checks it when pressed, so a press after the screen has gone
        // does nothing.
        const engine::Ref<Character> self(this);
        engine::BoundAction::Set(clickable->onClick, engine::BoundAction(engine::Callback<>([self, buyCallback] {
                                     if (Character* screen = self.Get()) (screen->*buyCallback)();
                                 })));
    }
    button.SetActive(true);
    return false;
}

// --- Filling the windows --------------------------------------------------------------------------------------

void Character::Outfit_InfoWindowContent() {
    // Fills the window and finds the one thing the button should sell: the outfit itself, or else
    // its first piece not yet owned. Take an owned outfit "Punk" with Feet owned and Legs not:
    // Feet keeps the chain going, Legs breaks it and leaves its price on the button and itself in
    // m_CurrentOutfitUpgrade, and Torso only gets its row drawn.
    engine::Transform* window = WindowPanel(kOutfitWindow);
    const bool shown = window && window->GetSceneObject().IsActiveInHierarchy();
    // A visible window that already shows this item is left alone. Code that changes ownership
    // must therefore clear m_PreviousOutfitItem first, as the buy callbacks do, or the old price
    // stays.
    if (shown && m_PreviousOutfitItem && m_PreviousOutfitItem == m_CurrentOutfitItem) return;
    // An open tooltip describes a row of the previous item, so it is closed without being
    // remembered for reopening.
    CloseUpgradeDescription(true);
    m_PreviousOutfitItem = m_CurrentOutfitItem;
    m_CurrentOutfitUpgrade = nullptr;

    engine::Transform* button = BuyButton(kOutfitWindow, kGearButton);
    ClearBuyPannels(button ? button->GetParent() : nullptr);
    if (engine::Label* name = GetLabel("ManagedLabel GearName")) {
        name->SetText(Localised(m_CurrentOutfitItem.get(), "_Gear"));
    }
    const bool owned = SetButtonDetails(button, m_CurrentOutfitItem, &Character::Outfit_BuyCallback);
    // This must follow SetButtonDetails and come before the loop, where an upgrade that takes over
    // the button replaces the word with "Upgrade".
    SetButtonLable(button, kBuyLabel, LocalisationManager::Text("Buy"));
    SetSticker(m_Sticker_Gear.Get(), owned ? 1 : 0);
    const std::string outfit = m_CurrentOutfitItem ? std::string(NameOf(*m_CurrentOutfitItem)) : std::string();

    // Stays true as long as the outfit and every piece looked at so far are owned.
    bool chain = owned;
    for (size_t i = 0; i < m_OutfitCatagorys.size(); ++i) {
        const std::string& piece = m_OutfitCatagorys[i];
        if (chain && m_CurrentOutfitItem) {
            m_CurrentOutfitUpgrade = FindItem(piece, fmt::format("{}_{}", outfit, piece));
            // A piece missing from the store neither breaks the chain nor touches the button; the
            // next piece gets its turn.
            if (m_CurrentOutfitUpgrade) {
                // Each call sets the button afresh: an owned piece hides it, and the first one not
                // owned settles what it offers, since later pieces no longer reach this line.
                chain = SetButtonDetails(button, m_CurrentOutfitUpgrade, &Character::Outfit_UpgradeBuyCallback);
                SetButtonLable(button, kBuyLabel, LocalisationManager::Text("Upgrade"));
            }
        }
        // Rows are drawn for all pieces, whether or not the chain has broken, so the player sees
        // the powers still to come.
        DoOutfitUpgrade(window, static_cast<int32_t>(i), outfit, piece);
    }
    // An unbroken chain means nothing is left to sell. The current upgrade is cleared, so
    // BuyUpgrade finds nothing to buy.
    if (chain && m_CurrentOutfitItem) {
        m_CurrentOutfitUpgrade = nullptr;
        Show(Child(button ? button->GetParent() : nullptr, "FullyUpgraded"), true);
        SetSticker(m_Sticker_Gear.Get(), 2);
    }
}

// Same plan as the outfit window, but with one possible upgrade in place of a chain of three
// pieces. Here the row's own result also decides between the "NoUpgrades" and "FullyUpgraded"
// panels.
void Character::Accessory_InfoWindowContent() {
    engine::Transform* window = WindowPanel(kAccessoryWindow);
    const bool shown = window && window->GetSceneObject().IsActiveInHierarchy();
    if (shown && m_PreviousAccessoryItem && m_PreviousAccessoryItem == m_CurrentAccessoryItem) return;
    CloseUpgradeDescription(true);
    m_PreviousAccessoryItem = m_CurrentAccessoryItem;
    m_CurrentAccessoryUpgrade = nullptr;

    engine::Transform* button = BuyButton(kAccessoryWindow, kHeadgearButton);
    engine::Transform* parent = button ? button->GetParent() : nullptr;
    ClearBuyPannels(parent);
    if (engine::Label* name = GetLabel("ManagedLabel HeadGearName")) {
        name->SetText(Localised(m_CurrentAccessoryItem.get(), "_Headgear"));
    }
    const bool owned = SetButtonDetails(button, m_CurrentAccessoryItem, &Character::Accessory_BuyCallback);
    SetButtonLable(button, kBuyLabel, LocalisationManager::Text("Buy"));
    const std::string hat = m_CurrentAccessoryItem ? std::string(NameOf(*m_CurrentAccessoryItem)) : std::string();
    bool upgradeOwned = false;
    // The upgrade is looked up only for an owned hat; until then the button sells the hat itself.
    if (owned && m_CurrentAccessoryItem) {
        SetSticker(m_Sticker_Headgear.Get(), 1);
        m_CurrentAccessoryUpgrade = FindItem(m_AccessoryCatagory, fmt::format("{}_{}", hat, kHeadgearUpgrade));
        if (m_CurrentAccessoryUpgrade) {
            upgradeOwned =
                SetButtonDetails(button, m_CurrentAccessoryUpgrade, &Character::Accessory_UpgradeBuyCallback);
            SetButtonLable(button, kBuyLabel, LocalisationManager::Text("Upgrade"));
        }
    } else {
        SetSticker(m_Sticker_Headgear.Get(), 0);
    }
    // False means that row 1 is missing or has no power to show, so the hat is presented as having
    // no upgrades and none is kept for buying.
    if (!DoOutfitUpgrade(window, 1, hat, m_AccessoryCatagory)) {
        m_CurrentAccessoryUpgrade = nullptr;
        // With no hat centred there is nothing to make a statement about, so the panel stays
        // hidden.
        if (m_CurrentAccessoryItem) Show(Child(parent, "NoUpgrades"), true);
    } else if (upgradeOwned) {
        m_CurrentAccessoryUpgrade = nullptr;
        Show(Child(parent, "FullyUpgraded"), true);
        SetSticker(m_Sticker_Headgear.Get(), 2);
    }
}

// Same chain as the outfit window, but the upgrades are numbered "_Upgrade0" to "_Upgrade2" in the
// board's own category and are sold in that order.
void Character::Skateboard_InfoWindowContent() {
    engine::Transform* window = WindowPanel(kSkateboardWindow);
    const bool shown = window && window->GetSceneObject().IsActiveInHierarchy();
    if (shown && m_PreviousSkateboardItem && m_PreviousSkateboardItem == m_CurrentSkateboardItem) return;
    CloseUpgradeDescription(true);
    m_PreviousSkateboardItem = m_CurrentSkateboardItem;
    m_CurrentSkateboardUpgrade = nullptr;

    engine::Transform* button = BuyButton(kSkateboardWindow, kSkateboardButton);
    engine::Transform* parent = button ? button->GetParent() : nullptr;
    ClearBuyPannels(parent);
    if (engine::Label* name = GetLabel("ManagedLable SkateboardName")) {
        name->SetText(Localised(m_CurrentSkateboardItem.get(), ""));
    }
    const bool owned = SetButtonDetails(button, m_CurrentSkateboardItem, &Character::Skateboard_BuyCallback);
    SetButtonLable(button, kBuyLabel, LocalisationManager::Text("Buy"));
    SetSticker(m_Sticker_Skateboard.Get(), owned ? 1 : 0);
    const std::string board = m_CurrentSkateboardItem ? std::string(NameOf(*m_CurrentSkateboardItem)) : std::string();

    bool chain = owned;
    for (int32_t i = 0; i < kBoardUpgrades; ++i) {
        if (chain && m_CurrentSkateboardItem) {
            const std::string name = fmt::format("{}_Upgrade{}", board, i);
            m_CurrentSkateboardUpgrade = FindItem(m_SkateboardCatagory, name);
            // An upgrade without a power has a hidden row, so it is passed over: it does not take
            // the button and does not break the chain.
            if (m_CurrentSkateboardUpgrade && HasBoardPower(name)) {
                chain = SetButtonDetails(button, m_CurrentSkateboardUpgrade, &Character::Skateboard_UpgradeBuyCallback);
                SetButtonLable(button, kBuyLabel, LocalisationManager::Text("Upgrade"));
            }
        }
        DoSkateboardUpgrade(window, i, board);
    }
    if (chain && m_CurrentSkateboardItem) {
        // After the loop the member holds the first upgrade not owned, or null here when all are.
        // BuyUpgrade relies on this to know what the button sells.
        m_CurrentSkateboardUpgrade = nullptr;
        Show(Child(parent, "FullyUpgraded"), true);
        SetSticker(m_Sticker_Skateboard.Get(), 2);
    }
}

// --- Upgrade rows -----------------------------------------------------------------------------------------------

bool Character::DoOutfitUpgrade(engine::Transform* root, int32_t index, std::string_view outfitName,
                                std::string_view category, bool, int32_t) {
    // Draws one row and returns true only if it shows a power. A false result also leaves a found
    // row hidden, which the headgear window reads as "no upgrades".
    engine::Transform* row = UpgradeRow(root, index);
    if (!row) return false;
    StoreItemPtr upgrade;
    if (!outfitName.empty()) {
        // Three namings are tried in turn. For outfit "Punk", category "Legs" and index 1 they are
        // "Punk_Legs", "Punk_Upgrade1" and "Punk". A hat's upgrade is found by the second, and the
        // third lets an item that carries a power itself fill the row.
        upgrade = FindItem(category, fmt::format("{}_{}", outfitName, category));
        if (!upgrade) upgrade = FindItem(category, fmt::format("{}_Upgrade{}", outfitName, index));
        if (!upgrade) upgrade = FindItem(category, outfitName);
    }
    const OutfitPowerManager* powers = Powers();
    const OutfitPowerManager::OutfitPower* power = upgrade && powers ? powers->GetPower(NameOf(*upgrade)) : nullptr;
    if (!power || power->m_PowerType == eOutfitPower::None) {
        row->GetSceneObject().SetActive(false);
        return false;
    }
    Show(Child(row, "UpgradePoint_GreenFill"), OwnedOrFree(*upgrade));
    // Two power types give plain points and read like "+50"; the rest are percentages, read like
    // "+50%" and show the timer mark.
    const bool points =
        power->m_PowerType == eOutfitPower::PointsDistance || power->m_PowerType == eOutfitPower::PointsDuckJump;
    Show(Child(row, "UpgradePoint_Timer"), !points);
    OutfitPowerGraphic(row, static_cast<int32_t>(power->m_PowerType),
                       points ? fmt::format("+{}", power->m_Value) : fmt::format("+{}%", power->m_Value));
    row->GetSceneObject().SetActive(true);
    return true;
}

// Board counterpart of DoOutfitUpgrade. It finds the row at any depth under the window and knows
// one naming only, so there are no fallback lookups. It also has a side effect on the stage: an
// owned trail upgrade puts its trail on the board while the window is open.
bool Character::DoSkateboardUpgrade(engine::Transform* root, int32_t index, std::string_view skateboardName, bool) {
    engine::SceneObject* rowObject =
        root ? FindBelow(root->GetSceneObject(), fmt::format("Upgrade_{}", index)) : nullptr;
    if (!rowObject) return false;
    engine::Transform* row = &rowObject->GetTransform();
    const std::string name = fmt::format("{}_Upgrade{}", skateboardName, index);
    const StoreItemPtr upgrade = skateboardName.empty() ? nullptr : FindItem(m_SkateboardCatagory, name);
    const OutfitPowerManager::SkateboardPower* power = upgrade ? BoardPower(name) : nullptr;
    if (!power || power->m_PowerType == eSkateboardPower::None) {
        rowObject->SetActive(false);
        return false;
    }
    const bool has = OwnedOrFree(*upgrade);
    Show(Child(row, "UpgradePoint_GreenFill"), has);
    // The board the player rides wears its own trail while its window is open.
    if (has && m_SkateboardInfoWindowOpen && power->m_PowerType == eSkateboardPower::TrailEffect) {
        if (CharacterManager* characters = CharacterManager::Instance().Get()) {
            characters->AttachSkateboardTrail(power->m_Particles);
        }
        // The trail is only attached above. Its emitter is started later by
        // InvokeSkateboardEffect, which does nothing if the player or emitter is gone by then.
        ExtensionMethods::InvokeFrameBK(*this, "InvokeSkateboardEffect", 10);
    }
    // The sprite name is built from the power type's enum name, so renaming an enumerator also
    // means renaming its sprite and its text key below.
    if (engine::SceneObject* icon = Child(row, "UpgradePoint_SpritePower")) {
        if (auto* sprite = icon->FindComponent<engine::Sprite>(); sprite && UiInstance()) {
            UiInstance()->SetSprite(sprite, fmt::format("boardpower_{}", engine::EnumToString(power->m_PowerType)));
        }
    }
    // Boards name their powers in words, as their icons alone do not say what they do.
    if (engine::SceneObject* text = Child(row, "UpgradePoint_AmountLabel")) {
        if (auto* label = text->FindComponent<engine::Label>()) {
            label->SetText(
                LocalisationManager::Text(fmt::format("SkateboardPower_{}", engine::EnumToString(power->m_PowerType))));
        }
    }
    rowObject->SetActive(true);
    return true;
}

void Character::OutfitPowerGraphic(engine::Transform* transform, int32_t outfitPower, std::string_view text) {
    if (engine::SceneObject* icon = Child(transform, "UpgradePoint_SpritePower")) {
        // The power's number is the index into the twelve icon names. A negative number turns into
        // a huge one in this cast and so fails the range check below as well.
        const size_t index = static_cast<size_t>(outfitPower);
        // A power with no icon of its own shows none, rather than whichever icon the row showed last.
        const bool drawn = index < m_OutfitPowerNames.size() && !m_OutfitPowerNames[index].empty();
        icon->SetActive(drawn);
        auto* sprite = icon->FindComponent<engine::Sprite>();
        if (drawn && sprite && UiInstance()) UiInstance()->SetSprite(sprite, m_OutfitPowerNames[index]);
    }
    if (engine::SceneObject* amount = Child(transform, "UpgradePoint_AmountLabel")) {
        if (auto* label = amount->FindComponent<engine::Label>()) label->SetText(text);
    }
}

// --- Buying -----------------------------------------------------------------------------------------------------

bool Character::BuyItem(const StoreItemPtr& item, std::string_view category, void (Character::*retry)()) {
    // Returns true only when the item has just been recorded as bought; the callers refill, equip
    // and animate on that alone. False covers a missing item or store, an item already owned, and
    // a payment that did not go through.
    StoreManager* store = StoreManager::Instance().Get();
    // A retry after a top-up may find the item bought meanwhile: it is never paid for twice.
    if (!item || !store || Owned(*item)) return false;
    const engine::Ref<Character> self(this);
    // An item without a cost skips the payment but is still recorded below, so that it counts as
    // purchased from then on.
    if (HasCosts(*item)) {
        const bool paid = store->Purchase(item, StoreManager::RetryCallback([self, retry] {
                                              // The store may call this later, so it goes through
                                              // the Ref. It runs the whole buy callback again,
                                              // including the ownership check at the top of
                                              // BuyItem.
                                              if (Character* screen = self.Get()) (screen->*retry)();
                                          }));
        if (!paid) return false;
    }
    // The last argument marks the item itself rather than an upgrade, so Purchase also stores it
    // as the player's choice and clears the marks on its tile.
    Purchase(item, category, false);
    return true;
}

void Character::Outfit_BuyCallback() {
    // Purchase takes the tile to update from m_ThumbnailTransform, so it has to be set before
    // BuyItem is called.
    m_ThumbnailTransform = m_ThumbnailTransformOutfit;
    const StoreItemPtr item = m_CurrentOutfitItem;
    if (!BuyItem(item, m_OutfitCatagory, &Character::Outfit_BuyCallback)) return;
    // Without this reset the refill would see the same item in an open window and return early,
    // leaving the buy button on an item already owned.
    m_PreviousOutfitItem = nullptr;
    Outfit_InfoWindowContent();
    Outfit_EquipCallback();
    PlayActionAnimation("FrontEndPurchase");
}

// Same order as for an outfit: tile, payment, forced refill, equip, and only then the animation.
void Character::Accessory_BuyCallback() {
    m_ThumbnailTransform = m_ThumbnailTransformAccessory;
    const StoreItemPtr item = m_CurrentAccessoryItem;
    if (!BuyItem(item, m_AccessoryCatagory, &Character::Accessory_BuyCallback)) return;
    m_PreviousAccessoryItem = nullptr;
    Accessory_InfoWindowContent();
    Accessory_EquipCallback();
    PlayActionAnimation("FrontEndPurchase");
}

void Character::Skateboard_BuyCallback() {
    m_ThumbnailTransform = m_ThumbnailTransformSkateboard;
    const StoreItemPtr item = m_CurrentSkateboardItem;
    if (!BuyItem(item, m_SkateboardCatagory, &Character::Skateboard_BuyCallback)) return;
    m_PreviousSkateboardItem = nullptr;
    Skateboard_InfoWindowContent();
    Skateboard_EquipCallback();
    // A new board is celebrated with a board clip rather than the general purchase one.
    // PlayActionAnimation drops it unless the current idle is playing.
    PlayActionAnimation("BoardSwitch03");
}

void Character::BuyUpgrade(eCustomisationPanels panel, void (Character::*retry)()) {
    // Kept as a local copy, because refilling the window below moves the panel's current upgrade
    // on to the next one.
    const StoreItemPtr upgrade = CurrentUpgrade(panel);
    StoreManager* store = StoreManager::Instance().Get();
    // The check runs again on a retry, so an upgrade bought in the meantime is not charged twice.
    if (!upgrade || !store || Owned(*upgrade)) return;
    if (HasCosts(*upgrade)) {
        const engine::Ref<Character> self(this);
        const bool paid = store->Purchase(upgrade, StoreManager::RetryCallback([self, retry] {
                                              if (Character* screen = self.Get()) (screen->*retry)();
                                          }));
        if (!paid) return;
    }
    const std::string_view category = panel == eCustomisationPanels::Gear       ? m_OutfitCatagory
                                      : panel == eCustomisationPanels::Headgear ? m_AccessoryCatagory
                                                                                : m_SkateboardCatagory;
    // Marked as an upgrade: it is logged and can count towards the achievements, but the stored
    // choice and the tiles stay as they are.
    Purchase(upgrade, category, true);
    switch (panel) {
        case eCustomisationPanels::Gear:
            m_PreviousOutfitItem = nullptr;
            Outfit_InfoWindowContent();
            PlayActionAnimation("FrontEndPurchase");
            break;
        case eCustomisationPanels::Headgear:
            m_PreviousAccessoryItem = nullptr;
            Accessory_InfoWindowContent();
            PlayActionAnimation("FrontEndPurchase");
            break;
        case eCustomisationPanels::Skateboard:
            // The item is passed in, so the index 0 is not used to find the power. Preview is
            // false, so a trail shown here gets no timed end.
            DisplaySkateboardPower(0, upgrade, false);
            m_PreviousSkateboardItem = nullptr;
            Skateboard_InfoWindowContent();
            break;
        case eCustomisationPanels::None:
            break;
    }
}

void Character::Outfit_UpgradeBuyCallback() {
    BuyUpgrade(eCustomisationPanels::Gear, &Character::Outfit_UpgradeBuyCallback);
}

void Character::Accessory_UpgradeBuyCallback() {
    BuyUpgrade(eCustomisationPanels::Headgear, &Character::Accessory_UpgradeBuyCallback);
}

void Character::Skateboard_UpgradeBuyCallback() {
    BuyUpgrade(eCustomisationPanels::Skateboard, &Character::Skateboard_UpgradeBuyCallback);
}

// Does the bookkeeping after a purchase and takes no payment itself; BuyItem and BuyUpgrade have
// dealt with the cost by then. It logs the purchase, and for a whole item stores the choice and
// updates the tiles. The achievements are checked last, for items and upgrades alike.
void Character::Purchase(const StoreItemPtr& storeItem, std::string_view currentCategory, bool upgrade) {
    if (!storeItem) return;
    const MetricsParams params{{std::string(NameOf(*storeItem)), std::to_string(storeItem->ItemId)}};
    MetricsManager::LogEvent("Purchase", currentCategory, &params);
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (!upgrade) {
        StoreChoice(currentCategory, *storeItem);
        if (engine::SceneObject* tile = m_ThumbnailTransform.Get()) {
            // The carousel's copies of the tile carry its name, and the item is as much bought on them.
            const engine::SceneObject* grid = tile->GetParent();
            // A tile without a parent is handled alone, through a list that holds just that tile.
            for (engine::SceneObject* same : grid ? grid->GetChildren() : std::vector<engine::SceneObject*>{tile}) {
                if (same->GetName() != tile->GetName()) continue;
                for (std::string_view mark : {"Sprite Locked", "Label Discount", "Sprite DailyEvent"}) {
                    Show(FindBelow(*same, mark), false);
                }
            }
        }
        // The reference serves one purchase only; clearing it keeps a later one from changing this
        // tile by mistake.
        m_ThumbnailTransform = {};
    }
    const int32_t vrok = CharacterManager::Index(CharacterManager::eAvatar::Vrok);
    // The outfit achievements count for Vrok alone, so a purchase made while another character is
    // selected ends here.
    if (!characters || characters->CharacterIndex() != vrok) return;
    const size_t complete = characters->FindFullOwnedOutfits(vrok, kMinOutfitSize, false).size();
    // Both tests are for an exact count, so 2 or 3 complete outfits report nothing.
    if (complete == 4) GooglePlay::CompleteAchievement(std::string(kFourOutfitsAchievement));
    if (complete == 1) GooglePlay::CompleteAchievement(std::string(kFirstOutfitAchievement));
}

// Plays a clip once and returns to the idle. It starts only from the idle, so an action already on
// screen is not interrupted and the new one is dropped, not queued.
void Character::PlayActionAnimation(std::string_view animationName) {
    VrokController* player = VrokController::Instance().Get();
    if (!player || !player->IsAnimationPlaying(m_DefaultIdle)) return;
    player->PlayAnimation(animationName);
    player->PlayAnimationQueued(m_DefaultIdle);
}

// The level comes from the first GenericUpgrade among the rewards; later ones are ignored. An item
// with no such reward is level 0.
int32_t Character::GetUpgrade(const Character::StoreItem& item) {
    if (!item.Rewards) return 0;
    for (const auto& reward : *item.Rewards) {
        if (const auto* upgrade = dynamic_cast<const GenericUpgrade*>(reward.get())) return upgrade->Level;
    }
    return 0;
}

// --- Tooltips ---------------------------------------------------------------------------------------------------

int32_t Character::UpgradeIndex() const {
    // Reads the button being pressed, so the result has meaning only while a click is being
    // handled.
    const engine::Button* pressed = engine::Button::Current();
    if (!pressed) return -1;
    const std::string& name = pressed->GetName();
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return -1;
    const std::string_view digits = std::string_view(name).substr(underscore + 1);
    int32_t index = -1;
    // Reading starts after the first underscore and stops at the first character that is no digit:
    // "Upgrade_2" gives 2 and "Upgrade_2b" does too, while "Row_A_2" gives -1 because "A" comes
    // first.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || digits.empty()) return -1;
    return index;
}

void Character::DisplayUpgradeDescription() {
    if (m_TooltipStatus) {
        CloseUpgradeDescription(false);
    } else {
        OpenUpgradeDescription(false);
    }
}

// Without force, the row and position come from the pressed button. With force, those already
// stored are used, which is how DisplayEndTween reopens the tooltip for a row chosen while it was
// closing.
void Character::OpenUpgradeDescription(bool force) {
    if (!force) {
        m_TooltipIndex = UpgradeIndex();
        if (const engine::Button* pressed = engine::Button::Current()) {
            m_TooltipPosition = pressed->GetTransform().GetPosition();
        }
    }
    engine::TweenPosition* tooltip = m_TooltipGO.Get();
    if (!tooltip) return;
    tooltip->PlayForward();
    tooltip->ResetToBeginning();
    tooltip->SetEnabled(true);
    // Set before the text is looked up, so the tooltip counts as open, and can be closed again,
    // even when no description is found.
    m_TooltipStatus = true;

    StoreItemPtr item;
    engine::Label* label = nullptr;
    if (m_TooltipGO == m_Headgear_ToolTip) {
        if (m_CurrentAccessoryItem) {
            item =
                FindItem(m_AccessoryCatagory, fmt::format("{}_{}", NameOf(*m_CurrentAccessoryItem), kHeadgearUpgrade));
        }
        label = GetLabel("ManagedLabel HeadGearTooltip");
    } else if (m_TooltipGO == m_Gear_ToolTip) {
        // The outfit rows share one tooltip, so its parent is moved to the pressed button. The
        // hat's tooltip serves a single row and stays in place.
        if (engine::Transform* parent = tooltip->GetTransform().GetParent()) parent->SetPosition(m_TooltipPosition);
        // The index may be -1 or come from an unrelated button name, so it is checked before use.
        // Index 1 picks "Legs" and looks up the outfit's "_Legs" item.
        if (m_CurrentOutfitItem && m_TooltipIndex >= 0 &&
            m_TooltipIndex < static_cast<int32_t>(m_OutfitCatagorys.size())) {
            const std::string& piece = m_OutfitCatagorys[static_cast<size_t>(m_TooltipIndex)];
            item = FindItem(piece, fmt::format("{}_{}", NameOf(*m_CurrentOutfitItem), piece));
        }
        label = GetLabel("ManagedLabel GearTooltip");
    } else {
        return;
    }
    const OutfitPowerManager* powers = Powers();
    const OutfitPowerManager::OutfitPower* power = item && powers ? powers->GetPower(NameOf(*item)) : nullptr;
    // A row without a power has nothing to describe.
    if (!label || !power) return;
    const std::string key = fmt::format("OutfitPower_{}", engine::EnumToString(power->m_PowerType));
    // The translated text is itself the format pattern, known only at run time, and takes the
    // power's value: "{}% longer" with 20 reads "20% longer". A translation must keep to
    // placeholders that fit this one value.
    label->SetText(fmt::format(fmt::runtime(LocalisationManager::Text(key)), power->m_Value));
}

// Closes the tooltip and decides whether it comes back. With row 0 open, pressing row 0 again
// stores -1 and it stays closed; pressing row 2 stores 2 and that button's position, so
// DisplayEndTween opens it there. Force always stores -1.
void Character::CloseUpgradeDescription(bool force) {
    if (!m_TooltipStatus) return;
    if (force) {
        m_TooltipIndex = -1;
    } else {
        const int32_t pressed = UpgradeIndex();
        if (pressed == m_TooltipIndex) {
            m_TooltipIndex = -1;
        } else {
            m_TooltipIndex = pressed;
            if (const engine::Button* button = engine::Button::Current()) {
                m_TooltipPosition = button->GetTransform().GetPosition();
            }
        }
    }
    m_TooltipStatus = false;
    if (engine::TweenPosition* tooltip = m_TooltipGO.Get()) {
        tooltip->PlayReverse();
        tooltip->ResetToBeginning();
        tooltip->SetEnabled(true);
    }
}

void Character::DisplayEndTween() {
    // A closed tooltip with a stored index is the sign of a switch between rows. In any other
    // state this does nothing, so it may also run after an opening tween.
    if (!m_TooltipStatus && m_TooltipIndex != -1) OpenUpgradeDescription(true);
}

}  // namespace game
