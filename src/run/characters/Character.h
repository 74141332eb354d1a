#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/random/ShuffleBag.h"
#include "engine/math/Color.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "store/core/StoreItemPtr.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Animation;
class ParticleSystem;
class SceneObject;
class Transform;
class TweenPosition;
}  // namespace engine

namespace game {

namespace TamNetClient::Store::Core {
class StoreFront;
class StoreItem;
}  // namespace TamNetClient::Store::Core

/// The wardrobe: three wheels around the character on its stage, boards along the bottom, whole outfits on the
/// right and headgear along the top. Centring a tile dresses the character at once and keeps the choice when the
/// item is owned or free. Each wheel has an info window that names the item, sells it and its upgrades, and
/// shows the powers they give; the board window also shows the board's powers on the character.
class Character final : public UISingletonScreen<Character> {
    DESCRIBED(Character);

public:
    using StoreItem = TamNetClient::Store::Core::StoreItem;
    using StoreFront = TamNetClient::Store::Core::StoreFront;

    enum class eCustomisationPanels : int32_t { Skateboard = 0, Gear = 1, Headgear = 2, None = 3 };
    /// An info window's toggle.
    using InfoWindow = void (Character::*)();
    using TileCallback = engine::Callback<engine::SceneObject*>;

    static constexpr std::string_view kScreenName = "CharacterHeader";
    static constexpr std::string_view m_OutfitCatagory = "Gear";
    static constexpr std::string_view m_AccessoryCatagory = "Headgear";
    static constexpr std::string_view m_SkateboardCatagory = "Skateboard";
    static constexpr float pCarpetSpeed = 1.5f;           // texture heights per second at full speed
    static constexpr float pCarpetTransitionTime = 1.0f;  // seconds to reach or leave full speed
    static constexpr size_t kPanelCount = 3;

    Character();

    std::string_view m_ScreenName() const override { return kScreenName; }
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;

    // Navigation.
    void NavButton_Top();
    void NavButton_Right();
    void NavButton_Bottom();
    void CLoseLastWindow();
    void ShowMiniStore();
    void ClearUpAssets();
    void ClearUpInvoke();
    void ShowNavigationButton();
    void HideNavigationButtons();
    /// Opens the named info window, closing the one that was open; closes it when it is the open one. True when
    /// it opened.
    bool DisplayInfoWindow(std::string_view panelName);
    void Outfit_InfoWindow();
    void Accessory_InfoWindow();
    void Skateboard_InfoWindow();
    void ChangeCamera(eCustomisationPanels panel);

    // Called by other screens.
    /// After `ShowMenu`: opens the wheel of the item's front centred on the item.
    void Screen_PreviewItem(const StoreItemPtr& item);
    /// Fills a wheel from a store front; returns the item named `selectName`, if any.
    StoreItemPtr FillGrid(engine::Transform* grid, const StoreFront* storeFront, std::string_view currentCategory,
                          const engine::Ref<engine::SceneObject>& itemPanel, std::string_view thumbnailPath,
                          std::string_view characterName, std::string_view selectName,
                          const TileCallback& onDoubleTapCallback = {}, engine::Callback<> onDragStartCallback = {});
    void StopAllAnimation();
    bool BadgeActiveHandler_CurrentSkateboardItem(const StoreItem* storeItem) const;
    bool BadgeActiveHandler_CurrentAccessoryItem(const StoreItem* storeItem) const;
    bool BadgeActiveHandler_CharacterIs(std::string_view characterName) const;
    engine::Task CharacterIn(float wait, int32_t characterIndex);

    // Wheels.
    void Init();
    void SetupRadialMenus(std::string_view characterName);
    void PrepareOutfitItem(engine::SceneObject& outfitItem, const StoreItem& storeItem,
                           std::string_view currentCategory, bool Selected);
    StoreItemPtr GetStoreItem(std::string_view name, std::string_view currentCategory) const;
    void Skateboard_OnCenterCallback(engine::SceneObject* object);
    void Outfit_OnCenterCallback(engine::SceneObject* object);
    void Accessory_OnCenterCallback(engine::SceneObject* object);
    void Skateboard_OnFinishCallback();
    void Outfit_OnFinishCallback() {}
    void Accessory_OnFinishCallback() {}
    void Skateboard_OnDoubleClick(engine::SceneObject*) {}
    void Outfit_OnDoubleClick(engine::SceneObject*) {}
    void Accessory_OnDoubleClick(engine::SceneObject*) {}
    void Skateboard_OnDragCallback() {}
    void Outfit_OnDragCallback() {}
    void Accessory_OnDragCallback() {}
    void Outfit_EquipCallback();
    void Accessory_EquipCallback();
    void Skateboard_EquipCallback();

