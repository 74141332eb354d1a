/*
 * Runs the main menu: each show rebuilds its state, each frame on the active screen ticks the
 * tiles, the idle clips and the idle countdown, and each hide undoes the show. Flags left by
 * HideMenu and Callback_StartGame decide which messages the next ShowMenu queues. Layout changes
 * go through DoMinimise, reached from ShowMenu, a delayed tap or the idle countdown, and it drives
 * both the tweens and the camera. The last version seen and the daily video claim are kept as user
 * settings. Managers and popups fetched through `Instance` may be absent and are tested before
 * use.
 */
#include "ui/screens/MainMenuScreen.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "backend/bulletins/BulletinManager.h"
#include "backend/clock/TamNetTime.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/VrokVideoRecorder.h"
#include "core/save/User.h"
#include "core/scene/Transform_FindInChildren.h"
#include "engine/math/Random.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Tween.h"
#include "engine/widgets/TweenPosition.h"  // IWYU pragma: keep: the type of a described field
#include "engine/widgets/UISystem.h"
#include "meta/announcements/NewContent.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/missions/GoalsMenu.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "meta/social/SocialMenu.h"
#include "run/camera/CameraController.h"
#include "run/characters/CharacterManager.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "run/player/VrokController.h"
#include "store/adverts/VrokAdverts.h"
#include "store/offers/CanAffordPopup.h"
#include "store/offers/SkateboardPopup.h"
#include "store/prompts/UpdateAvailablePopup.h"
#include "store/sales/DoubleCoinsPromoPopup.h"
#include "store/sales/FlashSaleMgr.h"
#include "store/sales/FlashSalePopup.h"
#include "store/sales/OutfitPromoPopup.h"
#include "store/sales/StarterPackPromoPopup.h"
#include "store/shop/PurchaseTutorial.h"
#include "track/endless/EndlessTrackController.h"
#include "ui/lists/BKGridWrap.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"
#include "ui/messages/MessageManager.h"
#include "ui/screens/SettingsScreen.h"

