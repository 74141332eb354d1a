/*
 * An outfit screen with three wheels of store items, for headgear, gear and skateboard, each with
 * a navigation button and an info window. ShowMenu resets the state and shows the panels;
 * ShowMenu_InvokeNextFrame then fills the wheels and opens a first window. When a wheel centres a
 * tile, the item is found again by the id in the tile's name, put on the character, and saved as
 * the choice if it is owned or free. One window is open at a time: m_OpenInforWindow holds its
 * name and m_LastWindow the toggle that closes it.
 */
#include "run/characters/Character.h"

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "engine/animation/Animation.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/Widget.h"
#include "meta/badges/BadgeComponent.h"
#include "meta/badges/BadgeManager.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "run/characters/CharacterManager.h"
#include "run/player/VrokController.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/shop/PurchaseTutorial.h"
#include "store/shop/ShopPage.h"
#include "ui/components/BKWindow.h"
#include "ui/counters/UIUtil.h"
#include "ui/lists/BKGridWrap.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

using namespace TamNetClient::Store::Core;
using namespace TamNetClient::Rumblerun2::StoreItems;

// Screen_PreviewItem compares these names with store front names, so renaming one breaks that
// match.
DESCRIBE_ENUM(Character::eCustomisationPanels, Skateboard, Gear, Headgear, None);

DESCRIBE(Character, UIScreen) {
    FIELD(m_ButtonsScreen);
    FIELD(m_ButtonTweenTop);
    FIELD(m_ButtonTweenRight);
    FIELD(m_ButtonTweenBottom);
    FIELD(m_ItemGrids);
    FIELD(m_ItemPenels);
    FIELD(m_GrindRailPower);
    FIELD(m_SubCameraPosition);
    FIELD(m_StickerColorList);
    FIELD(m_Sticker_Gear);
    FIELD(m_Sticker_Headgear);
    FIELD(m_Sticker_Skateboard);
    FIELD(m_Headgear_ToolTip);
    FIELD(m_Gear_ToolTip);
    METHOD(NavButton_Top);
    METHOD(NavButton_Right);
    METHOD(NavButton_Bottom);
    METHOD(CLoseLastWindow);
    METHOD(ShowMiniStore);
    METHOD(SwipeTopWheelStart);
    METHOD(SwipTopeWheelTick);
    METHOD(SpinToTutorialHat);
    METHOD(SwipeBottomWheelTick);
    // Some of these methods are invoked by name, ClearUpInvoke by ClearUpAssets for one, so a
    // rename has to change the strings as well.
    METHOD(ClearUpAssets);
    METHOD(ClearUpInvoke);
    METHOD(StopAllAnimation);
    METHOD(Skateboard_OnFinishCallback);
    METHOD(Outfit_OnFinishCallback);
    METHOD(Accessory_OnFinishCallback);
    METHOD(Skateboard_OnDragCallback);
    METHOD(Outfit_OnDragCallback);
    METHOD(Accessory_OnDragCallback);
    METHOD(Outfit_BuyCallback);
    METHOD(Accessory_BuyCallback);
    METHOD(Skateboard_BuyCallback);
    METHOD(Outfit_UpgradeBuyCallback);
    METHOD(Accessory_UpgradeBuyCallback);
    METHOD(Skateboard_UpgradeBuyCallback);
    METHOD(Skateboard_Twitch);
    METHOD(SkateboardPreviewCallback);
    METHOD(SkateboardTrailPreview);
    METHOD(GrindrailPreview);
    METHOD(InvokeSkateboardEffect);
    METHOD(DisableParticleSystem);
    METHOD(DisplayUpgradeDescription);
    METHOD(DisplayEndTween);
}

