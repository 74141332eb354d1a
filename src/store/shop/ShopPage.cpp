/*
 * Drives the main shop screen: a wheel of tab buttons, a window that closes and reopens around
 * each tab change, and a scrolling table filled by the base class. Dragging or centring the wheel
 * closes the window and remembers the tab it points at; when the wheel settles, that tab is
 * selected and the window opens again. The flag m_MenuTransition marks the time in between and
 * keeps the two halves paired. A pending scroll to a mystery box waits for the table's next
 * reposition. The remaining methods are steps of the purchase tutorial, which work on the
 * tutorial's copy of a tile and on its blackout object.
 */
#include "store/shop/ShopPage.h"

#include <algorithm>
#include <cctype>

#include "backend/store/StoreMessages.h"  // IWYU pragma: keep: its records are read through pointers
#include "core/invoke/ExtensionMethods.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/Table.h"
#include "store/core/StoreManager.h"
#include "store/shop/PurchaseTutorial.h"
#include "store/shop/StoreItemTile.h"
#include "ui/components/BKWindow.h"
#include "ui/lists/BKDragScrollView.h"
#include "ui/lists/BKGridWrap.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"
#include "ui/screens/BackKey.h"
#include "ui/store/ExpandableLayout.h"

namespace game {

// The names listed here are looked up as text: ScrollToPendingTile and Tutorial2PurchaseDelayHack
// are started by InvokeBK, and SpringToMysteryBoxComplete is bound through a BoundAction. Renaming
// a method therefore means changing its strings too, which the compiler will not point out.
DESCRIBE(ShopPage, ShopBase) {
    FIELD(m_RadialGrid);
    FIELD(m_Window);
    METHOD(SpringToMysteryBox);
    METHOD(SpringToMysteryBoxComplete);
    METHOD(ScrollToPendingTile);
    METHOD(TutorialPurchaseStart);
    METHOD(Tutorial2PurchaseStart);
    METHOD(Tutorial3PurchaseStart);
    METHOD(OpenPanelAndRemoveDragScrollView);
    METHOD(Tutorial2PurchaseDelayHack);
    METHOD(RemoveDragScrollView);
    METHOD(SwipeWheelStart);
    METHOD(SwipeWheelLogicTick);
    METHOD(UpgradeButtonTapped);
    METHOD(Radial_DragCallback);
    METHOD(Radial_DragFinishCallback);
    METHOD(Radial_OnFinishCallback);
}

namespace {

// ShowMenu and HideMenu must use the same two names, or a panel that was opened stays up. The
// window's name also tells the tutorial which panel's open step to close.
constexpr std::string_view kShopWindow = "Shop Window";
constexpr std::string_view kShopMenu = "Shop Menu";

// A list that is present but empty still counts as store data; only a missing store or a missing
// list leads to the error message.
bool HasStoreFronts() {
    const StoreManager* store = StoreManager::Instance().Get();
    return store && store->StoreFrontList().has_value();
}

void SetLocation(StoreManager::StoreLocation location) {
    if (StoreManager* store = StoreManager::Instance().Get()) store->ActiveStoreLocation = location;
}

// Matches without regard to case, so "boosts" and "Boosts" both give ETabs::Boosts. A name that is
// no enum value gives nullopt, and callers then leave the tab as it is.
std::optional<ShopBase::ETabs> TabFromName(std::string_view name) {
    const engine::EnumInfo* info = engine::GetEnumInfo<ShopBase::ETabs>();
    if (!info) return std::nullopt;
    const auto lower = [](std::string_view text) {
        std::string out(text);
        // The unsigned char parameter matters: tolower is undefined for negative values, which a
        // plain char can hold.
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    for (const engine::EnumInfo::Value& value : info->Values()) {
        if (lower(value.name) == lower(name)) return static_cast<ShopBase::ETabs>(value.value);
    }
    return std::nullopt;
}

/// The centre-on-child of the scroll view's first child: the table's own, which centres on one tile.
engine::CenterOnChild* TableCentre(engine::ScrollView* view) {
    if (!view || view->GetSceneObject().GetChildCount() == 0) return nullptr;
    return view->GetSceneObject().GetChild(0).FindComponent<engine::CenterOnChild>();
}

}  // namespace

void ShopPage::OnCreated() {
    // Straight to the shop's own set-up, as it always was: the one-of-a-kind step above it would also keep the
    // page's whole root across scene loads. Instance() still finds the page by searching.
    ShopBase::OnCreated();  // NOLINT(bugprone-parent-virtual-call)
    if (BKGridWrap* wheel = m_RadialGrid.Get()) wheel->m_OnScreenItems = 1;
    if (engine::Table* table = m_storeGrid.Get()) {
        // The handler outlives no one it points to: it holds a Ref and checks it on each call. It
        // runs on every reposition and does its work only while a scroll to the mystery box is
        // pending.
        table->onReposition.Add([self = engine::Ref<ShopPage>(this)] {
            if (ShopPage* page = self.Get()) page->OnTableRepositioned();
        });
    }
}

void ShopPage::OnDisabled() {
    ShopBase::OnDisabled();
    // Drops a scroll request that was never met, so it cannot move the list at some later opening.
    springToMysetryBox = false;
}

// Opening and hiding.

void ShopPage::ShowMenuOnTab(ETabs tab) {
    // Only the Shop tab is carried over as a target. For the other tabs the target is cleared, and
    // ShowMenu_InvokeNextFrame then falls back to "BoostsButton". It has to be set before
    // ShowMenu, since the opening reads it.
    m_TargetTab = tab == ETabs::Shop ? std::optional<std::string>("ShopButton") : std::nullopt;
    ShowMenu();
}

void ShopPage::ShowMenu() {
    ShopBase::ShowMenu();
    DisplayPanel(kShopWindow, true);
    DisplayPanel(kShopMenu, true);
}

void ShopPage::ShowMenu_InvokeNextFrame() {
    ShopBase::ShowMenu_InvokeNextFrame();
    if (BKGridWrap* wheel = m_RadialGrid.Get()) {
        wheel->Init();
        const engine::Ref<ShopPage> self(this);
        // The callbacks are bound before the wheel is centred below, because that centring reaches
        // the tab selection through them.
        wheel->CenterOnChildCallback(
            [self] {
                if (ShopPage* page = self.Get()) page->Radial_OnFinishCallback();
            },
            [self](engine::SceneObject* centred) {
                if (ShopPage* page = self.Get()) page->Radial_OnCenterCallback(centred);
            });
        wheel->DragCallback(
            [self] {
                if (ShopPage* page = self.Get()) page->Radial_DragCallback();
            },
            [self] {
                if (ShopPage* page = self.Get()) page->Radial_DragFinishCallback();
            });
        wheel->ResetPosition();
    }
    // A one-time request to come back to the tab that was showing. It is used up here, and the
    // early return skips the target tab and the reset of m_CurrentTab.
    if (m_RestorePanel) {
        m_RestorePanel = false;
        SelectTab(m_CurrentTab, false, false);
        return;
    }
    if (HasStoreFronts()) {
        // With None as the current tab, the selection that follows is not skipped as already
        // current, and Radial_OnCenterCallback sees a different name whichever button is centred.
        m_CurrentTab = ETabs::None;
        const std::string target = m_TargetTab.value_or("BoostsButton");
        if (BKGridWrap* wheel = m_RadialGrid.Get()) {
            wheel->CenterOnChild(target);
        } else if (const auto tab = TabFromName(target.substr(0, target.find("Button")))) {
            // Without a wheel the tab is chosen directly from the button's name: "ShopButton" is
            // cut at "Button" to "Shop", which gives ETabs::Shop.
            SelectTab(*tab, false, false);
        }
    } else if (Message* box = Message::Instance().Get()) {
        box->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"),
                                  LocalisationManager::Text("Error_NoStoreData"), {});
    }
    SetLocation(StoreManager::StoreLocation::Menu_Store);
}

// The target lasts for one opening only, so a later plain ShowMenu starts from the default tab.
void ShopPage::HideMenu() {
    m_TargetTab.reset();
    // Before the tiles go: a lit copy of one of them puts its original back first.
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->CloseOpenStep(kShopWindow);
    DisplayPanel(kShopWindow, false);
    DisplayPanel(kShopMenu, false);
    ShopBase::HideMenu();
    if (UI* ui = UiInstance()) {
        const engine::Ref<UI> manager(ui);
        // With the shop closed, the back key goes to the application's exit handling. The Ref is
        // checked at key press, as the binding may outlast the UI object.
        BackKey::Bind([manager] {
            if (UI* live = manager.Get()) live->ExitApplicationCallback();
        });
    }
    SetLocation(StoreManager::StoreLocation::Unknown);
    if (m_OnHideCallback) {
        // Moved out and reset before the call, so it runs once, and a callback that stores a new
        // one or hides the page again does not have its change wiped afterwards.
        const engine::Callback<> callback = std::move(m_OnHideCallback);
        m_OnHideCallback.Reset();
        callback();
    }
}

// Tabs.

void ShopPage::SelectTab(ETabs tab, bool /*settingDefault*/, bool forceRebuild) {
    // The settingDefault argument is ignored; the base always receives false.
    ShopBase::SelectTab(tab, false, forceRebuild);
}

// Returns the first item of the "BoostIAP" front that is enabled, not yet bought and not one of
// the two excluded names, or null when none is left. With a disabled pack, then SkateboardPack,
// then a bought pack, then a fourth one, the fourth is returned. Without a user the purchase check
// is skipped.
StoreItemPtr ShopPage::GetActiveIAPPack() const {
    const StoreManager* store = StoreManager::Instance().Get();
    const auto front = store ? store->FindStoreFront("BoostIAP") : nullptr;
    if (!front || !front->Items) return nullptr;
    User* user = User::Instance().Get();
    for (const StoreItemPtr& item : *front->Items) {
        if (!item || !item->ItemEnabled) continue;
        if (user && user->CheckPurchase(item->ItemId)) continue;
        // An item without a name is treated as having an empty one, so it passes the exclusion and
        // can be returned.
        const std::string_view name = item->Name ? std::string_view(*item->Name) : std::string_view();
        if (name == "SkateboardPack" || name == "DoubleCoins") continue;
        return item;
    }
    return nullptr;
}

// Scrolling.

void ShopPage::ScrollToItemDelayed(engine::SceneObject* tile) {
    // The scroll view is expected on the table's direct parent. A missing table, parent, view or
    // tile ends the call without scrolling.
    engine::Table* table = m_storeGrid.Get();
    engine::Transform* parent = table ? table->GetTransform().GetParent() : nullptr;
    engine::ScrollView* view = parent ? parent->GetSceneObject().FindComponent<engine::ScrollView>() : nullptr;
    if (!tile || !view) return;
    if (engine::SpringPanel* spring = view->GetSceneObject().FindComponent<engine::SpringPanel>()) {
        spring->SetEnabled(true);
    }
    engine::CenterOnChild* centre = TableCentre(view);
    if (!centre) return;
    centre->SetEnabled(true);
    // Removing first keeps a single binding when a second scroll is asked for before the first has
    // finished.
    engine::BoundAction::Remove(centre->onFinished, engine::Ref<engine::Component>(this), "SpringToMysteryBoxComplete");
    engine::BoundAction::Add(centre->onFinished,
                             engine::BoundAction(engine::Ref<engine::Component>(this), "SpringToMysteryBoxComplete"));
    centre->CenterOn(tile->GetTransform());
}

// Ends the scroll begun by ScrollToItemDelayed: it unbinds itself and switches the centring off
// again, so centring is on for that one movement only.
void ShopPage::SpringToMysteryBoxComplete() {
    engine::Table* table = m_storeGrid.Get();
    engine::Transform* parent = table ? table->GetTransform().GetParent() : nullptr;
    engine::ScrollView* view = parent ? parent->GetSceneObject().FindComponent<engine::ScrollView>() : nullptr;
    if (engine::CenterOnChild* centre = TableCentre(view)) {
        engine::BoundAction::Remove(centre->onFinished, engine::Ref<engine::Component>(this),
                                    "SpringToMysteryBoxComplete");
        centre->SetEnabled(false);
    }
}

// Started by name and so without arguments; the tile is handed over in m_ScrollTarget. If the tile
// has gone during the delay, the reference yields null and nothing scrolls.
void ShopPage::ScrollToPendingTile() {
    ScrollToItemDelayed(m_ScrollTarget.Get());
    m_ScrollTarget.Reset();
}

void ShopPage::OnTableRepositioned() {
    // The flag is cleared only once a matching tile is found. If the table holds none yet, the
    // request stays and the next reposition tries again.
    if (!springToMysetryBox) return;
    engine::Table* table = m_storeGrid.Get();
    if (!table) return;
    for (engine::SceneObject* child : table->GetSceneObject().GetChildren()) {
        const StoreItemTile* tile = child->FindComponent<StoreItemTile>();
        if (!tile || !tile->StoreItem() || !tile->StoreItem()->Name) continue;
        // Matches by prefix and takes the first hit in child order, so any item named
        // "MysteryBox_" plus a suffix will do.
        if (!tile->StoreItem()->Name->starts_with("MysteryBox_")) continue;
        engine::Transform* parent = table->GetTransform().GetParent();
        engine::ScrollView* view = parent ? parent->GetSceneObject().FindComponent<engine::ScrollView>() : nullptr;
        if (engine::CenterOnChild* centre = TableCentre(view)) centre->SetEnabled(true);
        m_ScrollTarget = engine::Ref<engine::SceneObject>(child);
        ExtensionMethods::InvokeBK(*this, "ScrollToPendingTile", 0.3f);
        springToMysetryBox = false;
        return;
    }
}

// The wheel.

void ShopPage::Radial_OnCenterCallback(engine::SceneObject* centred) {
    if (!centred) return;
    std::string name = centred->GetName();
    // Turns the button's name into a tab name: "BoostsButton" becomes "Boosts". The 6 is the
    // length of "Button" and must change along with it.
    for (size_t at = name.find("Button"); at != std::string::npos; at = name.find("Button")) name.erase(at, 6);
    m_NextTab = name;
    const std::string current = engine::EnumToString(m_CurrentTab);
    // m_NextTab is updated even during a transition, so the last button centred before the wheel
    // settles decides the tab. A new transition starts only if the tab differs and none is
    // running.
    if (m_NextTab != current && !m_MenuTransition) Radial_DragCallback();
}

// Called by the drag itself and by a centring without a drag; the flag makes the window close just
// once for both.
void ShopPage::Radial_DragCallback() {
    if (m_MenuTransition) return;
    m_MenuTransition = true;
    if (BKWindow* window = m_Window.Get()) window->CloseWindow("");
}

void ShopPage::Radial_OnFinishCallback() {
    if (!m_MenuTransition) return;
    // The tab is filled before the window reopens. A name that fits no tab leaves the content
    // alone, but the window still opens and the transition ends, so the wheel does not get stuck.
    if (const auto tab = TabFromName(m_NextTab)) SelectTab(*tab, false, false);
    if (BKWindow* window = m_Window.Get()) window->OpenWindow();
    m_MenuTransition = false;
}

// Tutorial hooks.

void ShopPage::TutorialPurchaseStart() {
    if (BKGridWrap* wheel = m_RadialGrid.Get()) wheel->CenterOnChild("ShopButton");
    // Selects the tab at once instead of waiting for the wheel. The centring above may have begun
    // a transition, so the window is opened and the flag cleared here; a late finish callback then
    // returns early.
    SelectTab(ETabs::Shop, false, false);
    if (BKWindow* window = m_Window.Get()) window->OpenWindow();
    m_MenuTransition = false;
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->SetupTutorialUI();
    RemoveDragScrollView();
}

// Gives the copied tile its own click handling: a tap on its top part advances the tutorial and
// toggles the copy. Without a copy or a tile in it, nothing is bound.
void ShopPage::AddTutorialCallsToClone() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    engine::SceneObject* copy = tutorial ? tutorial->clone.Get() : nullptr;
    if (!copy) return;
    StoreItemTile* tile = copy->FindComponentInChildren<StoreItemTile>(true);
    if (!tile) return;
    std::vector<engine::Transform*> all;
    tile->GetSceneObject().GetComponentsInChildren(all, true);
    for (engine::Transform* transform : all) {
        if (transform->GetName() != "TopContent") continue;
        if (engine::Button* top = transform->GetSceneObject().FindComponentInChildren<engine::Button>(true)) {
            engine::BoundAction::Add(top->onClick,
                                     engine::BoundAction(engine::Ref<engine::Component>(tutorial), "NextStep"));
            engine::BoundAction::Add(top->onClick, engine::BoundAction(engine::Ref<engine::Component>(tile), "Toggle"));
        }
        // Only the first "TopContent" is considered, whether or not it holds a button.
        return;
    }
}