namespace game {

DESCRIBE(MainMenuScreen, UIScreen) {
    FIELD(m_LeftGrid);
    FIELD(m_ChracterGrid);
    FIELD(m_ChracterSubPanel);
    FIELD(m_MainContent);
    FIELD(m_CharacterSelect);
    FIELD(m_CharacterInfoOffset);
    FIELD(m_CharacterInfoYOffset);
    FIELD(m_PressStartTweenPosition);
    FIELD(m_PressStartPosition_Nortmal);
    FIELD(m_PressStartPosition_NoCharacter);
    FIELD(m_watchVideo);
    FIELD(m_AppleAppStoreURL);
    FIELD(m_GooglePlayURL);
    FIELD(m_AmazonAppStoreURL);
    FIELD(m_WindowsPhoneAppStoreURL);
    FIELD(m_WindowsAppStoreURL);
    FIELD(m_CameraMinimisePosition);
    FIELD(m_IdleTime);
    FIELD(m_CameraDelay);
    FIELD(m_CameraTime);
    FIELD(m_TransitinoTween);
    FIELD(m_DoubleCoinTimerTile);
    FIELD(m_OutfitTimerTile);
    FIELD(m_StarterPackTile);
    FIELD(m_flashSale);
    FIELD(m_DailyEvent);
    FIELD(m_ClickBlocker);
    METHOD(Callback_StartGame);
    METHOD(Callback_Minimise);
    METHOD(ShowSettingsScreen);
    METHOD(ShowVideoAd);
    METHOD(DownloadUpdate);
    METHOD(HideUpdateAvailable);
    METHOD(HideNewContentPopup);
    METHOD(OpenAwards);
    METHOD(OpenDoublerPromoWindow);
    METHOD(OpenOutfitPromoWindow);
    METHOD(OpenFlashSale);
    METHOD(OpenSkateboardPopup);
    METHOD(OpenStarterPack);
    METHOD(OpenDailyEvent);
    METHOD(OpenSocialMenu);
    METHOD(OpenCelebrityScoop);
    METHOD(WatchReplaysFrontend);
    METHOD(SetCharacterToFerraz);
    METHOD(HideBlackout);
    METHOD(ResetTime);
    METHOD(DebugOpenRateMe);
    METHOD(Invoke_CameraDelayMinimise);
    METHOD(Invoke_CameraDelayMaximise);
    METHOD(Invoke_Minimise);
    METHOD(AdDisplayCallback);
    METHOD(Character_InfoWindow);
    METHOD(Character_DragFinishedCallback);
    METHOD(RefreshBadges);
    METHOD(CreateGiftBadges);
}

namespace {
constexpr std::string_view kLastAppVersionKey = "LastAppVersion";
constexpr std::string_view kPremiumRewardClaimedKey = "PremiumRewardClaimed";
constexpr std::string_view kFirstRunCompleteKey = "FirstRunComplete";
// These three go to InvokeBK and CancelInvokeBK as method names and match the METHOD entries
// above, so renaming such a method means changing its entry and its constant together.
constexpr std::string_view kInvokeMinimise = "Invoke_Minimise";
constexpr std::string_view kInvokeMaximiseCamera = "Invoke_CameraDelayMaximise";
constexpr std::string_view kInvokeMinimiseCamera = "Invoke_CameraDelayMinimise";
// Seconds after a tap on the stage before the layout toggles.
constexpr float kMinimiseTapDelay = 0.25f;
// Seconds between idle variations, drawn anew each time, and the wait while the wardrobe's window is open.
constexpr float kVariationMin = 3;
constexpr float kVariationMax = 5;
constexpr float kVariationWaitInWardrobe = 2;
// AdvertDisplayResult's Complete.
constexpr int32_t kAdvertComplete = 0;

// A whole number and nothing else.
std::optional<int64_t> VersionPart(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that doesn't fit a number, so the end test is what
    // refuses a part such as `12b`, which would otherwise read as 12. A value too large for 64
    // bits comes back as an error and gives nullopt too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The parts are views into `text`, which must outlive them. There is at least one part whatever
// the input: `1.10.0` gives three, an empty text gives one empty part, and `1..2` has an empty
// part in the middle, which VersionPart refuses.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// Reads the UTC instant once and adds the offset that holds at that instant. At 23:00 UTC with an
// offset of two hours the result is 01:00 of the next day, so the daily video turns over at local
// midnight.
engine::DateTime LocalNow() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    return engine::DateTime(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local);
}

// Without a game controller the tutorial counts as unfinished, which keeps the main content hidden
// and the tap to minimise switched off.
bool TutorialComplete() {
    const GameController* controller = GameController::Instance().Get();
    return controller && controller->tutorialComplete();
}

float VariationDelay() {
    return engine::Random::Global().Range(kVariationMin, kVariationMax);
}

// Null when the tile is missing or holds no label. The callers then store an empty Ref and look
// again on the next frame.
engine::Label* FirstLabelUnder(const engine::Ref<engine::SceneObject>& tile) {
    engine::SceneObject* object = tile.Get();
    return object ? object->FindComponentInChildren<engine::Label>(true) : nullptr;
}
}  // namespace

MainMenuScreen::MainMenuScreen()
    : m_AnimationVarients(std::make_shared<std::vector<std::string>>(
          std::vector<std::string>{"FrontEndVariation01", "FrontEndVariation02", "FrontEndVariation03"})),
      m_AnimationIdleVarients(std::make_shared<std::vector<std::string>>(
          std::vector<std::string>{"FrontEnd", "FrontEndAlt", "FrontEnd", "FrontEndAlt"})) {
    // Each row ties a kind of store item to the member that builds its badge. The functions
    // receive the menu as an argument and capture nothing, so the table holds no pointer back to
    // this object.
    StoreNames = {
        {"Skateboard",
         [](MainMenuScreen& menu, const StoreItem& item, std::string_view button) {
             menu.AddSkateboardBadge(item, button);
         },
         "Collect"},
        {"Accessory",
         [](MainMenuScreen& menu, const StoreItem& item, std::string_view button) {
             menu.AddAccessoryBadge(item, button);
         },
         "Collect"},
    };
}

void MainMenuScreen::OnStarted() {
    UISingletonScreen::OnStarted();
    DailyEventManager* events = DailyEventManager::Instance().Get();
    // The tile's first state comes from the event running now, because the handlers below report
    // only later changes. Without an event manager it is hidden.
    if (engine::SceneObject* tile = m_DailyEvent.Get()) tile->SetActive(events && events->currentEvent);
    if (!events) return;
    // The handlers stay with the event manager, so they hold a Ref and do nothing once the menu is
    // gone.
    const auto showTile = [self = engine::Ref<MainMenuScreen>(this)](bool shown) {
        MainMenuScreen* menu = self.Get();
        if (!menu) return;
        if (engine::SceneObject* tile = menu->m_DailyEvent.Get()) tile->SetActive(shown);
        menu->RepositionLeftGrid();
    };
    events->OnEventBegan.Add([showTile](std::shared_ptr<DailyEvent>) { showTile(true); });
    events->OnEventEnded.Add([showTile](std::shared_ptr<DailyEvent>) { showTile(false); });
}

void MainMenuScreen::ShowMenu() {
    UI* ui = UiInstance();
    if (ui) ui->ResetAnimators(&GetSceneObject());
    SetVideoReward();
    // CheckNewUpdate is reached only when the UI's own version check passes or there is no UI.
    // Storing the build version right after the message makes the next show find equal versions,
    // so one update is announced once.
    if ((!ui || ui->CheckVersion()) && CheckNewUpdate()) {
        if (MessageManager* messages = MessageManager::Instance().Get()) messages->CreateMessage("NewContent");
        if (User* user = User::Instance().Get()) user->SetSetting(kLastAppVersionKey, UI::kBuildVersion);
    }
    RepositionLeftGrid();
    SetAnimationVariationEnabled(true);
    ToggleFrontendLayer(true);
    // HideMenu sets this flag, so showing the menu again without hiding it first does not reset
    // the trigger or queue the messages a second time.
    if (m_ShouldResetMessageTrigger) {
        m_ShouldResetMessageTrigger = false;
        if (MessageManager* messages = MessageManager::Instance().Get()) messages->ResetTriggerEvent();
        CanAffordPopup::CreateMessage();
        // Back from a run, the timed promotions wait in the queue too.
        if (_returningFromGame) {
            StarterPackPromoPopup::CreateMessage();
            DoubleCoinsPromoPopup::CreateMessage();
        }
        // Cleared once used: a later return from another screen, with no run in between, must not
        // queue the timed promotions again.
        _returningFromGame = false;
        if (VrokAdverts* adverts = VrokAdverts::Instance().Get()) adverts->SaveMeWatched = false;
    }
    if (BulletinManager* bulletins = BulletinManager::Instance().Get()) {
        // Removing before adding keeps a single subscription when the menu is shown twice in a
        // row. HideMenu drops it.
        bulletins->OnBulletinsLoaded.Remove(this, &MainMenuScreen::Instance_OnBulletinsLoaded);
        bulletins->OnBulletinsLoaded.Add(this, &MainMenuScreen::Instance_OnBulletinsLoaded);
    }
    DisplayPanel(kCharacterInfoPanel, false);
    if (engine::Button* info = GetButton(kCharacterInfoButton)) info->GetSceneObject().SetActive(true);
    m_CharacterTransition = false;
    const bool tutorialComplete = TutorialComplete();
    if (engine::SceneObject* content = m_MainContent.Get()) content->SetActive(tutorialComplete);
    m_InactiveTime = m_IdleTime;
    if (LetterPickupManager* letters = LetterPickupManager::Instance().Get()) letters->m_CollectedThisRun = false;
    ClearLastRunTrack();
    UISingletonScreen::ShowMenu();
    // With the tutorial done this plays the tweens and leaves the camera alone. Before that it
    // holds the tweens at their start and moves the camera at once.
    DoMinimise(true, !tutorialComplete, !tutorialComplete);
}

void MainMenuScreen::ClearLastRunTrack() {
    // The last run's track stays where the run ended until the next Play lays a new one; seen from the stage it
    // stood in the distance as pale blocks in the fog.
    GameController* controller = GameController::Instance().Get();
    if (EndlessTrackController* track = controller ? controller->endlessController.Get() : nullptr) {
        track->CullAllActiveTracks();
    }
}

void MainMenuScreen::ShowMenu_InvokeNextFrame() {
    UISingletonScreen::ShowMenu_InvokeNextFrame();
    if (engine::Label* boards = GetLabel("ManagedLabel MainMenuBoards")) {
        const UI* ui = UiInstance();
        boards->SetText(fmt::format("{}", ui ? ui->m_Skateboards : 0));
    }
    // The character entries are filled in here, a frame after the show, and HideMenu empties them
    // again through ClearCharacterMenu.
    PopulateCharacterMenu();
}

void MainMenuScreen::HideMenu() {
    // The character's info window belongs to the menu: left open, it would stand over the shop or the run.
    Character_DisplayInfoWindow(false);
    UISingletonScreen::HideMenu();
    // Turns off what ShowMenu turned on.
    if (engine::Camera* camera = engine::Camera::GetMain()) {
        camera->SetCullingMask(camera->GetCullingMask() ^ kFrontendLayerBit);
    }
    // Arms the message block of the next ShowMenu.
    m_ShouldResetMessageTrigger = true;
    if (TutorialComplete()) {
        if (User* user = User::Instance().Get()) user->SetSetting(kFirstRunCompleteKey, true);
    }
    if (BulletinManager* bulletins = BulletinManager::Instance().Get()) {
        bulletins->OnBulletinsLoaded.Remove(this, &MainMenuScreen::Instance_OnBulletinsLoaded);
    }
    ClearCharacterMenu();
    // A tap made just before leaving may still be waiting out its delay; without this it would
    // toggle the layout of a hidden menu.
    ExtensionMethods::CancelInvokeBK(*this, kInvokeMinimise);
}

void MainMenuScreen::BackButton() {
    // The back key closes what is open over the menu before it asks to quit, as it does everywhere else.
    if (const engine::Panel* window = GetPanel(kCharacterInfoPanel);
        window && window->GetSceneObject().IsActiveInHierarchy()) {
        Character_DisplayInfoWindow(false);
        return;
    }
    if (UI* ui = UiInstance()) ui->ExitApplicationCallback();
}

void MainMenuScreen::ToggleFrontendLayer(bool add) {
    const CameraController* cameras = CameraController::Instance().Get();
    // The engine's main camera is a fallback for when there is no camera controller. A controller
    // without a camera ends the call.
    engine::Camera* camera = cameras ? cameras->mainCamera.Get() : engine::Camera::GetMain();
    if (!camera) return;
    const uint32_t mask = camera->GetCullingMask();
    camera->SetCullingMask(add ? mask | kFrontendLayerBit : mask ^ kFrontendLayerBit);
}

void MainMenuScreen::Callback_StartGame() {
    // Set before the menu goes away and read by the next ShowMenu, which takes it as the sign that
    // the player comes back from a run.
    _returningFromGame = true;
    ExtensionMethods::CancelInvokeBK(*this, kInvokeMinimise);
    HideMenu();
    if (UI* ui = UiInstance()) ui->PlayEndlessStartCallback();
}

void MainMenuScreen::OnFrame() {
    // A hidden menu freezes its timers: neither the variation wait nor the idle countdown moves
    // until it is active again.
    if (!m_ScreenActive) return;
    UpdateFlashSaleTile();
    UpdateAnimationVariants();
    UpdatePromotionTiles();
    UpdateIdleMinimise();
}

void MainMenuScreen::UpdateFlashSaleTile() {
    const FlashSaleMgr* sales = FlashSaleMgr::Instance().Get();
    const FlashSalePopup* popup = FlashSalePopup::Instance().Get();
    // Every one of these must hold, and the end time must still lie ahead: at the exact end the
    // sale already counts as over and the tile goes on the same frame.
    const bool activeSale = sales && popup && sales->HasActiveSale() && popup->IsReadyToDisplay() &&
                            popup->TargetTime() > TamNetTime::UtcNow();
    if (!activeSale) {
        HideFlashSale();
        return;
    }
    engine::SceneObject* tile = m_flashSale.Get();
    if (!tile) return;
    // This runs each frame, so the grid is laid out again only when the tile changes from hidden
    // to shown. HideFlashSale guards the opposite change in the same way.
    if (!tile->IsActiveSelf()) {
        tile->SetActive(true);
        RepositionLeftGrid();
    }
    showingFlashSale = true;
    if (engine::SceneObject* timer = tile->Find("Timer")) {
        if (engine::Label* label = timer->FindComponent<engine::Label>()) label->SetText(popup->GetTimeRemainString());
    }
}

void MainMenuScreen::HideFlashSale() {
    showingFlashSale = false;
    engine::SceneObject* tile = m_flashSale.Get();
    if (tile && tile->IsActiveSelf()) {
        tile->SetActive(false);
        RepositionLeftGrid();
    }
}

// Counts down to the next variation, plays it followed by idle clips, and sets the next wait from
// the clip's own length. An open wardrobe window only postpones this.
void MainMenuScreen::UpdateAnimationVariants() {
    if (!m_AnimationVariantsEnabled) return;
    m_AnimationVarientTimer -= engine::Time::Delta();
    if (m_AnimationVarientTimer > 0) return;
    const CharacterManager* characters = CharacterManager::Instance().Get();
    const bool wardrobeOpen = characters && characters->IsCamraWindowActive();
    if (wardrobeOpen) {
        // Tries again in two seconds. No variation or idle is taken from the lists, so the wait
        // skips none of them.
        m_AnimationVarientTimer = kVariationWaitInWardrobe;
        return;
    }
    const std::string& variation = m_AnimationVarients.Next();
    const std::string& idle = m_AnimationIdleVarients.Next();
    VrokController* player = VrokController::Instance().Get();
    const float length = player ? player->AnimationTime(variation) : 0;
    // The pause is counted from the end of the clip: a clip of 2 seconds with a drawn delay of 4
    // puts the next variation 6 seconds from now. Without a player the length is 0 and only the
    // delay remains.
    m_AnimationVarientTimer = length + VariationDelay();
    if (player) {
        // The variation starts now, the chosen idle follows it, and `FrontEnd` comes last in the
        // queue to carry the character until the next variation.
        player->PlayAnimation(variation);
        player->PlayAnimationQueued(idle);
        player->PlayAnimationQueued("FrontEnd");
    }
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get(); cutscenes && characters) {
        // The cutscene is looked up by character and clip, so a character named `Abc` would play
        // `Abc_FrontEndVariation01`. Changing a variation's name therefore changes the cutscene
        // asked for.
        cutscenes->PlayCutscene(fmt::format("{}_{}", characters->CharacterName(), variation), false);
    }
}