namespace {
constexpr std::string_view kScreenLeft = "CharacterScreenLeft";
constexpr std::string_view kScreenRight = "CharacterScreenRight";
constexpr std::string_view kScreenTop = "CharacterScreenTop";
constexpr std::string_view kScreenBottom = "CharacterScreenBottom";
constexpr std::string_view kOutfitWindow = "Outfit InfoWindow";
constexpr std::string_view kAccessoryWindow = "Accessory InfoWindow";
constexpr std::string_view kSkateboardWindow = "Skateboard InfoWindow";
constexpr std::string_view kCloseWindowMessage = "CloseWindow";
// A tile name as PrepareOutfitItem builds it, category and item id; the id has to stay equal to
// kTutorialHatItem.
constexpr std::string_view kTutorialHatTile = "Headgear_1000200";
constexpr int32_t kTutorialHatItem = 1000200;
constexpr int32_t kTutorialBoardItem = 426;
constexpr float kCameraMoveTime = 0.5f;  // seconds
// Added to the panel depth by SwipeTopWheelStart and taken off again by TutorialWheelTick.
constexpr int kTutorialDepthOffset = 50;

CharacterManager* Characters() {
    return CharacterManager::Instance().Get();
}

StoreManager* Store() {
    return StoreManager::Instance().Get();
}

size_t Index(Character::eCustomisationPanels panel) {
    // The value is the index into the authored grids, tile templates and camera stands, so those
    // lists must follow the enum's order.
    return static_cast<size_t>(panel);
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, Character::eCustomisationPanels panel) {
    const size_t index = Index(panel);
    return index < list.size() ? list[index].Get() : nullptr;
}

// Depth first, this object first, inactive objects included.
engine::SceneObject* FindBelow(engine::SceneObject& root, std::string_view name) {
    // The first match wins, so a name looked up here should be unique below the root. Nothing is
    // cached: each call walks the tree again.
    if (root.GetName() == name) return &root;
    for (engine::SceneObject* child : root.GetChildren()) {
        if (engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

void SetTweenStartPause(engine::TweenPosition* tween) {
    if (!tween) return;
    // The direction is set before the rewind, so that a tween last played backwards also returns
    // to its forward start. Switching it off comes last, or it would begin to play.
    tween->PlayForward();
    tween->ResetToBeginning();
    tween->SetEnabled(false);
}

void Play(engine::TweenPosition* tween, bool forward) {
    if (tween) tween->Play(forward);
}

VrokController* Player() {
    return VrokController::Instance().Get();
}

std::string_view NameOf(const Character::StoreItem& item) {
    // An unnamed item gives an empty view. The view points into the item, so it must not outlive
    // it.
    return item.Name ? std::string_view(*item.Name) : std::string_view();
}
}  // namespace

Character::Character()
    : m_OutfitPowerNames{"",
                         "Icon_Graphic_Magnet",
                         "Icon_Graphic_DoubleJump",
                         "Icon_Graphic_ScoreMultiplier",
                         "Icon_Graphic_CoinMultiplier",
                         "Icon_Graphic_Rocket",
                         "Icon_Graphic_Skateboard",
                         "Icon_Graphic_Grind",
                         "",
                         "Icon_Graphic_100m",
                         "Icon_Graphic_Jump",
                         ""},
      m_SkateboardSwitchAnimations(
          std::make_shared<std::vector<std::string>>(std::vector<std::string>{"BoardSwitch01", "BoardSwitch02"})),
      m_SkateboardTwitchAnimations(std::make_shared<std::vector<std::string>>(
          std::vector<std::string>{"BoardTwitch01", "BoardTwitch02", "BoardTwitch01", "BoardTwitch02"})) {}

// --- Showing and hiding ---------------------------------------------------------------------------------------

void Character::ShowMenu() {
    // The skateboard window is the default start. Screen_PreviewItem can replace it, but has to be
    // called after ShowMenu, which resets both this and the override, and before
    // ShowMenu_InvokeNextFrame, which uses them.
    m_StartWindow = &Character::NavButton_Bottom;
    std::vector<BKWindow*> windows;
    GetSceneObject().GetComponentsInChildren(windows, true);
    for (BKWindow* window : windows) window->ResetToStart();
    Init();
    UIScreen::ShowMenu();
}

void Character::Init() {
    DisplayPanel(kScreenLeft, true);
    const StoreManager* store = Store();
    // Three of the four panels depend on store data; without it just the left one is shown, with
    // an error message if there is a Message instance to display it.
    if (store && store->StoreFrontList()) {
        DisplayPanel(kScreenRight, true);
        DisplayPanel(kScreenTop, true);
        DisplayPanel(kScreenBottom, true);
    } else if (Message* message = Message::Instance().Get()) {
        message->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"),
                                      LocalisationManager::Text("Error_NoStoreData"), {});
    }
    m_ItemOverrideType = eCustomisationPanels::None;
    m_ItemOverride.clear();
    m_SkateboardInfoWindowOpen = false;
    // A toggle kept from an earlier visit would make the first OpenWheel act on a window that is
    // no longer open.
    m_LastWindow = nullptr;
}

void Character::ShowMenu_InvokeNextFrame() {
    ShowNavigationButton();
    // The wheels are filled before the start window opens, so that the current items are already
    // chosen when it does.
    SetupRadialMenus(CharacterManager::CurrentName());
    if (!m_StartWindow) m_StartWindow = &Character::NavButton_Bottom;
    (this->*m_StartWindow)();
}

void Character::HideMenu() {
    // The open window's own toggle closes it, which also clears both m_LastWindow and
    // m_OpenInforWindow.
    if (m_LastWindow) (this->*m_LastWindow)();
    UIScreen::HideMenu();
    for (std::string_view panel : {kScreenLeft, kScreenRight, kScreenTop, kScreenBottom}) DisplayPanel(panel, false);
    HideNavigationButtons();
    DestroyTiles();
    // Still set when Init cleared m_LastWindow while a window was open, as CharacterIn can do; the
    // panel is then hidden directly.
    if (!m_OpenInforWindow.empty()) {
        DisplayPanel(m_OpenInforWindow, false);
        m_OpenInforWindow.clear();
    }
    if (CharacterManager* characters = Characters()) {
        characters->RefreshCharacter();
        characters->RefreshSkateboard();
    }
    _CarpetStop();
}

void Character::DestroyTiles() {
    for (eCustomisationPanels panel :
         {eCustomisationPanels::Headgear, eCustomisationPanels::Gear, eCustomisationPanels::Skateboard}) {
        Generic::DestroyChildren(At(m_ItemGrids, panel));
    }
}

void Character::ShowNavigationButton() {
    // Wheels are rewound and held while the buttons slide in; a wheel moves when OpenWheel plays
    // it.
    for (eCustomisationPanels panel :
         {eCustomisationPanels::Headgear, eCustomisationPanels::Gear, eCustomisationPanels::Skateboard}) {
        SetTweenStartPause(WheelTween(panel));
    }
    if (engine::SceneObject* buttons = m_ButtonsScreen.Get()) buttons->SetActive(true);
    for (engine::TweenPosition* tween : {m_ButtonTweenTop.Get(), m_ButtonTweenRight.Get(), m_ButtonTweenBottom.Get()})
        Play(tween, true);
}

void Character::HideNavigationButtons() {
    // Rewound as well as stopped, so the next ShowNavigationButton plays the buttons from their
    // start.
    for (engine::TweenPosition* tween : {m_ButtonTweenTop.Get(), m_ButtonTweenRight.Get(), m_ButtonTweenBottom.Get()})
        SetTweenStartPause(tween);
    for (eCustomisationPanels panel :
         {eCustomisationPanels::Headgear, eCustomisationPanels::Gear, eCustomisationPanels::Skateboard}) {
        SetTweenStartPause(WheelTween(panel));
    }
    if (engine::SceneObject* buttons = m_ButtonsScreen.Get()) buttons->SetActive(false);
}

// --- Widgets --------------------------------------------------------------------------------------------------

engine::SceneObject* Character::FindWidget(std::string_view name) const {
    return FindBelow(GetSceneObject(), name);
}

engine::Transform* Character::WindowPanel(std::string_view name) const {
    engine::SceneObject* found = FindWidget(name);
    return found ? &found->GetTransform() : nullptr;
}

engine::TweenPosition* Character::WheelTween(eCustomisationPanels panel) const {
    engine::SceneObject* wheel = nullptr;
    switch (panel) {
        case eCustomisationPanels::Skateboard:
            wheel = FindWidget(kScreenBottom);
            break;
        case eCustomisationPanels::Headgear:
        case eCustomisationPanels::Gear:
            // These two wheels slide by their first grandchild, under the holder that anchors them to an edge.
            wheel = FindWidget(panel == eCustomisationPanels::Gear ? kScreenRight : kScreenTop);
            // For gear this goes from the right-hand panel to its holder, and the return below
            // takes the holder's first child. An empty panel stops at the check after the switch.
            if (wheel && !wheel->GetChildren().empty()) wheel = wheel->GetChildren().front();
            break;
        case eCustomisationPanels::None:
            return nullptr;
    }
    if (!wheel || wheel->GetChildren().empty()) return nullptr;
    return wheel->GetChildren().front()->FindComponent<engine::TweenPosition>();
}

engine::TweenPosition* Character::ButtonTween(eCustomisationPanels panel) const {
    switch (panel) {
        case eCustomisationPanels::Headgear:
            return m_ButtonTweenTop.Get();
        case eCustomisationPanels::Gear:
            return m_ButtonTweenRight.Get();
        case eCustomisationPanels::Skateboard:
            return m_ButtonTweenBottom.Get();
        case eCustomisationPanels::None:
            break;
    }
    return nullptr;
}

// --- Navigation -----------------------------------------------------------------------------------------------

void Character::OpenWheel(eCustomisationPanels panel, engine::TweenPosition* buttonTween, InfoWindow toggle) {
    // Closing first matters even for the same wheel: the toggle flips the window, so with that
    // window still open the call below would shut it. As it is, pressing the button of an open
    // wheel closes and reopens it.
    if (m_LastWindow) (this->*m_LastWindow)();
    m_CurrentScreenType = panel;
    // The button slides away as its wheel slides in; ToggleInfoWindowClosed plays both the other
    // way.
    Play(buttonTween, false);
    Play(WheelTween(panel), true);
    (this->*toggle)();
}

void Character::NavButton_Top() {
    OpenWheel(eCustomisationPanels::Headgear, m_ButtonTweenTop.Get(), &Character::Accessory_InfoWindow);
    m_TooltipStatus = false;
    // The tooltip's tween goes back to its beginning and waits there, so a tooltip left part-way
    // earlier starts afresh with the wheel.
    if (engine::TweenPosition* tooltip = m_Headgear_ToolTip.Get()) {
        SetTweenStartPause(tooltip->GetSceneObject().FindComponentInChildren<engine::TweenPosition>(true));
    }
}

void Character::NavButton_Right() {
    OpenWheel(eCustomisationPanels::Gear, m_ButtonTweenRight.Get(), &Character::Outfit_InfoWindow);
    m_TooltipStatus = false;
    if (engine::TweenPosition* tooltip = m_Gear_ToolTip.Get()) {
        SetTweenStartPause(tooltip->GetSceneObject().FindComponentInChildren<engine::TweenPosition>(true));
    }
}

void Character::NavButton_Bottom() {
    OpenWheel(eCustomisationPanels::Skateboard, m_ButtonTweenBottom.Get(), &Character::Skateboard_InfoWindow);
}

void Character::CLoseLastWindow() {
    // The toggle clears m_LastWindow as it closes, so a second call does nothing.
    if (m_LastWindow) (this->*m_LastWindow)();
}

bool Character::DisplayInfoWindow(std::string_view panelName) {
    // Returns true when the window was opened and false when this call closed it; the callers
    // branch on that. Asking for "Outfit InfoWindow" twice opens it, then closes it and empties
    // m_OpenInforWindow.
    if (panelName == m_OpenInforWindow) {
        if (engine::SceneObject* open = FindWidget(m_OpenInforWindow)) {
            // The name goes out as the message's argument, so it is cleared after the broadcast.
            open->BroadcastMessage(kCloseWindowMessage, engine::Arg(m_OpenInforWindow), true);
        }
        m_OpenInforWindow.clear();
        return false;
    }
    // A different open window is told to close, but its toggle does not run here, so its wheel and
    // button stay as they are. OpenWheel runs that toggle beforehand through m_LastWindow.
    if (!m_OpenInforWindow.empty()) {
        if (engine::SceneObject* open = FindWidget(m_OpenInforWindow)) {
            open->BroadcastMessage(kCloseWindowMessage, engine::Arg(m_OpenInforWindow), true);
        }
    }
    m_OpenInforWindow = panelName;
    DisplayPanel(panelName, true);
    return true;
}

// A closed window leaves no toggle behind: the next navigation or hide would otherwise open it again.
void Character::ToggleInfoWindowClosed(eCustomisationPanels panel) {
    m_LastWindow = nullptr;
    Play(ButtonTween(panel), true);
    Play(WheelTween(panel), false);
}

void Character::Outfit_InfoWindow() {
    // One method both opens and closes, and DisplayInfoWindow tells which has happened. On opening
    // it records itself in m_LastWindow, so that whoever calls that pointer next gets the closing
    // half.
    if (DisplayInfoWindow(kOutfitWindow)) {
        m_LastWindow = &Character::Outfit_InfoWindow;
        m_TooltipGO = m_Gear_ToolTip;
        Outfit_InfoWindowContent();
        ChangeCamera(eCustomisationPanels::Gear);
        return;
    }
    CloseUpgradeDescription(true);
    ToggleInfoWindowClosed(eCustomisationPanels::Gear);
}

void Character::Accessory_InfoWindow() {
    if (DisplayInfoWindow(kAccessoryWindow)) {
        m_LastWindow = &Character::Accessory_InfoWindow;
        m_TooltipGO = m_Headgear_ToolTip;
        Accessory_InfoWindowContent();
        ChangeCamera(eCustomisationPanels::Headgear);
        return;
    }
    CloseUpgradeDescription(true);
    ToggleInfoWindowClosed(eCustomisationPanels::Headgear);
}

void Character::Skateboard_InfoWindow() {
    if (DisplayInfoWindow(kSkateboardWindow)) {
        m_LastWindow = &Character::Skateboard_InfoWindow;
        m_PreviousSkateboardItem = nullptr;
        // Lets Skateboard_OnCenterCallback play its switch animation; while this is false, a
        // centred board changes without one.
        m_SkateboardInfoWindowOpen = true;
        Skateboard_InfoWindowContent();
        InvokeSkateboardIn();
        RefreshBadges(kSkateboardWindow);
        ChangeCamera(eCustomisationPanels::Skateboard);
        pCurrrentCarpetTime = 0;
        StartCarpet(true);
        return;
    }
    ToggleInfoWindowClosed(eCustomisationPanels::Skateboard);
    m_DefaultIdle = "FrontEnd";
    if (VrokController* player = Player()) {
        // The transition starts at once and the idle waits behind it, so the character settles in
        // the idle that m_DefaultIdle now names.
        player->PlayAnimationInstant("BoardTransitionOut");
        player->PlayAnimationQueued("FrontEnd");
    }
    m_SkateboardInfoWindowOpen = false;
    // A twitch still pending would otherwise play after the character has left the board.
    ExtensionMethods::CancelInvokeBK(*this, "Skateboard_Twitch");
    _CarpetStop();
    EndTrailPreview();
    EndGrindPreview();
    VrokController* player = Player();
    if (player && player->TrailEmitter()) {
        player->TrailEmitter()->Stop();
        if (CharacterManager* characters = Characters()) characters->RemoveSkateboardTrail();
    }
}

void Character::ChangeCamera(eCustomisationPanels panel) {
    UI* ui = UiInstance();
    if (!ui) return;
    engine::Transform* stand =
        panel == eCustomisationPanels::None ? m_CameraPosition.Get() : At(m_SubCameraPosition, panel);
    // A panel without a camera stand leaves the camera where it is. None stands for the screen's
    // main position, not for an entry in the list.
    if (stand) ui->NewCameraPosition(stand, kCameraMoveTime);
}

void Character::ShowMiniStore() {
    if (ShopPage* shop = ShopPage::Instance().Get()) shop->ShowMenuOnTab(ShopBase::ETabs::Shop);
}

void Character::ClearUpAssets() {
    // With a call already pending, further ones are dropped, so several requests within a frame
    // lead to one ClearUpInvoke.
    if (ExtensionMethods::CheckInvokeBK(*this, "ClearUpInvoke")) return;
    ExtensionMethods::InvokeFrameBK(*this, "ClearUpInvoke", 1);
}

void Character::ClearUpInvoke() {
    // Textures and models that nothing holds any more go with their last holder; there is nothing else to free.
}

// --- Wheels ---------------------------------------------------------------------------------------------------

void Character::SetupRadialMenus(std::string_view characterName) {
    // The handlers are handed to the carousels and run later, so they hold a Ref and test it
    // instead of capturing a bare this.
    const engine::Ref<Character> self(this);
    auto centred = [self](void (Character::*method)(engine::SceneObject*)) {
        return TileCallback([self, method](engine::SceneObject* tile) {
            if (Character* screen = self.Get()) (screen->*method)(tile);
        });
    };
    auto finished = [self](void (Character::*method)()) {
        return engine::Callback<>([self, method] {
            if (Character* screen = self.Get()) (screen->*method)();
        });
    };
    // The result is null when no tile carries the wanted name. For a character called Ace the key
    // is "Outfit_Ace_Skateboard"; StoreChoice builds its key from the character and the category,
    // so patterns and categories must agree. Skateboards name a thumbnail folder, while the empty
    // path of the other two makes FillGrid ask for the clothing texture.
    m_CurrentSkateboardItem =
        SetupRadialMenu(eCustomisationPanels::Skateboard, "Outfit_{0}_Skateboard", m_SkateboardCatagory,
                        "Thumbnails/{0}", centred(&Character::Skateboard_OnCenterCallback),
                        finished(&Character::Skateboard_OnFinishCallback), characterName);
    m_CurrentOutfitItem = SetupRadialMenu(eCustomisationPanels::Gear, "Outfit_{0}_Gear", m_OutfitCatagory, "",
                                          centred(&Character::Outfit_OnCenterCallback),
                                          finished(&Character::Outfit_OnFinishCallback), characterName);
    m_CurrentAccessoryItem = SetupRadialMenu(eCustomisationPanels::Headgear, "Outfit_{0}_Headgear", m_AccessoryCatagory,
                                             "", centred(&Character::Accessory_OnCenterCallback),
                                             finished(&Character::Accessory_OnFinishCallback), characterName);
    // Comes after the three fills, so that the new tiles' badges exist when the panels are
    // refreshed.
    for (std::string_view panel :
         {kScreenLeft, kScreenRight, kScreenTop, kScreenBottom, kOutfitWindow, kAccessoryWindow, kSkateboardWindow}) {
        RefreshBadges(panel);
    }
}

StoreItemPtr Character::SetupRadialMenu(eCustomisationPanels type, std::string_view settingsPrefix,
                                        std::string_view category, std::string_view thumbnailPath,
                                        TileCallback onCenter, engine::Callback<> onFinished,
                                        std::string_view characterName) {
    std::string select;
    // A previewed item takes the place of the saved choice, but on its own wheel alone; the other
    // two still open on what was saved.
    if (type == m_ItemOverrideType && !m_ItemOverride.empty()) {
        select = m_ItemOverride;
    } else {
        SaveStore::Get(fmt::format(fmt::runtime(settingsPrefix), characterName), select);
    }
    engine::Transform* grid = At(m_ItemGrids, type);
    const StoreManager* store = Store();
    const StoreManager::StoreFrontPtr front = store ? store->FindStoreFront(category) : nullptr;
    // A list without a template for this wheel passes an empty Ref, and FillGrid then clears the
    // grid and returns null.
    StoreItemPtr selected =
        FillGrid(grid, front.get(), category,
                 Index(type) < m_ItemPenels.size() ? m_ItemPenels[Index(type)] : engine::Ref<engine::SceneObject>{},
                 thumbnailPath, characterName, select);
    if (BKGridWrap* carousel = grid ? grid->GetSceneObject().GetComponent<BKGridWrap>().Get() : nullptr) {
        engine::CenterOnChild* centre = carousel->CenterOnChildComponent();
        // The finished list keeps what it is given: one handler per wheel is enough.
        const bool hasFinished = centre && !centre->onFinished.empty();
        carousel->CenterOnChildCallback(hasFinished ? engine::Callback<>{} : std::move(onFinished),
                                        std::move(onCenter));
    }
    return selected;
}

StoreItemPtr Character::FillGrid(engine::Transform* grid, const StoreFront* storeFront,
                                 std::string_view currentCategory, const engine::Ref<engine::SceneObject>& itemPanel,
                                 std::string_view thumbnailPath, std::string_view characterName,
                                 std::string_view selectName, const TileCallback& onDoubleTapCallback,
                                 engine::Callback<> onDragStartCallback) {
    // Old tiles go before the checks, so a missing store front or template leaves an empty wheel,
    // not the previous character's items.
    Generic::DestroyChildren(grid);
    if (!grid || !storeFront || !itemPanel) return nullptr;
    int32_t characterIndex = -1;
    const auto& names = CharacterManager::CharacterNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == characterName) characterIndex = static_cast<int32_t>(i);
    }
    BKGridWrap* carousel = grid->GetSceneObject().GetComponent<BKGridWrap>().Get();
    engine::ScrollView* view = carousel ? carousel->ScrollView() : nullptr;
    const bool vertical = view && view->GetMovement() == engine::ScrollMovement::Vertical;
    const float itemSize = carousel ? carousel->GetItemSize() : 0;
    engine::Resources& resources = engine::World::Get().GetResources();