    // Purchase-tutorial hooks.
    void SwipeTopWheelStart();
    void SwipTopeWheelTick();
    void SwipeBottomWheelTick();
    void SpinToTutorialHat();

    // Info windows and buying (CharacterInfoWindows.cpp).
    void Outfit_InfoWindowContent();
    void Accessory_InfoWindowContent();
    void Skateboard_InfoWindowContent();
    void Outfit_BuyCallback();
    void Accessory_BuyCallback();
    void Skateboard_BuyCallback();
    void Outfit_UpgradeBuyCallback();
    void Accessory_UpgradeBuyCallback();
    void Skateboard_UpgradeBuyCallback();
    /// Sets up the buy button for the item; true when the item counts as owned.
    bool SetButtonDetails(engine::Transform* buttonTransform, const StoreItemPtr& storeItem,
                          void (Character::*buyCallback)());
    void ClearBuyPannels(engine::Transform* root);
    void SetButtonLable(engine::Transform* root, std::string_view labelName, std::string_view content);
    void SetButtonIcon(engine::Transform* root, std::string_view iconName);
    void SetButtonIcon(engine::Transform* root, std::string_view spriteName, std::string_view iconName);
    void SetOutfitCost(engine::Transform* root, std::string_view cost, bool isDiscount);
    bool DoOutfitUpgrade(engine::Transform* root, int32_t index, std::string_view outfitName, std::string_view category,
                         bool owned = false, int32_t type = 0);
    bool DoSkateboardUpgrade(engine::Transform* root, int32_t index, std::string_view skateboardName,
                             bool owned = false);
    void OutfitPowerGraphic(engine::Transform* transform, int32_t outfitPower, std::string_view text);
    void Purchase(const StoreItemPtr& storeItem, std::string_view currentCategory, bool upgrade);
    void PlayActionAnimation(std::string_view animationName);
    static int32_t GetUpgrade(const StoreItem& item);

    // Board previews (CharacterBoardPreviews.cpp).
    void InvokeSkateboardIn();
    void Skateboard_Twitch();
    void DisplaySkateboardPower(int32_t upgradeIndex, const StoreItemPtr& storeItem, bool preview);
    void SkateboardPreviewCallback();
    void SkateboardTrailPreview();
    void GrindrailPreview();
    void EndTrailPreview();
    void EndGrindPreview();
    void InvokeSkateboardEffect();
    void SetParticleSystem(engine::Ref<engine::ParticleSystem> p);
    void ActivateParticleSystem();
    void DisableParticleSystem();

    // Tooltips.
    void DisplayUpgradeDescription();
    void DisplayEndTween();
    void OpenUpgradeDescription(bool force);
    void CloseUpgradeDescription(bool force);
    /// The number after the "_" in the pressed button's name; -1 when there is none.
    int32_t UpgradeIndex() const;

    // Carpet.
    void _CarpetSpeedUp();
    void _CarpetSpeedDown();
    void _CarpetStop();

    // Queries for tests and the debug console.
    const StoreItemPtr& CurrentItem(eCustomisationPanels panel) const;
    const StoreItemPtr& CurrentUpgrade(eCustomisationPanels panel) const;
    bool TooltipShows() const { return m_TooltipStatus; }
    int32_t TooltipIndex() const { return m_TooltipIndex; }