void MainMenuScreen::UpdatePromotionTiles() {
    // A tile hidden by itself or by a parent is skipped. The first visible frame only finds the
    // label; the text and the expiry test start on the next one, and a timer that has run out or a
    // finished purchase hides the tile.
    if (engine::SceneObject* tile = m_DoubleCoinTimerTile.Get(); tile && tile->IsActiveInHierarchy()) {
        if (!m_DoubleCoinTimerLabel) {
            m_DoubleCoinTimerLabel = engine::Ref<engine::Label>(FirstLabelUnder(m_DoubleCoinTimerTile));
        } else {
            if (DoubleCoinsPromoPopup::IsTimerValid() && !DoubleCoinsPromoPopup::ItemsPurchased()) {
                m_DoubleCoinTimerLabel->SetText(DoubleCoinsPromoPopup::GetTimeRemainingAsString());
            } else {
                SetDoubleCoinPromoVisible(false);
            }
        }
    }
    if (engine::SceneObject* tile = m_OutfitTimerTile.Get(); tile && tile->IsActiveInHierarchy()) {
        if (!m_OutfitTimerLabel) {
            m_OutfitTimerLabel = engine::Ref<engine::Label>(FirstLabelUnder(m_OutfitTimerTile));
        } else {
            OutfitPromoPopup* outfit = OutfitPromoPopup::Instance().Get();
            if (outfit && outfit->IsTimerValid() && !outfit->ItemsPurchased()) {
                m_OutfitTimerLabel->SetText(outfit->GetTimeRemainingAsString());
            } else {
                SetOutfitPromoVisible(false);
            }
        }
    }
    if (engine::SceneObject* tile = m_StarterPackTile.Get(); tile && tile->IsActiveInHierarchy()) {
        if (!m_StarterPackTimerLabel) {
            m_StarterPackTimerLabel = engine::Ref<engine::Label>(FirstLabelUnder(m_StarterPackTile));
        }
        // Unlike the two tiles above, this one is tested on the same frame in which its label is
        // looked up, and a missing label costs only the time text. A missing popup hides the tile.
        StarterPackPromoPopup* starter = StarterPackPromoPopup::Instance().Get();
        if (starter && starter->ShouldShowNotification()) {
            if (m_StarterPackTimerLabel) m_StarterPackTimerLabel->SetText(starter->GetTimeRemainingAsString());
        } else {
            SetStarterPackPromoVisible(false);
        }
    }
}

