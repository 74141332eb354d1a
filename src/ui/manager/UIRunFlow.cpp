// The UI manager's glue between the game states and the screens: start-up, the front end, starting, pausing,
// restarting and leaving runs, and the chain of end-of-run pages.
#include <charconv>

#include <fmt/format.h>

#include "backend/leaderboards/LeaderboardHelper.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/VrokVideoRecorder.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "core/wispcat/Wispcat.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Strings.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UISystem.h"
#include "meta/challenges/ChallengeManager.h"
#include "meta/dailyword/DailyChallengeEndScreen.h"
#include "meta/hunt/CelebrityScoopEndFlow.h"
#include "meta/missions/GoalsEndScreen.h"
#include "meta/missions/MissionManager.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/audio/AudioController.h"
#include "run/audio/AudioPoolManager.h"
#include "run/audio/MusicBehaviour.h"
#include "run/camera/CameraBehaviourFollowCutscene.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "run/chase/Morgwen.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/environment/EffectsManager.h"
#include "run/flow/GameController.h"
#include "run/input/SwipeInterpreter.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "store/core/StoreManager.h"
#include "store/prompts/FacebookReward.h"
#include "store/prompts/RateMeScreen.h"
#include "store/prompts/RateThisApp.h"
#include "store/saveme/SaveMeScreen.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"
#include "ui/messages/MessageManager.h"
#include "ui/score/ScoreEndFlow.h"
#include "ui/screens/BackKey.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UIScreen.h"
#include "ui/toasts/ToastManager.h"

namespace game {

namespace {
// Unscaled seconds an uncovering fade waits before it starts, so the first frame after the work is drawn covered.
constexpr float kUncoverDelay = 0.25f;
// Frames after the intro starts at which assets no longer needed are unloaded.
constexpr int32_t kClearDelayFrames = 2;
constexpr std::string_view kVideoShareButton = "ManagedButton VideoShare";

// Null when there is no recorder instance, so callers test the result before using it.
VrokVideoRecorder* Recorder() {
    return VrokVideoRecorder::Instance().Get();
}

// Sets the track and the ambience together, so a change of game state cannot leave the old
// ambience playing under new music. Passing None for both is how a run's start and restart silence
// the menu.
void SetMusic(MusicBehaviour::Music music, MusicBehaviour::eAmbient ambient) {
    if (MusicBehaviour* player = MusicBehaviour::Instance().Get()) {
        player->playing(music);
        player->PlayingAmbient(ambient);
    }
}

// A whole number and nothing else: "1x" and "" are not versions.
std::optional<int64_t> VersionPart(std::string_view text) {
    int64_t value = 0;
    // from_chars stops at the first character that cannot belong to the number, so "12x" parses as
    // 12 with the end pointing at the x. Comparing that end with the end of the text is what
    // rejects it. A number too large for 64 bits comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Cuts at each dot and keeps empty parts: "1.2.3" gives "1", "2" and "3", "1." gives "1" and "",
// and "" gives one empty part. The parts are views into the argument, so its text must outlive
// them.
std::vector<std::string_view> SplitVersion(std::string_view version) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}
}  // namespace

void UI::BeginGame() {
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) {
        loading->ShowMenu();
        loading->ResetLoadingProgress();
    }
}

// The menu is set up before the uncovering fade is asked for, so the white clears onto a finished
// front end. ExitGameTrackBuilt follows the same order with black.
void UI::LoadingEndCallback() {
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->HideMenu();
    StartFrontend();
    MainMenuDisplay();
    FadeScreen(false, engine::Color::kWhite, {}, kUncoverDelay);
}

void UI::InitStore(std::optional<std::vector<std::shared_ptr<TamNetClient::Store::Core::StoreFront>>> storeFrontList) {
    if (StoreManager* store = StoreManager::Instance().Get()) store->InitStore(std::move(storeFrontList));
}