    // Authored.
    engine::Ref<engine::SceneObject> m_ButtonsScreen;
    engine::Ref<engine::TweenPosition> m_ButtonTweenTop;
    engine::Ref<engine::TweenPosition> m_ButtonTweenRight;
    engine::Ref<engine::TweenPosition> m_ButtonTweenBottom;
    std::vector<engine::Ref<engine::Transform>> m_ItemGrids;
    std::vector<engine::Ref<engine::SceneObject>> m_ItemPenels;
    engine::Ref<engine::Animation> m_GrindRailPower;
    std::vector<engine::Ref<engine::Transform>> m_SubCameraPosition;
    std::vector<engine::Color> m_StickerColorList;
    engine::Ref<engine::SceneObject> m_Sticker_Gear;
    engine::Ref<engine::SceneObject> m_Sticker_Headgear;
    engine::Ref<engine::SceneObject> m_Sticker_Skateboard;
    engine::Ref<engine::TweenPosition> m_Headgear_ToolTip;
    engine::Ref<engine::TweenPosition> m_Gear_ToolTip;

private:
    // The wheels' panels, windows and callbacks, by panel.
    engine::SceneObject* FindWidget(std::string_view name) const;
    engine::Transform* WindowPanel(std::string_view name) const;
    engine::TweenPosition* WheelTween(eCustomisationPanels panel) const;
    engine::TweenPosition* ButtonTween(eCustomisationPanels panel) const;
    void OpenWheel(eCustomisationPanels panel, engine::TweenPosition* buttonTween, InfoWindow toggle);
    StoreItemPtr SetupRadialMenu(eCustomisationPanels type, std::string_view settingsPrefix, std::string_view category,
                                 std::string_view thumbnailPath, TileCallback onCenter, engine::Callback<> onFinished,
                                 std::string_view characterName);
    void StoreChoice(std::string_view category, const StoreItem& item);
    void SetSticker(engine::SceneObject* sticker, size_t colour);
    void ToggleInfoWindowClosed(eCustomisationPanels panel);
    void RefreshBadges(std::string_view panel);
    void ClearBadge(engine::SceneObject& tile);
    bool OwnedOrFree(const StoreItem& item) const;
    void DestroyTiles();
    bool BuyItem(const StoreItemPtr& item, std::string_view category, void (Character::*retry)());
    void BuyUpgrade(eCustomisationPanels panel, void (Character::*retry)());
    StoreItemPtr FindItem(std::string_view front, std::string_view name) const;
    engine::Transform* BuyButton(std::string_view window, std::string_view button) const;
    engine::Transform* UpgradeRow(engine::Transform* window, int32_t index) const;
    /// A wheel of the purchase tutorial came to rest on its item: the tutorial moves on.
    void TutorialWheelTick();
    void StartCarpet(bool up);
    engine::Task CarpetTask(bool up);
    void SetCarpetSpeed(float speed);

public:
    // State.
    StoreItemPtr m_PreviousSkateboardItem;
    StoreItemPtr m_CurrentSkateboardItem;
    StoreItemPtr m_PreviousOutfitItem;
    StoreItemPtr m_CurrentOutfitItem;
    StoreItemPtr m_PreviousAccessoryItem;
    StoreItemPtr m_CurrentAccessoryItem;
    StoreItemPtr m_CurrentSkateboardUpgrade;
    StoreItemPtr m_CurrentOutfitUpgrade;
    StoreItemPtr m_CurrentAccessoryUpgrade;
    engine::Ref<engine::SceneObject> m_ThumbnailTransformSkateboard;
    engine::Ref<engine::SceneObject> m_ThumbnailTransformOutfit;
    engine::Ref<engine::SceneObject> m_ThumbnailTransformAccessory;
    engine::Ref<engine::SceneObject> m_ThumbnailTransform;
    eCustomisationPanels m_CurrentScreenType = eCustomisationPanels::None;
    eCustomisationPanels m_ItemOverrideType = eCustomisationPanels::None;
    std::string m_ItemOverride;
    std::string m_DefaultIdle = "FrontEnd";
    std::string m_OpenInforWindow;
    bool m_SkateboardInfoWindowOpen = false;
    std::array<std::string, 12> m_OutfitPowerNames;
    std::array<std::string, 3> m_OutfitCatagorys = {"Feet", "Legs", "Torso"};
    engine::Ref<engine::ParticleSystem> m_activeParticleSystem;
    ShuffleBag<std::string> m_SkateboardSwitchAnimations;
    ShuffleBag<std::string> m_SkateboardTwitchAnimations;
    engine::TaskHandle pCarpetAnimation;
    float pCurrrentCarpetTime = 0;
    InfoWindow m_LastWindow = nullptr;
    InfoWindow m_StartWindow = nullptr;
    bool m_TooltipStatus = false;
    int32_t m_TooltipIndex = -1;
    glm::vec3 m_TooltipPosition{0};
    engine::Ref<engine::TweenPosition> m_TooltipGO;
    bool m_TutorialPush = false;
};

}  // namespace game