    float offset = 0;
    engine::Ref<engine::SceneObject> selectedTile;
    StoreItemPtr selectedItem;
    static const std::vector<StoreItemPtr> kNoItems;
    // A store front without an item list counts as empty; the carousel is still initialised below.
    for (const auto& item : storeFront->Items ? *storeFront->Items : kNoItems) {
        // The checks come before the tile is cloned and the offset grows, so a skipped item leaves
        // no gap: with an item size of 100, three kept items lie at 0, 100 and 200, or at 0, -100
        // and -200 on a vertical wheel.
        if (!item || !item->ItemEnabled) continue;
        if (!StoreItemExtensions::CheckCharacter(*item, characterName)) continue;
        if (CharacterManager::CheckHidden(*item) || !StoreItemExtensions::CheckPerformance(*item)) continue;
        if (GetUpgrade(*item) != 0) continue;

        engine::Ref<engine::SceneObject> tile =
            itemPanel->Clone(engine::Ref<engine::SceneObject>(&grid->GetSceneObject()));
        tile->SetActive(true);
        // This first name lives just long enough to become the badge identifier below.
        // PrepareOutfitItem then renames the tile after the category, which is the form that
        // GetStoreItem reads.
        tile->SetName(fmt::format("{}_{}", storeFront->Name.value_or(""), item->ItemId));
        // The kit lays a vertical wheel out downwards.
        tile->GetTransform().SetLocalPosition(vertical ? glm::vec3(0, -offset, 0) : glm::vec3(offset, 0, 0));
        offset += itemSize;
        if (BadgeComponent* badge = tile->FindComponent<BadgeComponent>()) badge->BadgeIdentifier = tile->GetName();

        // An item called Comet with the pattern "Thumbnails/{0}" loads "Thumbnails/Comet.png".
        const std::string path = thumbnailPath.empty()
                                     ? StoreItemExtensions::GetClothingItemTexturePath(*item, characterIndex)
                                     : fmt::format(fmt::runtime(thumbnailPath), NameOf(*item));
        if (engine::TextureWidget* thumbnail = tile->FindComponentInChildren<engine::TextureWidget>(true)) {
            std::shared_ptr<engine::Image> image = resources.Load<engine::Image>(path + ".png");
            // The wheel's own icon stands in only while the item has no picture.
            if (engine::SceneObject* icon = FindBelow(*tile, "Icon")) icon->SetActive(image == nullptr);
            // The image is tested here and for the icon before it is moved into the widget, since
            // the move can leave the pointer empty.
            thumbnail->GetSceneObject().SetActive(image != nullptr);
            thumbnail->SetImage(std::move(image));
        }
        PrepareOutfitItem(*tile, *item, currentCategory, false);
        if (onDoubleTapCallback) {
            auto* trigger = tile->FindComponent<engine::EventTrigger>();
            if (!trigger) trigger = tile->AddComponent<engine::EventTrigger>().Get();
            // A refill can destroy the tile before a tap is handled, so the action keeps a Ref and
            // tests it.
            const engine::Ref<engine::SceneObject> target = tile;
            engine::BoundAction::Set(trigger->onClick,
                                     engine::BoundAction(engine::Callback<>([tap = onDoubleTapCallback, target] {
                                         if (target) tap(target.Get());
                                     })));
        }
        // Two items of the same name both match, and the later one ends up selected.
        if (!selectName.empty() && NameOf(*item) == selectName) {
            selectedTile = tile;
            selectedItem = item;
        }
    }
    if (onDragStartCallback && view) view->onDragStarted = std::move(onDragStartCallback);
    if (carousel) {
        // Init runs after the last tile is added, so the carousel sees the whole wheel before it
        // is asked to centre one.
        carousel->Init();
        if (selectedTile) carousel->CenterOnChild(selectedTile->GetTransform());
    }
    return selectedItem;
}