// Minimises the layout once `m_IdleTime` seconds pass without a touch. It works only while the
// layout is maximised, so the toggle it triggers also stops the countdown.
void MainMenuScreen::UpdateIdleMinimise() {
    const engine::Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance();
    const bool purchaseTutorialActive = tutorial && tutorial->IsTutorialActive();
    // During the purchase tutorial the countdown stands still and is not reset; it goes on from
    // the same value afterwards.
    if (!m_UIMaximised || purchaseTutorialActive) return;
    // Any finger on the screen gives the full idle time back, so a long press or drag never runs
    // the countdown down.
    if (engine::UISystem::Get().TouchCount() > 0) {
        m_InactiveTime = m_IdleTime;
        return;
    }
    m_InactiveTime -= engine::Time::Delta();
    if (m_InactiveTime <= 0) Invoke_Minimise();
}

void MainMenuScreen::SetAnimationVariationEnabled(bool enabled) {
    m_AnimationVariantsEnabled = enabled;
    // Restarted whether variations go on or off, so switching them on gives a full wait of 3 to 5
    // seconds and not the rest of an old one.
    RestartVariationTimer();
}

void MainMenuScreen::RestartVariationTimer() {
    m_AnimationVarientTimer = VariationDelay();
}

void MainMenuScreen::SetPromoVisible(const engine::Ref<engine::SceneObject>& tile, bool enabled) {
    engine::SceneObject* object = tile.Get();
    // Asking for the state that the tile already has ends here and spares the grid a new layout.
    if (!object || object->IsActiveSelf() == enabled) return;
    object->SetActive(enabled);
    RepositionLeftGrid();
}