// Puts the scene, camera, player and best score into their front-end state without opening the
// main menu. That lets RestartGameTrackBuilt use it on the way into a new run, while the other
// callers follow it with MainMenuDisplay.
void UI::StartFrontend() {
    // Has to come before FrontendCharacterUpdate: the reset puts the player at the origin, and the
    // later call moves them to the intro spot. The other way round the player would be left at the
    // origin.
    ResetGame();
    MainCameraGO(true);
    if (GameController* controller = GameController::Instance().Get()) {
        controller->SetCameraBehaviour("FollowCutsceneStatic", true);
    }
    // RestartGameTrackBuilt switches this off again straight after calling StartFrontend.
    if (CameraBehaviourFollowCutscene* cutscene = m_CutsceneCameraBehaviour.Get()) cutscene->CamersShake(true);
    if (VrokController* player = VrokController::Instance().Get()) {
        player->AnimationPrefix(VrokController::eAnimationPrefix::Outfits);
    }
    FrontendCharacterUpdate();
    if (engine::Label* best = m_ScoreTextMesh.Get()) {
        best->SetText(fmt::format("{}", User::BestScore()));
        // The label's parent is the whole best-score display. IntroCutsceneEndCallback hides it
        // when the run begins, so it has to be shown again here.
        if (engine::SceneObject* display = best->GetSceneObject().GetParent()) display->SetActive(true);
    }
    SetVideoShareUiAvailability();
}

// Clears what a run leaves behind. A restart passes through here three times, from
// RestartFadedOutCallback, from StartFrontend and from PlayEndless, so whatever is added must bear
// being repeated.
void UI::ResetGame() {
    GetSceneObject().BroadcastMessage("UIResetGame", {}, true);
    if (SaveMeScreen* saveMe = SaveMeScreen::Instance().Get()) saveMe->Reset();
    if (Morgwen* villain = Morgwen::Instance().Get()) {
        villain->ResetMorgwen();
        if (engine::Transform* sub = villain->m_MorgwenSub.Get()) sub->GetSceneObject().SetActive(false);
    }
    if (VrokController* player = VrokController::Instance().Get()) {
        player->SetInitialPositionAndRotation(glm::vec3(0), engine::Quaternions::kIdentity);
    }
    // ResetValues zeroes the counters of the run, and UpdateValues then reads the owned boosts
    // back from the save, which a reset must not lose.
    ResetValues();
    UpdateValues();
    if (HUDEndlessPage* hud = m_HUDEndlessPage.Get()) hud->ReturnAllTokensToPool();
}

void UI::FrontendCharacterUpdate() {
    VrokController* player = VrokController::Instance().Get();
    if (!player) return;
    if (engine::Transform* floor = player->m_FloorTransform.Get()) floor->GetSceneObject().SetActive(false);
    if (engine::Transform* model = player->m_VrokAnimationTransform.Get()) model->GetSceneObject().SetActive(true);
    // Without an intro position the player stays where ResetGame put them.
    if (const engine::Transform* spot = m_IntroCharacterPosition.Get()) {
        player->SetInitialPositionAndRotation(spot->GetPosition(), spot->GetRotation());
    }
    // The shadow comes back under the player, level, where the player now stands.
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->ResetShadow();
    player->PlayAnimationInstant("FrontEnd");
}

void UI::MainMenuDisplay() {
    SetMusic(MusicBehaviour::Music::Menu, MusicBehaviour::eAmbient::Theatre);
    RateThisApp::OpenOrResume([] {
        if (MessageManager* messages = MessageManager::Instance().Get())
            messages->CreateMessage(RateMeScreen::kMessageType);
    });
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->ShowMenu();
    if (ChallengeManager* challenges = ChallengeManager::Instance().Get()) challenges->UpdateAlertValue(0);
}

namespace {
/// The game controller leaves the run and then calls `onReady`; without one (screens tried on their own) the back
/// key is cleared and `onReady` runs at once.
void LeaveRun(void (GameController::*leave)(const engine::Callback<>&), const engine::Callback<>& onReady) {
    // The member pointer lets both ways out share this path: RestartFadedOutCallback passes
    // RestartGame and ExitGameFadedOutCallback passes ExitGame. What follows the leaving belongs
    // in onReady, not after the call, because the controller decides when it runs.
    if (GameController* controller = GameController::Instance().Get()) {
        (controller->*leave)(onReady);
        return;
    }
    BackKey::Clear();
    onReady();
}
}  // namespace