void Character::PrepareOutfitItem(engine::SceneObject& outfitItem, const Character::StoreItem& storeItem,
                                  std::string_view currentCategory, bool) {
    // The id at the end is how a centred tile leads back to its item: "Gear_412" gives 412 in
    // GetStoreItem.
    outfitItem.SetName(fmt::format("{}_{}", currentCategory, storeItem.ItemId));
    if (engine::SceneObject* locked = FindBelow(outfitItem, "Sprite Locked"))
        locked->SetActive(!OwnedOrFree(storeItem));
    if (engine::SceneObject* daily = FindBelow(outfitItem, "Sprite DailyEvent")) {
        const DailyEventManager* events = DailyEventManager::Instance().Get();
        daily->SetActive(events && events->currentEvent && events->currentEvent->IsDailyEventItem(storeItem.ItemId));
    }
    engine::SceneObject* discount = FindBelow(outfitItem, "Label Discount");
    engine::Label* label = discount ? discount->FindComponentInChildren<engine::Label>(true) : nullptr;
    if (!label) return;
    float fraction = 0;
    if (storeItem.IsDiscounted()) {
        // Only a fraction strictly between 0 and 1 counts, and coins go before gems. With no coin
        // discount and 0.333 on gems the label says 33 percent; a value of 1 or more is passed
        // over.
        if (storeItem.coinDiscount() > 0 && storeItem.coinDiscount() < 1) {
            fraction = storeItem.coinDiscount();
        } else if (storeItem.gemDiscount() > 0 && storeItem.gemDiscount() < 1) {
            fraction = storeItem.gemDiscount();
        }
    }
    if (fraction <= 0) {
        label->GetSceneObject().SetActive(false);
        return;
    }
    label->GetSceneObject().SetActive(true);
    // Both objects are switched on because the label may sit below the holder, and an inactive
    // parent would hide it.
    discount->SetActive(true);
    // Rounded, not cut off: 0.666 gives 67.
    const int32_t percent = static_cast<int32_t>(std::nearbyint(fraction * 100));
    label->SetText(fmt::format(fmt::runtime(LocalisationManager::Text("CharacterMenu_PercentageOff")), percent));
}