void MainMenuScreen::SetDoubleCoinPromoVisible(bool enabled) {
    SetPromoVisible(m_DoubleCoinTimerTile, enabled);
}

void MainMenuScreen::SetOutfitPromoVisible(bool enabled) {
    SetPromoVisible(m_OutfitTimerTile, enabled);
}

void MainMenuScreen::SetStarterPackPromoVisible(bool enabled) {
    SetPromoVisible(m_StarterPackTile, enabled);
}

void MainMenuScreen::RepositionLeftGrid() {
    if (engine::Grid* grid = m_LeftGrid.Get()) grid->RepositionLater();
}

bool MainMenuScreen::MenuAdAvailable() {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    return adverts && adverts->IsAdSectorAvailable(VrokAdverts::AdSector::SAVE_ME);
}

void MainMenuScreen::Callback_Minimise() {
    if (!TutorialComplete()) return;
    // Cancelling first restarts the wait, so several taps, each within a quarter of a second of
    // the one before, give one toggle after the last and not one toggle each.
    ExtensionMethods::CancelInvokeBK(*this, kInvokeMinimise);
    ExtensionMethods::InvokeBK(*this, kInvokeMinimise, kMinimiseTapDelay);
}

// `state` is true to maximise and false to minimise. `pause` holds the tweens at their start, and
// `updateCamera` says whether the camera moves at all. The idle time is refilled on maximising,
// ready for the next countdown.
void MainMenuScreen::DoMinimise(bool state, bool pause, bool updateCamera) {
    m_UIMaximised = state;
    ResetTweens(state, pause);
    if (state) {
        m_InactiveTime = m_IdleTime;
        if (!updateCamera) return;
        // Held tweens stay at the start of their transition, and the camera goes at once to the
        // position opposite to the one `state` leads to. So maximising with `pause` uses the
        // minimised position, while without it the camera heads for the maximised one after
        // `m_CameraDelay`.
        if (pause) {
            Invoke_CameraDelayMinimise();
        } else {
            ExtensionMethods::InvokeBK(*this, kInvokeMaximiseCamera, m_CameraDelay);
        }
        return;
    }
    if (updateCamera) {
        if (pause) {
            Invoke_CameraDelayMaximise();
        } else {
            ExtensionMethods::InvokeBK(*this, kInvokeMinimiseCamera, m_CameraDelay);
        }
    }
    // Reached only when minimising, since maximising has returned above: the character's info
    // window closes along with the rest of the layout.
    Character_DisplayInfoWindow(false);
}