// True means this build may be used. Being offline passes, so a player without a connection is not
// held back by a requirement that cannot be checked.
bool UI::CheckVersion() const {
    const GameController* controller = GameController::Instance().Get();
    if (controller && !controller->HasInternet()) return true;
    // No sender, or no answer yet, means no requirement.
    const AuthenticatedTamNetter* sender = controller ? controller->tamNetter.get() : nullptr;
    const TamNetClient::WireString* required = sender ? &sender->RequiredClientVersion() : nullptr;
    // An unset requirement becomes an empty string, which the overload below accepts. A missing
    // controller or sender ends up here in the same way.
    return CheckVersion(required && *required ? std::string_view(**required) : std::string_view());
}

// Compares part by part as numbers, and the first part that differs decides. With "1.10" required,
// a build "1.9.3" ties on 1 and then fails because 9 is less than 10; compared as text, "9" would
// have come out higher.
bool UI::CheckVersion(std::string_view requiredVersion) {
    // The server's text may end in a line break; white space around a version is no part of it.
    const std::string trimmed = engine::Strings::Trim(requiredVersion);
    if (trimmed.empty()) return true;
    // These parts are views into trimmed, which therefore has to stay a named local until the loop
    // is done.
    const std::vector<std::string_view> required = SplitVersion(trimmed);
    const std::vector<std::string_view> build = SplitVersion(kBuildVersion);
    // Stops at the shorter of the two, so a required "2.1" accepts a build "2.1.4" without looking
    // at the 4.
    for (size_t i = 0; i < required.size() && i < build.size(); ++i) {
        const std::optional<int64_t> wanted = VersionPart(required[i]);
        const std::optional<int64_t> have = VersionPart(build[i]);
        // A part that is not a number ends the check in the build's favour, so a malformed
        // requirement does not lock players out. Earlier parts have already counted by then: "2.x"
        // still refuses a build "1.5" on its first part.
        if (!wanted || !have) return true;
        if (*have < *wanted) return false;
        if (*have > *wanted) return true;
    }
    return true;
}

void UI::ExitApplicationCallback() {
    Message* box = Message::Instance().Get();
    if (!box) return;
    // The box is answered some time later, so its callbacks hold a Ref and test it instead of
    // capturing this, which might be gone by then.
    const engine::Ref<UI> self(this);
    box->DisplayYesNoMessage(
        LocalisationManager::Text("Quit"), LocalisationManager::Text("ExitMessage"),
        [self] {
            if (UI* ui = self.Get()) ui->ExitApplicationYesCallback();
        },
        [self] {
            // Answering no binds the back key to this same question, so the next press asks again.
            BackKey::Bind([self] {
                if (UI* ui = self.Get()) ui->ExitApplicationCallback();
            });
        });
}

void UI::ExitApplicationYesCallback() {
    engine::World::Get().Quit();
}

// PlayEndless is a coroutine that spans several frames, so it has to be handed to StartTask; a
// plain call would not carry it through its waits.
void UI::PlayEndlessStartCallback() {
    StartTask(PlayEndless(), "PlayEndless");
}