StoreItemPtr Character::GetStoreItem(std::string_view name, std::string_view currentCategory) const {
    const std::optional<int32_t> id = StoreItemExtensions::ItemIdOfName(name);
    const StoreManager* store = Store();
    if (!id || !store) return nullptr;
    return store->FindItemID(currentCategory, *id);
}

bool Character::OwnedOrFree(const Character::StoreItem& item) const {
    User* user = User::Instance().Get();
    // An item without costs is free. With costs it needs a recorded purchase, so without a User it
    // counts as not owned. The answer decides both the lock sprite and whether a centred item is
    // saved.
    return !item.Costs || item.Costs->empty() || (user && user->CheckPurchase(item.ItemId));
}

void Character::ClearBadge(engine::SceneObject& tile) {
    if (BadgeComponent* badge = tile.FindComponent<BadgeComponent>()) badge->OnClick();
}

void Character::RefreshBadges(std::string_view panel) {
    BadgeManager* badges = BadgeManager::Instance().Get();
    if (engine::Panel* found = badges ? GetPanel(panel) : nullptr) badges->RefreshBadgesForScreen(found);
}

// --- Trying on and equipping ------------------------------------------------------------------------------------

void Character::Outfit_OnCenterCallback(engine::SceneObject* object) {
    // Saved before the null check, so a call without an object makes previous and current the same
    // item.
    m_PreviousOutfitItem = m_CurrentOutfitItem;
    if (!object) return;
    m_CurrentOutfitItem = GetStoreItem(object->GetName(), m_OutfitCatagory);
    m_ThumbnailTransformOutfit = engine::Ref<engine::SceneObject>(object);
    // A failed lookup has already cleared the current item, so later code must expect it to be
    // null.
    if (!m_CurrentOutfitItem) return;
    CharacterManager* characters = Characters();
    if (characters) {
        characters->RenderAvatar();
        // The item is put on the character before ownership is checked, so a locked one can be
        // tried on; just owned or free items are saved below.
        characters->ChangeItem("Gear", NameOf(*m_CurrentOutfitItem));
    }
    Outfit_InfoWindowContent();
    if (OwnedOrFree(*m_CurrentOutfitItem)) Outfit_EquipCallback();
    ClearBadge(*object);
}