void MainMenuScreen::ResetTweens(bool forward, bool pause) {
    for (const engine::Ref<engine::Tween>& entry : m_TransitinoTween) {
        engine::Tween* tween = entry.Get();
        if (!tween) continue;
        // The direction is given before the rewind, and disabling comes last, so a paused tween
        // has its direction and start set but does not run.
        tween->Play(forward);
        tween->ResetToBeginning();
        if (pause) tween->SetEnabled(false);
    }
}

void MainMenuScreen::Invoke_CameraDelayMinimise() {
    if (UI* ui = UiInstance()) ui->NewCameraPosition(m_CameraMinimisePosition.Get(), m_CameraTime);
}

void MainMenuScreen::Invoke_CameraDelayMaximise() {
    if (UI* ui = UiInstance()) ui->NewCameraPosition(m_CameraPosition.Get(), m_CameraTime);
}

void MainMenuScreen::Invoke_Minimise() {
    // A camera move from the previous toggle may still be waiting. Left alone, it could fire after
    // the new one and leave the camera at the position of the other layout.
    ExtensionMethods::CancelInvokeBK(*this, kInvokeMaximiseCamera);
    ExtensionMethods::CancelInvokeBK(*this, kInvokeMinimiseCamera);
    DoMinimise(!m_UIMaximised, false, true);
}