void ShopPage::Tutorial2PurchaseStart() {
    if (BKGridWrap* wheel = m_RadialGrid.Get()) wheel->CenterOnChild("BoostsButton");
    SelectTab(ETabs::Boosts, false, false);
    if (BKWindow* window = m_Window.Get()) window->OpenWindow();
    m_MenuTransition = false;
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->SetupTutorialUI();
    AddTutorialCallsToClone();
    // Unlike the first tutorial, the drag handles are removed half a second later, through the
    // named method.
    ExtensionMethods::InvokeBK(*this, "Tutorial2PurchaseDelayHack", 0.5f);
}

void ShopPage::Tutorial3PurchaseStart() {
    // Neither moves the wheel nor selects a tab, so the tab this step needs must already be
    // showing.
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->SetupTutorialUI();
    AddTutorialCallsToClone();
    RemoveDragScrollView();
}

void ShopPage::OpenPanelAndRemoveDragScrollView() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (tutorial) tutorial->SetupTutorialUI();
    engine::SceneObject* copy = tutorial ? tutorial->clone.Get() : nullptr;
    if (StoreItemTile* tile = copy ? copy->FindComponentInChildren<StoreItemTile>(true) : nullptr) {
        // Toggle flips the state, so it is called only on a closed tile; an open one would be
        // shut.
        if (!tile->IsOpen()) tile->Toggle();
    }
    RemoveDragScrollView();
}