void Character::Skateboard_OnCenterCallback(engine::SceneObject* object) {
    if (!object) return;
    m_CurrentSkateboardItem = GetStoreItem(object->GetName(), m_SkateboardCatagory);
    m_ThumbnailTransformSkateboard = engine::Ref<engine::SceneObject>(object);
    if (!m_CurrentSkateboardItem) return;
    if (CharacterManager* characters = Characters()) {
        characters->ChangeItem("Skateboard", NameOf(*m_CurrentSkateboardItem));
    }
    if (m_SkateboardInfoWindowOpen) PlayActionAnimation(m_SkateboardSwitchAnimations.Next());
    if (OwnedOrFree(*m_CurrentSkateboardItem)) Skateboard_EquipCallback();
    Skateboard_InfoWindowContent();
}

void Character::Accessory_OnCenterCallback(engine::SceneObject* object) {
    if (!object) return;
    m_CurrentAccessoryItem = GetStoreItem(object->GetName(), m_AccessoryCatagory);
    m_ThumbnailTransformAccessory = engine::Ref<engine::SceneObject>(object);
    if (!m_CurrentAccessoryItem) return;
    if (CharacterManager* characters = Characters()) {
        characters->ChangeItem("Headgear", NameOf(*m_CurrentAccessoryItem));
        characters->RenderAvatar();
    }
    Accessory_InfoWindowContent();
    if (OwnedOrFree(*m_CurrentAccessoryItem)) Accessory_EquipCallback();
}