// Whether the daily video can be claimed. No user or no stored claim means yes. Otherwise the
// claim must be older than the start of the local day: one made at 23:50 is open again at 00:10,
// while one made at 00:00 exactly counts for the new day.
bool MainMenuScreen::CheckDailyReward() const {
    int64_t claimed = 0;
    const User* user = User::Instance().Get();
    if (!user || !user->GetSetting(kPremiumRewardClaimedKey, claimed)) return true;
    return claimed < TamNetTime::GetStartOfDay(LocalNow());
}

void MainMenuScreen::SetVideoReward() {
    engine::SceneObject* tile = m_watchVideo.Get();
    if (!tile) return;
    if (!CheckDailyReward()) {
        tile->SetActive(false);
        return;
    }
    tile->SetActive(true);
    // The tile carries two pictures for the reward, found by child name; the dice are shown and
    // the gem is hidden. A missing child is passed over.
    if (engine::Transform* dice = Transform_FindInChildren::FindInChildren(tile->GetTransform(), "Dice")) {
        dice->GetSceneObject().SetActive(true);
    }
    if (engine::Transform* gem = Transform_FindInChildren::FindInChildren(tile->GetTransform(), "Gem")) {
        gem->GetSceneObject().SetActive(false);
    }
}

void MainMenuScreen::ShowVideoAd() {
    // No advert is shown: the reward is granted as if one had been watched to its end.
    AdDisplayCallback(kAdvertComplete);
}

void MainMenuScreen::AdDisplayCallback(int32_t obj) {
    if (User* user = User::Instance().Get()) {
        // Stamped with the same local clock that CheckDailyReward compares against; a UTC stamp
        // here would move the daily turnover away from local midnight.
        user->SetSetting(kPremiumRewardClaimedKey, TamNetTime::DateTimeToEpoch(LocalNow(), false));
    }
    // The failsafe is asked only about a video that did not report its end: asking logs its verdict as an error.
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    if (obj == kAdvertComplete || (adverts && adverts->CheckForRewardFailsafe())) {
        if (MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get()) boxes->RewardDailyVideoAd();
        // The claim is already stamped, so this call finds the reward taken and hides the tile.
        SetVideoReward();
        return;
    }
    if (Message* box = Message::Instance().Get()) {
        box->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"), LocalisationManager::Text("NoAd"), {});
    }
}

bool MainMenuScreen::CheckNewUpdate() {
    User* user = User::Instance().Get();
    std::string stored;
    // With no version stored yet, the build counts as new and its version is stored straight away.
    // Without a user the answer is also true, but nothing is stored.
    if (!user || !user->GetSetting(kLastAppVersionKey, stored)) {
        if (user) user->SetSetting(kLastAppVersionKey, UI::kBuildVersion);
        return true;
    }
    const std::vector<std::string_view> storedParts = SplitAtDots(stored);
    const std::vector<std::string_view> buildParts = SplitAtDots(UI::kBuildVersion);
    // A stored version with more parts than the build's is compared only as far as the build's go.
    for (size_t i = 0; i < storedParts.size() && i < buildParts.size(); ++i) {
        const std::optional<int64_t> was = VersionPart(storedParts[i]);
        const std::optional<int64_t> now = VersionPart(buildParts[i]);
        // A part that is not a whole number makes the versions incomparable, which counts as no
        // update.
        if (!was || !now) return false;
        // Parts are compared as numbers from the left, and the first difference decides. From
        // `1.9.0` to `1.10.0` the second parts are 9 and 10, so the build is newer, where
        // comparing text would have put `1.10.0` first.
        if (*now < *was) return false;
        if (*now > *was) return true;
    }
    return false;
}

void MainMenuScreen::ShowSettingsScreen() {
    if (SettingsScreen* settings = SettingsScreen::Instance().Get()) settings->ShowMenu();
}