// Takes the game from the front end to the start of the intro. The Fill panel covers the screen
// while the track is finished and the state reset; then the intro cutscene and the GameStart
// animation begin and the panel is lowered a frame later. The run itself does not start here:
// IntroCutsceneEndCallback, timed to the length of the animation, does that.
engine::Task UI::PlayEndless() {
    DisplayPanel("Fill", true);
    // Gives the Fill panel a frame to appear before the work below, which could otherwise hold up
    // the old picture.
    co_yield engine::NextFrame;
    if (Character* wardrobe = Character::Instance().Get()) wardrobe->StopAllAnimation();
    // Waits for the track before anything is reset or placed. The managers are looked up again
    // after this wait and not kept across it, as they may have changed meanwhile.
    if (GameController* controller = GameController::Instance().Get()) co_yield controller->FinishInitialisingTrack();
    ResetGame();
    if (VrokController* player = VrokController::Instance().Get()) player->NewGame();
    if (ChallengeManager* challenges = ChallengeManager::Instance().Get()) challenges->ResetSingleRunStats();
    if (GameController* controller = GameController::Instance().Get()) controller->GameIntro();
    // The callback is given by name, so renaming PLayClearInvoke means changing this text with it.
    // The delay keeps the unloading out of the frame that starts the intro.
    ExtensionMethods::InvokeFrameBK(*this, "PLayClearInvoke", kClearDelayFrames);
    SetMusic(MusicBehaviour::Music::None, MusicBehaviour::eAmbient::None);
    if (MissionManager* missions = MissionManager::Instance().Get()) {
        const GameController* game = GameController::Instance().Get();
        // Mission progress is held back until the tutorial is complete.
        if (game && game->tutorialComplete()) missions->ToastCurrentProgress();
    }
    if (MessageManager* messages = MessageManager::Instance().Get()) messages->OnNewRunStarted();
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->PlayCutscene("GameIntro", true);
    VrokController* player = VrokController::Instance().Get();
    if (player) player->PlayAnimationInstant("GameStart");
    // The animation's length sets when control passes to the run. With no player it is 0, so the
    // callback is scheduled without a delay and the run can still start.
    const float introLength = player ? player->AnimationTime("GameStart") : 0;
    ExtensionMethods::InvokeBK(*this, "IntroCutsceneEndCallback", introLength);
    // Keeps the panel up for one more frame, so the jump to the intro's camera and pose happens
    // behind it.
    co_yield engine::NextFrame;
    DisplayPanel("Fill", false);
}

// Frees memory for the run before preparing what the run needs. The pickups and the font come
// after the unload so that it cannot take what they have just loaded.
void UI::PLayClearInvoke() {
    engine::World::Get().GetResources().UnloadUnused();
    ReleaseMenuPages();
    if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->PreparePickups();
    PrepareDynamicFont();
}

void UI::ReleaseMenuPages() {
    // Out of sight until the run ends: the main menu, the save-me page and the last run's end pages.
    const UIScreen* pages[] = {MainMenuScreen::Instance().Get(),        SaveMeScreen::Instance().Get(),
                               ScoreEndFlow::Instance().Get(),          CelebrityScoopEndFlow::Instance().Get(),
                               MysteryBoxRewardsPage::Instance().Get(), DailyChallengeEndScreen::Instance().Get(),
                               GoalsEndScreen::Instance().Get()};
    for (const UIScreen* page : pages) {
        // A page with no instance is null in the list and is skipped.
        if (page) engine::UISystem::ReleaseHiddenGeometry(page->GetSceneObject());
    }
    // Comes after the loop so that memory the pages have just given up can be handed back too.
    engine::ProcessMemory::ReturnFreePages();
}

// This is where the run really begins, once the GameStart animation has had its time: the camera
// starts following, the controller starts the endless run, and recording begins, which leaves the
// intro out of the video.
void UI::IntroCutsceneEndCallback() {
    GameController* controller = GameController::Instance().Get();
    if (controller) controller->SetCameraBehaviour("Follow", 0.0f);
    if (controller) controller->StartEndless();
    EffectsManager* effects = EffectsManager::Instance().Get();
    // Without a current node there is no zone to show.
    const ResourceMan::Context* zone = controller ? controller->CurrentNodeTheme() : nullptr;
    if (effects && zone) effects->DoEffect(effects->FindZoneName(zone), nullptr, true);
    if (VrokVideoRecorder* recorder = Recorder()) recorder->StartRecording();
    if (engine::Label* best = m_ScoreTextMesh.Get()) {
        if (engine::SceneObject* display = best->GetSceneObject().GetParent()) display->SetActive(false);
    }
    if (ChallengeManager* challenges = ChallengeManager::Instance().Get()) challenges->m_CanShowRewards = true;
}

void UI::IntroStingCallback() {
    if (AudioPoolManager* pool = AudioPoolManager::Instance().Get()) pool->PlayClip(m_Sting, 1, false, 1);
}

// Stops the cutscene only. The start of the run hangs on the separate timer set in PlayEndless.
void UI::GameIntroEndCallback() {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
}