void ShopPage::Tutorial2PurchaseDelayHack() {
    RemoveDragScrollView();
}

// Strips both kinds of drag handle from the tutorial's copy, while tiles in the list keep theirs.
// The closing ScrollToItem runs even when there is no copy.
void ShopPage::RemoveDragScrollView() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (!tutorial) return;
    if (engine::SceneObject* copy = tutorial->clone.Get()) {
        std::vector<engine::DragScrollView*> handles;
        copy->GetComponentsInChildren(handles, true);
        for (engine::DragScrollView* handle : handles) {
            engine::Component::Destroy(engine::Ref<engine::Component>(handle));
        }
        std::vector<BKDragScrollView*> listHandles;
        copy->GetComponentsInChildren(listHandles, true);
        for (BKDragScrollView* handle : listHandles) engine::Component::Destroy(engine::Ref<engine::Component>(handle));
    }
    tutorial->ScrollToItem();
}

void ShopPage::SwipeWheelStart() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (!tutorial) return;
    if (engine::SceneObject* hint = tutorial->tapInstruction.Get()) hint->SetActive(false);
    PurchaseTutorial::TutorialStep* step = tutorial->GetCurrentStep();
    engine::SceneObject* highlighted = nullptr;
    // A step without a panel leaves this null; the tutorial's original is then cleared and the
    // blackout stays hidden.
    if (step && step->panel) {
        highlighted = step->highlightedObjectRef.GetSceneObject(&step->panel->GetTransform());
    }
    if (highlighted) highlighted->SetActive(true);
    engine::SceneObject* blackout = tutorial->blackoutObject.Get();
    // Hidden while it changes parent and layer, and shown again only once it sits with the
    // highlighted object.
    if (blackout) blackout->SetActive(false);
    tutorial->original = engine::Ref<engine::SceneObject>(highlighted);
    if (highlighted && blackout) {
        Generic::ObjectAttach(blackout->GetTransform(), highlighted->GetTransform());
        Generic::ForceLayer(*blackout, highlighted->GetLayer());
        blackout->SetActive(true);
    }
}

