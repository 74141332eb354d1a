#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/random/ShuffleBag.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Grid;
class Label;
class SceneObject;
class Transform;
class Tween;
class TweenPosition;
}  // namespace engine

namespace game {

class BadgePath;
class BKGridWrap;
namespace TamNetClient::Store::Core {
class StoreItem;
}

/// The front end between runs: the character on its stage with idle variations, the character carousel, the
/// left column of event, sale and promotion tiles, the daily video reward, and the buttons to play, to the
/// settings, awards and goals. After a while without a touch its buttons slide away and the camera pulls back;
/// a tap brings them back. The back key asks whether to quit.
class MainMenuScreen final : public UISingletonScreen<MainMenuScreen> {
    DESCRIBED(MainMenuScreen);

public:
    static constexpr std::string_view kScreenName = "MainMenu";
    static constexpr std::string_view kCharacterInfoPanel = "Character InfoWindow";
    static constexpr std::string_view kCharacterInfoButton = "ManagedButton CharacterInfo";
    static constexpr std::string_view kCharacterInfoButton2 = "ManagedButton CharacterInfo2";
    /// The render layer of the menu-only 3D objects, which the main camera draws while the menu shows.
    static constexpr uint32_t kFrontendLayerBit = 0x2000;

    using StoreItem = TamNetClient::Store::Core::StoreItem;

    /// A store front scanned for free gifts, with the badge that an unowned gift gets.
    struct FreeGiftBadge {
        std::string StoreFront;
        std::function<void(MainMenuScreen&, const StoreItem&, std::string_view)> AddBadgeFn;
        std::string ButtonName;
    };

    MainMenuScreen();

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnStarted() override;
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
    /// Asks whether to quit.
    void BackButton() override;
    void OnFrame() override;

    // Called by other screens.
    void SetAnimationVariationEnabled(bool enabled);
    void SetDoubleCoinPromoVisible(bool enabled);
    void SetOutfitPromoVisible(bool enabled);
    void SetStarterPackPromoVisible(bool enabled);
    int32_t Tokens() const { return m_Tokens; }
    static bool MenuAdAvailable();

    // Bound in the authored menu.
    /// The end of the Play button's sequence: hands over to the run start.
    void Callback_StartGame();
    /// A tap on the stage: toggles the minimised layout after a moment.
    void Callback_Minimise();
    void ShowSettingsScreen();
    void ShowVideoAd();
    void DownloadUpdate();
    void HideUpdateAvailable();
    void HideNewContentPopup();
    void OpenAwards();
    void OpenDoublerPromoWindow();
    void OpenOutfitPromoWindow();
    void OpenFlashSale();
    /// The board counter's plus: one board on the spot.
    void OpenSkateboardPopup();
    void OpenStarterPack();
    void OpenDailyEvent();
    void OpenCelebrityScoop();
    /// The leaderboards button: the social menu with friends, gifts and the top runs.
    void OpenSocialMenu();
    void WatchReplaysFrontend();
    void SetCharacterToFerraz();
    void HideBlackout();
    void ResetTime();
    void DebugOpenRateMe() {}

    // Minimise and maximise.
    /// `state` true maximises. With `pause` the layout freezes at the start of the transition.
    void DoMinimise(bool state, bool pause, bool updateCamera);
    void ResetTweens(bool forward, bool pause);
    void Invoke_CameraDelayMinimise();
    void Invoke_CameraDelayMaximise();
    void Invoke_Minimise();
    bool IsMaximised() const { return m_UIMaximised; }

    // The daily video reward.
    bool CheckDailyReward() const;
    void SetVideoReward();
    /// The advert's result, an `AdvertDisplayResult` as its number.
    void AdDisplayCallback(int32_t obj);
    /// Whether the stored "LastAppVersion" is older than this build; the first call stores the build's version.
    bool CheckNewUpdate();

    // The character carousel and the badges (MainMenuScreenCarousel.cpp).
    void PopulateCharacterMenu();
    void ClearCharacterMenu();
    void Character_OnCenterCallback(engine::SceneObject* object);
    void Character_OnFinishCallback();
    void Character_DragCallback();
    void Character_DragFinishedCallback() {}
    void Character_Force(int32_t character);
    void Character_InfoWindow();
    void Character_DisplayInfoWindow(bool open);
    void ChangeCharacter();
    /// The character steps back into the front-end pose.
    void PlayTransitionIn();
    void SaveCharacter();
    void SetupCharacterInfoWindow();
    void RefreshBadges();
    void AddVrokBadge(const StoreItem* item);
    void Instance_OnBulletinsLoaded();
    void CreateGiftBadges();
    void CheckForCharacterGifts();