void Character::Skateboard_OnFinishCallback() {
    // Badges of the wheel are refreshed when its movement finishes, not at each tile it centres.
    RefreshBadges(kScreenBottom);
}

void Character::StoreChoice(std::string_view category, const Character::StoreItem& item) {
    const CharacterManager* characters = Characters();
    if (!characters) return;
    // This is the key that SetupRadialMenu reads back, for instance "Outfit_Ace_Gear". The item's
    // name is stored, not its id; an unnamed item stores an empty name, which selects nothing on
    // the next fill.
    SaveStore::Set(fmt::format("Outfit_{}_{}", characters->CharacterName(), category), NameOf(item));
}

void Character::Outfit_EquipCallback() {
    if (!m_CurrentOutfitItem) return;
    StoreChoice(m_OutfitCatagory, *m_CurrentOutfitItem);
    // The event is sent on each centring of an owned or free item, also when it is the one already
    // saved.
    const MetricsParams params{{"Gear", std::to_string(m_CurrentOutfitItem->ItemId)}};
    MetricsManager::LogEvent("Equips", "Cosmetic_Equip", &params);
}

void Character::Accessory_EquipCallback() {
    if (!m_CurrentAccessoryItem) return;
    StoreChoice(m_AccessoryCatagory, *m_CurrentAccessoryItem);
    const MetricsParams params{{"Headgear", std::to_string(m_CurrentAccessoryItem->ItemId)}};
    MetricsManager::LogEvent("Equips", "Cosmetic_Equip", &params);
}

void Character::Skateboard_EquipCallback() {
    if (m_CurrentSkateboardItem) StoreChoice(m_SkateboardCatagory, *m_CurrentSkateboardItem);
}

// --- Called by other screens ------------------------------------------------------------------------------------