void ShopPage::SwipeWheelLogicTick() {
    // Does nothing until the wheel has brought up the Boosts tab; that is what completes the swipe
    // step.
    if (m_CurrentTab != ETabs::Boosts) return;
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (!tutorial) return;
    if (engine::SceneObject* blackout = tutorial->blackoutObject.Get()) {
        blackout->SetActive(false);
        // Undoes the attachment made in SwipeWheelStart by returning the blackout to the
        // tutorial's own parent and layer before the next step begins.
        Generic::ObjectAttach(blackout->GetTransform(), tutorial->GetTransform());
        Generic::ForceLayer(*blackout, tutorial->GetSceneObject().GetLayer());
        blackout->SetActive(true);
    }
    tutorial->NextStep();
}

void ShopPage::UpgradeButtonTapped() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (!tutorial) return;
    if (engine::SceneObject* highlighted = tutorial->original.Get()) {
        if (ExpandableLayout* layout = highlighted->FindComponentInChildren<ExpandableLayout>(true)) {
            // Raises the level shown by one, so 2 becomes 3; no purchase is made here. The
            // tutorial moves on even if no layout is found.
            layout->SetUpgradeLevel(true, layout->GetUpgradeLevel() + 1);
        }
    }
    tutorial->NextStep();
}

}  // namespace game