// Setting the time scale to 0 is what halts the run, and VideoStopAndShare reads that same scale
// to tell whether the game is already paused.
void UI::Pause() {
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) music->PauseMusic(true);
    if (VrokVideoRecorder* recorder = Recorder()) recorder->PauseRecording();
    engine::Time::SetScale(0);
}

// Leaves the time scale at 0 on return: the world stays still until the countdown of the Resume
// panel has finished.
void UI::Unpause(bool showResume) {
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) {
        // The music setting is read again before the music resumes, so a change made during the
        // pause takes effect.
        if (AudioController* audio = AudioController::Instance().Get()) music->OnOff(audio->musicEnabled());
        music->PauseMusic(false);
    }
    // Drops any swipe begun before or during the pause, which could otherwise move the player as
    // soon as the run goes on.
    if (SwipeInterpreter* swipes = SwipeInterpreter::Instance().Get()) swipes->Reset();
    if (VrokVideoRecorder* recorder = Recorder()) recorder->ResumeOrRestartRecording();
    // Every caller asks for the countdown, which puts the time scale back.
    DisplayPanel("Resume", true);
}

// First link of the restart: fade to black, RestartFadedOutCallback, the controller's RestartGame,
// then RestartGameTrackBuilt. Each step starts the next through a callback, so work that must not
// be seen belongs in the later ones, behind the black.
void UI::PauseMenuRestartYesCallback() {
    if (ToastManager* toasts = ToastManager::Instance().Get()) toasts->ClearAllToasts();
    SetMusic(MusicBehaviour::Music::None, MusicBehaviour::eAmbient::None);
    if (HUDEndlessPage* hud = m_HUDEndlessPage.Get()) hud->HideMenu();
    const engine::Ref<UI> self(this);
    FadeScreen(
        true, engine::Color::kBlack,
        [self] {
            if (UI* ui = self.Get()) ui->RestartFadedOutCallback();
        },
        0);
}

void UI::RestartFadedOutCallback() {
    DisplayPanel("Result", false);
    if (PauseMenu* pause = PauseMenu::Instance().Get()) pause->HideMenu();
    // The null callback means that nothing follows the stop, unlike VideoStopAndShare, which waits
    // to hear that the dialog has closed.
    if (VrokVideoRecorder* recorder = Recorder()) recorder->StopRecording(nullptr);
    ResetGame();
    if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->ClearPickups();
    if (VrokController* player = VrokController::Instance().Get()) player->EndGame();
    const engine::Ref<UI> self(this);
    // The rest of the restart waits in this callback until the controller has left the old run.
    LeaveRun(&GameController::RestartGame, [self] {
        if (UI* ui = self.Get()) ui->RestartGameTrackBuilt();
    });
}

// Goes through the front-end state without opening the main menu, then straight into PlayEndless.
// StartFrontend has to come first, because it puts the player and the camera where the intro
// expects them.
void UI::RestartGameTrackBuilt() {
    StartFrontend();
    if (CameraBehaviourFollowCutscene* cutscene = m_CutsceneCameraBehaviour.Get()) cutscene->CamersShake(false);
    FadeScreen(false, engine::Color::kBlack, {}, kUncoverDelay);
    StartTask(PlayEndless(), "PlayEndless");
    if (GameController* controller = GameController::Instance().Get()) {
        if (controller->OfflineIndicatorController)
            controller->OfflineIndicatorController->IsInsideDisplayableZone(false);
    }
}

void UI::PauseMenuExitYesCallback() {
    if (ToastManager* toasts = ToastManager::Instance().Get()) toasts->ClearAllToasts();
    const engine::Ref<UI> self(this);
    FadeScreen(
        true, engine::Color::kBlack,
        [self] {
            if (UI* ui = self.Get()) ui->ExitGameFadedOutCallback();
        },
        0);
    // Stands outside the fade's callback, so it does not wait for the screen to be covered. The
    // callbacks of this exit lead to the main menu without calling SetupEndGameFlow, so completed
    // missions are dealt with here.
    if (MissionManager* missions = MissionManager::Instance().Get()) missions->QuietlyProcessCompletedMissions();
}