void MainMenuScreen::DownloadUpdate() {
    // An empty address or a platform without a URL opener makes the button do nothing.
    if (m_GooglePlayURL.empty()) return;
    if (auto& opener = engine::World::Get().GetPlatform().urlOpener) opener->Open(m_GooglePlayURL);
}

void MainMenuScreen::HideUpdateAvailable() {
    if (UpdateAvailablePopup* popup = UpdateAvailablePopup::Instance().Get()) popup->HideMenu();
}

void MainMenuScreen::HideNewContentPopup() {
    if (NewContent* popup = NewContent::Instance().Get()) popup->HideMenu();
}

void MainMenuScreen::OpenAwards() {
    DisplayPanel("Awards", true);
}

// This and the openers after it put their popup or page on show without hiding the main menu
// themselves.
void MainMenuScreen::OpenDoublerPromoWindow() {
    if (DoubleCoinsPromoPopup* promo = DoubleCoinsPromoPopup::Instance().Get()) promo->ShowMenu();
}

void MainMenuScreen::OpenOutfitPromoWindow() {
    if (OutfitPromoPopup* promo = OutfitPromoPopup::Instance().Get()) promo->ShowMenu();
}

void MainMenuScreen::OpenFlashSale() {
    if (FlashSalePopup* sale = FlashSalePopup::Instance().Get()) sale->ShowMenu();
}

void MainMenuScreen::OpenSkateboardPopup() {
    if (SkateboardPopup* boards = SkateboardPopup::Instance().Get()) boards->ShowMenu();
}

void MainMenuScreen::OpenStarterPack() {
    if (StarterPackPromoPopup* promo = StarterPackPromoPopup::Instance().Get()) promo->ShowMenu();
}

void MainMenuScreen::OpenDailyEvent() {
    // The target is passed by name to pick where the goals menu opens; OpenCelebrityScoop uses the
    // same route with another name.
    if (GoalsMenu* goals = GoalsMenu::Instance().Get()) goals->ShowMenuWithTarget("DailyEvent");
}

void MainMenuScreen::OpenSocialMenu() {
    if (SocialMenu* social = SocialMenu::Instance().Get()) social->ShowMenu();
}

void MainMenuScreen::OpenCelebrityScoop() {
    if (GoalsMenu* goals = GoalsMenu::Instance().Get()) goals->ShowMenuWithTarget("CelebrityScoop");
}

void MainMenuScreen::WatchReplaysFrontend() {
    // Logged before the recorder is looked up, so the press is counted even when there is no
    // recorder.
    MetricsManager::LogEvent("Misc", "WatchReplaysFrontend");
    if (VrokVideoRecorder* recorder = VrokVideoRecorder::Instance().Get()) recorder->WatchReplays();
}

void MainMenuScreen::SetCharacterToFerraz() {
    // The carousel entry is found by its object name, so this string must change with it. The
    // carousel is centred before the tutorial sets up its UI.
    if (BKGridWrap* carousel = m_GridWrapper.Get()) carousel->CenterOnChild(std::string_view("Character_491"));
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->SetupTutorialUI();
}

void MainMenuScreen::HideBlackout() {
    PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get();
    if (!tutorial) return;
    // The blackout and the copied widget are read only after this setup call, so the code below
    // works on what the setup leaves in place.
    tutorial->SetupTutorialUI();
    if (engine::SceneObject* blackout = tutorial->blackoutObject.Get()) blackout->SetActive(false);
    engine::SceneObject* copy = tutorial->clone.Get();
    if (!copy) return;
    if (engine::EventTrigger* trigger = copy->FindComponentInChildren<engine::EventTrigger>(true)) {
        // Binds the tutorial's `NextStep` by name to a double click on the copy; the method must
        // stay reachable under that name.
        engine::BoundAction::Add(trigger->onDoubleClick,
                                 engine::BoundAction(engine::Ref<engine::Component>(tutorial), "NextStep"));
    }
    // Empties the copied button's own click actions, so that a single click on the copy does not
    // run them.
    if (engine::Button* first = copy->FindComponentInChildren<engine::Button>(true)) first->onClick.clear();
}

void MainMenuScreen::ResetTime() {
    engine::Time::SetScale(1);
    if (VrokController* player = VrokController::Instance().Get()) {
        player->ControlState(VrokController::eControlState::Normal);
    }
    // Comes last, so that a time scale or control state set by the next step is not overwritten by
    // the resets above.
    if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->NextStep();
}

}  // namespace game