void Character::Screen_PreviewItem(const StoreItemPtr& item) {
    const StoreManager* store = Store();
    if (!item || !store) return;
    // This overload finds the store front by item id; its name then tells which wheel the item
    // belongs on.
    const StoreManager::StoreFrontPtr front = store->FindStoreFront(item->ItemId);
    if (!front) return;
    std::optional<eCustomisationPanels> panel;
    for (eCustomisationPanels candidate :
         {eCustomisationPanels::Skateboard, eCustomisationPanels::Gear, eCustomisationPanels::Headgear}) {
        const std::string name = engine::EnumToString(candidate);
        const std::string_view frontName = front->Name ? std::string_view(*front->Name) : std::string_view();
        // Sizes are compared first because std::equal with three iterators reads as far into the
        // second string as the first one goes. Case does not matter: "HEADGEAR" matches Headgear.
        if (frontName.size() == name.size() &&
            std::equal(frontName.begin(), frontName.end(), name.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            panel = candidate;
        }
    }
    // An item from some other store front leaves the start window and override as they were.
    if (!panel) return;
    m_ItemOverrideType = *panel;
    // SetupRadialMenu selects by this name in place of the saved one, and the switch below makes
    // the same wheel the first to open. Init clears the override.
    m_ItemOverride = NameOf(*item);
    switch (*panel) {
        case eCustomisationPanels::Skateboard:
            m_StartWindow = &Character::NavButton_Bottom;
            break;
        case eCustomisationPanels::Gear:
            m_StartWindow = &Character::NavButton_Right;
            break;
        case eCustomisationPanels::Headgear:
            m_StartWindow = &Character::NavButton_Top;
            break;
        case eCustomisationPanels::None:
            break;
    }
}

void Character::StopAllAnimation() {
    StopTask(pCarpetAnimation);
    // The handle is dropped with the task, and the speed is zeroed last, when the task can no
    // longer change it.
    pCarpetAnimation = {};
    SetCarpetSpeed(0);
}

bool Character::BadgeActiveHandler_CurrentSkateboardItem(const Character::StoreItem* storeItem) const {
    // Compares ids, not pointers, so another copy of the same item also matches; a missing item on
    // either side gives false.
    return storeItem && m_CurrentSkateboardItem && storeItem->ItemId == m_CurrentSkateboardItem->ItemId;
}

bool Character::BadgeActiveHandler_CurrentAccessoryItem(const Character::StoreItem* storeItem) const {
    return storeItem && m_CurrentAccessoryItem && storeItem->ItemId == m_CurrentAccessoryItem->ItemId;
}

bool Character::BadgeActiveHandler_CharacterIs(std::string_view characterName) const {
    const CharacterManager* characters = Characters();
    // An empty name fits any character, even without a CharacterManager.
    return characterName.empty() || (characters && characters->CharacterName() == characterName);
}

engine::Task Character::CharacterIn(float wait, int32_t characterIndex) {
    // Nothing below runs until the wait is over, so the menu, player and UI are looked up as they
    // are at that time.
    co_yield engine::WaitSeconds(wait);
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->Character_Force(characterIndex);
    VrokController* player = Player();
    UI* ui = UiInstance();
    if (engine::Transform* spot = ui ? ui->IntroCharacterPosition() : nullptr; spot && player) {
        player->GetTransform().SetPositionAndRotation(spot->GetPosition(), spot->GetRotation());
    }
    if (player) {
        player->PlayAnimationInstant("FrontEndTransitionIn");
        player->PlayAnimationQueued("FrontEnd");
    }
    // Init also drops a previewed item, so the wheels filled below open on the new character's
    // saved choices.
    Init();
    ShowNavigationButton();
    const auto& names = CharacterManager::CharacterNames();
    // An index outside the name list leaves the wheels as they were.
    if (characterIndex >= 0 && characterIndex < static_cast<int32_t>(names.size())) {
        SetupRadialMenus(names[static_cast<size_t>(characterIndex)]);
    }
}

// --- Purchase-tutorial hooks ------------------------------------------------------------------------------------

void Character::SwipeTopWheelStart() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (engine::SceneObject* hint = tutorial ? tutorial->tapInstruction.Get() : nullptr) hint->SetActive(false);
    if (ShopPage* shop = ShopPage::Instance().Get()) shop->SwipeWheelStart();
    PurchaseTutorial::TutorialStep* step = tutorial ? tutorial->GetCurrentStep() : nullptr;
    if (step && step->panel) UIUtil::SetDepthRecursiveOnPanels(*step->panel, kTutorialDepthOffset);
    // Tells TutorialWheelTick that a raise is pending, so that a tick without a swipe start lowers
    // nothing.
    m_TutorialPush = true;
}

void Character::TutorialWheelTick() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (!tutorial) return;
    if (m_TutorialPush) {
        PurchaseTutorial::TutorialStep* step = tutorial->GetCurrentStep();
        // Has to come before NextStep: the current step is still the one whose panel
        // SwipeTopWheelStart raised, so +50 and -50 cancel out.
        if (step && step->panel) UIUtil::SetDepthRecursiveOnPanels(*step->panel, -kTutorialDepthOffset);
        m_TutorialPush = false;
    }
    tutorial->NextStep();
    if (engine::SceneObject* blackout = tutorial->blackoutObject.Get()) {
        blackout->SetActive(false);
        Generic::ObjectAttach(blackout->GetTransform(), tutorial->GetTransform());
        Generic::ForceLayer(*blackout, tutorial->GetSceneObject().GetLayer());
        blackout->SetActive(true);
    }
}

void Character::SwipTopeWheelTick() {
    // Until the tutorial hat is the centred item, ticks are ignored and the tutorial stays on its
    // step.
    if (!m_CurrentAccessoryItem || m_CurrentAccessoryItem->ItemId != kTutorialHatItem) return;
    TutorialWheelTick();
}

void Character::SwipeBottomWheelTick() {
    if (!m_CurrentSkateboardItem || m_CurrentSkateboardItem->ItemId != kTutorialBoardItem) return;
    TutorialWheelTick();
}

void Character::SpinToTutorialHat() {
    if (BKGridWrap* carousel =
            At(m_ItemGrids, eCustomisationPanels::Headgear)
                ? At(m_ItemGrids, eCustomisationPanels::Headgear)->GetSceneObject().GetComponent<BKGridWrap>().Get()
                : nullptr) {
        // Finds the tile by name, so the headgear wheel has to be filled already. The tutorial's
        // UI is set up below even without a carousel.
        carousel->CenterOnChild(kTutorialHatTile);
    }
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->SetupTutorialUI();
}

// --- Queries ----------------------------------------------------------------------------------------------------

const StoreItemPtr& Character::CurrentItem(eCustomisationPanels panel) const {
    // The return type is a reference, so the empty answer needs an object that outlives the call.
    // The reference follows the member and changes when another tile is centred; copy the pointer
    // to keep an item.
    static const StoreItemPtr kNone;
    switch (panel) {
        case eCustomisationPanels::Skateboard:
            return m_CurrentSkateboardItem;
        case eCustomisationPanels::Gear:
            return m_CurrentOutfitItem;
        case eCustomisationPanels::Headgear:
            return m_CurrentAccessoryItem;
        case eCustomisationPanels::None:
            break;
    }
    return kNone;
}

const StoreItemPtr& Character::CurrentUpgrade(eCustomisationPanels panel) const {
    static const StoreItemPtr kNone;
    switch (panel) {
        case eCustomisationPanels::Skateboard:
            return m_CurrentSkateboardUpgrade;
        case eCustomisationPanels::Gear:
            return m_CurrentOutfitUpgrade;
        case eCustomisationPanels::Headgear:
            return m_CurrentAccessoryUpgrade;
        case eCustomisationPanels::None:
            break;
    }
    return kNone;
}

}  // namespace game