// Unlike the restart, this does not call ResetGame itself; StartFrontend does so once the
// controller has left the run.
void UI::ExitGameFadedOutCallback() {
    if (PauseMenu* pause = PauseMenu::Instance().Get()) pause->HideMenu();
    if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->ClearPickups();
    if (VrokController* player = VrokController::Instance().Get()) player->EndGame();
    const engine::Ref<UI> self(this);
    LeaveRun(&GameController::ExitGame, [self] {
        if (UI* ui = self.Get()) ui->ExitGameTrackBuilt();
    });
}

void UI::ExitGameTrackBuilt() {
    StartFrontend();
    MainMenuDisplay();
    FadeScreen(false, engine::Color::kBlack, {}, kUncoverDelay);
}

void UI::EndGameCompleteRestartMainMenu() {
    ExitGameTrackBuilt();
}

// Builds the whole chain of pages at once: those to be seen later go on the screen stack unseen,
// and the last in the list is shown. With one mystery box and nothing else to report, the list is
// menu, score, boxes, so the player sees the boxes, then the score, then the menu.
void UI::SetupEndGameFlow() {
    if (ToastManager* toasts = ToastManager::Instance().Get()) toasts->ClearAllToasts();
    // Screens left from the run must go first, or they would lie under the new pages and turn up
    // in the chain.
    UIScreen::ClearStack(true);
    // The pages show in the reverse of this order, each one's Next revealing the one before it.
    std::vector<UIScreen*> pages;
    pages.push_back(MainMenuScreen::Instance().Get());
    pages.push_back(ScoreEndFlow::Instance().Get());
    if (CelebrityScoopEndFlow* hunt = CelebrityScoopEndFlow::Instance().Get(); hunt && hunt->NeedToShow()) {
        pages.push_back(hunt);
    }
    if (const VrokController* player = VrokController::Instance().Get(); player && player->MysteryBoxesCollected > 0) {
        // Set before the page is shown below, so that it opens for the right kind. One super box
        // is enough: 3 boxes collected, 1 of them super, asks for Super.
        MysteryBoxRewardsPage::requestedType() = player->SuperMysteryBoxesCollected > 0
                                                     ? MysteryBoxManager::EMysteryBoxType::Super
                                                     : MysteryBoxManager::EMysteryBoxType::Standard;
        pages.push_back(MysteryBoxRewardsPage::Instance().Get());
    }
    if (DailyChallengeEndScreen* daily = DailyChallengeEndScreen::Instance().Get(); daily && daily->NeedToShow()) {
        pages.push_back(daily);
    }
    if (GoalsEndScreen* goals = GoalsEndScreen::Instance().Get(); goals && goals->NeedToShow()) pages.push_back(goals);
    // The menu, score and box pages are added without a test, so missing ones are removed here,
    // before any page is used.
    std::erase(pages, nullptr);
    if (pages.empty()) return;
    // Leaves out the last page, which is shown instead. Writing the test as i + 1 keeps it free of
    // an unsigned subtraction.
    for (size_t i = 0; i + 1 < pages.size(); ++i) UIScreen::PushWithoutShowing(pages[i]);
    pages.back()->ShowMenu();
}

void UI::ResetEndGameState() {
    SetupEndGameFlow();
}

// Runs each time the front end starts. Where recording is supported the share button is shown;
// otherwise it is destroyed after noting where its parent hung.
void UI::SetVideoShareUiAvailability() {
    const bool supported = Recorder() && Recorder()->IsRecordingSupported();
    Wispcat::Log("[UI] No platform flag for video sharing is set");
    Wispcat::Log(fmt::format("[UI] Video sharing controls enabled = {}", supported ? "True" : "False"));
    engine::Button* button = GetButton(kVideoShareButton);
    if (!button) return;
    engine::SceneObject& object = button->GetSceneObject();
    if (supported) {
        object.SetActive(true);
        engine::SceneObject* parent = object.GetParent();
        // A parent with no parent of its own has come loose from the menu, so it goes back under
        // the transform noted earlier, if there is one.
        if (parent && !parent->GetParent() && _pauseReattach) {
            Generic::ObjectAttach(parent->GetTransform(), *_pauseReattach);
        }
        return;
    }
    if (engine::SceneObject* parent = object.GetParent(); parent && parent->GetParent()) {
        // The grandparent is what gets noted, because the reattaching above moves the button's
        // parent and not the button.
        _pauseReattach = engine::Ref<engine::Transform>(&parent->GetParent()->GetTransform());
    }
    DestroyItemKit(&object);
}