    // Authored.
    engine::Ref<engine::Grid> m_LeftGrid;
    engine::Ref<engine::Transform> m_ChracterGrid;
    engine::Ref<engine::SceneObject> m_ChracterSubPanel;
    engine::Ref<engine::SceneObject> m_MainContent;
    engine::Ref<engine::SceneObject> m_CharacterSelect;
    engine::Ref<engine::Transform> m_CharacterInfoOffset;
    float m_CharacterInfoYOffset = -100;
    engine::Ref<engine::TweenPosition> m_PressStartTweenPosition;
    glm::vec3 m_PressStartPosition_Nortmal{0};
    glm::vec3 m_PressStartPosition_NoCharacter{0};
    engine::Ref<engine::SceneObject> m_watchVideo;
    std::string m_AppleAppStoreURL;
    std::string m_GooglePlayURL;
    std::string m_AmazonAppStoreURL;
    std::string m_WindowsPhoneAppStoreURL;
    std::string m_WindowsAppStoreURL;
    engine::Ref<engine::Transform> m_CameraMinimisePosition;
    float m_IdleTime = 5;        // seconds without input before the menu minimises
    float m_CameraDelay = 0.2f;  // seconds before an animated camera move
    float m_CameraTime = 1;      // seconds of that move
    /// The slide-in and slide-out tweens; forward heads for the maximised layout.
    std::vector<engine::Ref<engine::Tween>> m_TransitinoTween;
    engine::Ref<engine::SceneObject> m_DoubleCoinTimerTile;
    engine::Ref<engine::SceneObject> m_OutfitTimerTile;
    engine::Ref<engine::SceneObject> m_StarterPackTile;
    engine::Ref<engine::SceneObject> m_flashSale;
    engine::Ref<engine::SceneObject> m_DailyEvent;
    engine::Ref<engine::SceneObject> m_ClickBlocker;

    std::vector<FreeGiftBadge> StoreNames;

private:
    void UpdateFlashSaleTile();
    void HideFlashSale();
    void UpdateAnimationVariants();
    void UpdatePromotionTiles();
    void UpdateIdleMinimise();
    void SetPromoVisible(const engine::Ref<engine::SceneObject>& tile, bool enabled);
    void RepositionLeftGrid();
    void RestartVariationTimer();
    void ToggleFrontendLayer(bool add);
    /// Takes down the track that the last run left behind the stage.
    void ClearLastRunTrack();
    void AddSkateboardBadge(const StoreItem& item, std::string_view buttonName);
    void AddAccessoryBadge(const StoreItem& item, std::string_view buttonName);

    bool m_ShouldResetMessageTrigger = true;
    engine::Ref<engine::Label> m_DoubleCoinTimerLabel;
    engine::Ref<engine::Label> m_OutfitTimerLabel;
    engine::Ref<engine::Label> m_StarterPackTimerLabel;
    bool m_AnimationVariantsEnabled = false;
    float m_AnimationVarientTimer = 0;  // seconds to the next variation
    ShuffleBag<std::string> m_AnimationVarients;
    ShuffleBag<std::string> m_AnimationIdleVarients;
    bool showingFlashSale = false;
    engine::Ref<engine::Label> flashSaleTimer;
    engine::DateTime _flashSaleEndTime;
    int32_t m_CurrentCharacter = 0;
    static inline engine::WorldStatic<bool> _createdBadges;
    int32_t m_Tokens = 0;
    bool m_CharacterTransition = false;
    std::shared_ptr<BadgePath> m_VrokBadge;
    std::vector<std::shared_ptr<BadgePath>> giftBoxBadges;
    float m_InactiveTime = 0;  // seconds left before the idle minimise
    bool m_UIMaximised = true;
    bool _returningFromGame = false;
    bool adAvailable = false;
    engine::Ref<BKGridWrap> m_GridWrapper;
};

}  // namespace game