void UI::VideoStopAndShare() {
    MetricsManager::LogEvent("Misc", "WatchRecording");
    // A scale above 0 means the run is still moving, so the pause menu opens before the recording
    // is stopped. At 0 the game is already paused.
    if (engine::Time::Scale() > 0) {
        if (PauseMenu* pause = PauseMenu::Instance().Get()) pause->ShowMenu();
    }
    const engine::Ref<UI> self(this);
    if (VrokVideoRecorder* recorder = Recorder()) {
        recorder->StopRecording([self] {
            if (UI* ui = self.Get()) ui->VideoShareDialogClosedCallback();
        });
    }
}

void UI::VideoShareDialogClosedCallback() {
    MetricsManager::LogEvent("Misc", "ShareDialogClosed");
}

void UI::FriendsPageCallback() {
    DisplayPanel("Leaderboards", true);
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->HideMenu();
    FriendsTabScore();
    // FriendsTabScore has just moved the marker to the pressed button, which here is the one that
    // opened the page and not a tab. This puts it back at its own origin, so it must come after
    // that call.
    if (engine::Transform* marker = m_LeaderboardSelect.Get()) marker->SetLocalPosition(glm::vec3(0));
}

namespace {
// Works in world positions, since the marker and the button may have different parents. Outside a
// button press the marker stays where it is.
void MoveMarkerToPressedButton(engine::Transform* marker) {
    engine::Button* pressed = engine::Button::Current();
    if (marker && pressed) marker->SetPosition(pressed->GetTransform().GetPosition());
}

// The friends' merged board of one kind; the page of that design draws nothing from it.
void AskForFriendsBoard(UI& ui, LeaderboardHelper::LeaderboardType type) {
    constexpr int32_t kFriendsTabEntries = 20;
    // The board is delivered through a callback, by which time the UI may be gone, hence the Ref
    // and the test.
    const engine::Ref<UI> self(&ui);
    LeaderboardHelper::AggregateLeaderboardsForType(
        LeaderboardHelper::LeaderboardScope::Friends, type,
        [self](const LeaderboardHelper::Entries&, LeaderboardHelper::LeaderboardType) {
            if (UI* alive = self.Get()) alive->FriendsTabGenerateLeaderboardContent();
        },
        kFriendsTabEntries);
}
}  // namespace

// The three tabs share one pattern: move the marker, empty the grid, ask for the board. Emptying
// comes before asking, so an answer cannot have its rows wiped by the tab that asked for it.
void UI::FriendsTabScore() {
    MoveMarkerToPressedButton(m_LeaderboardSelect.Get());
    Generic::DestroyChildren(m_FriendsGrid.Get());
    AskForFriendsBoard(*this, LeaderboardHelper::LeaderboardType::BestScore);
}

void UI::FriendsTabDistance() {
    MoveMarkerToPressedButton(m_LeaderboardSelect.Get());
    Generic::DestroyChildren(m_FriendsGrid.Get());
    AskForFriendsBoard(*this, LeaderboardHelper::LeaderboardType::BestDistance);
}

void UI::FriendsTabCoins() {
    MoveMarkerToPressedButton(m_LeaderboardSelect.Get());
    Generic::DestroyChildren(m_FriendsGrid.Get());
    AskForFriendsBoard(*this, LeaderboardHelper::LeaderboardType::BestCoins);
}

void UI::FriendsTabGenerateLeaderboardContent() {}

void UI::HideFacebookReward() {
    if (FacebookReward* reward = FacebookReward::Instance().Get()) reward->HideMenu();
}

void UI::StartFrontendStartCallback() {
    // Nothing connects this.
    if (LoadingScreen* loading = LoadingScreen::Instance().Get()) loading->HideMenu();
}

}  // namespace game
