// The loading screen, the main menu, the pause menu and the settings as the game lays them out in its scene, driven
// by taps and the back key. With RR_SHOT_DIR set it writes a picture of each screen there, to look at.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/build/BuildConfig.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Table.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "run/flow/GameController.h"
#include "support/CapturedLog.h"
#include "support/GameScreens.h"
#include "ui/components/SettingsPanel.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LanguagePopup.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/SettingsScreen.h"

namespace {

using game::GameController;
using game::UIScreen;

/// The game scene's screens with the save store and the game controller, as the game has them at start-up.
class MenuScreensTest : public test::GameScreens {
protected:
    /// Draws the screen at each shape of window and writes the pictures when asked to.
    void Shoot(std::string_view name) { GameScreens::Shoot(name, test::kThreeShapes); }
};

TEST_F(MenuScreensTest, LoadingShowsItsProgressAndAHint) {
    ui->BeginGame();
    world.Step();
    game::LoadingScreen& loading = *game::LoadingScreen::Instance();
    EXPECT_TRUE(Shows("Loading"));
    EXPECT_EQ(loading.bindedHint.rfind("Tip: ", 0), 0u) << loading.bindedHint;

    // The game's own loading sets the bar each frame too, so the bar's next frame is stepped by hand here. Two
    // values within one frame: the bar shows neither yet, so nothing went in reverse.
    game::ClippedProgressBar& bar = *loading.progressBar;
    const float before = loading.DisplayedProgress();
    loading.SetLoadingProgress(0.6f);
    loading.SetLoadingProgress(0.33f);
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Error, "Did not expect loading progress to go in reverse!"));
    EXPECT_FLOAT_EQ(loading.DisplayedProgress(), before) << "shown at the bar's next frame";
    bar.OnFrame();
    EXPECT_FLOAT_EQ(loading.DisplayedProgress(), 0.33f);
    loading.SetLoadingProgress(0.2f);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Did not expect loading progress to go in reverse! Is the calculation for "
                                     "loading progress going wrong at progress:0.33 attempted to assign progress:0.2"));
    bar.OnFrame();
    EXPECT_FLOAT_EQ(loading.DisplayedProgress(), 0.2f) << "applied all the same";
    loading.SetLoadingProgress(1.2f);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Did not expect a loading progress value above 1!"));
    bar.OnFrame();
    EXPECT_FLOAT_EQ(loading.DisplayedProgress(), 1.0f);
    world.Step();
    EXPECT_EQ(TextOf("Hint"), loading.bindedHint) << "the label follows the chosen hint";
    Shoot("loading");

    ui->LoadingEndCallback();
    world.Step();
    EXPECT_FALSE(Shows("Loading"));
    EXPECT_TRUE(Shows("MainMenu"));
}

TEST_F(MenuScreensTest, PlayLeavesTheMenuForTheRunStart) {
    EnterMenu();
    EXPECT_TRUE(Shows("MainMenu"));
    Shoot("main-menu");
    Tap("PlayButton");
    EXPECT_FALSE(Shows("MainMenu"));
    EXPECT_TRUE(Shows("Fill")) << "the run start covers the screen";
}

TEST_F(MenuScreensTest, TheMenusBackKeyAsksToQuitAndAsksAgainAfterANo) {
    EnterMenu();
    PressBack();
    ASSERT_TRUE(Shows("Message"));
    EXPECT_EQ(TextOf("ManagedLabel MessageMessage"), game::LocalisationManager::Text("ExitMessage"));
    Shoot("quit-question");
    Tap("No");
    EXPECT_FALSE(Shows("Message"));
    EXPECT_TRUE(Shows("MainMenu"));
    PressBack();
    EXPECT_TRUE(Shows("Message"));
}

// As the README says: right Alt + 0 opens the debug console, and what the game logs still reaches game.log.
TEST_F(MenuScreensTest, RightAltAndZeroOpenTheDebugConsole) {
    EnterMenu();
    game::Wispcat* console = game::Wispcat::Instance();
    ASSERT_NE(console, nullptr) << "the scene has a console";
    EXPECT_FALSE(console->IsOpen());
    game::Wispcat::Log("[Test] a line for the log file");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "[Test] a line for the log file"));
    input->InjectKey(engine::KeyCode::RightAlt, true);
    world.Step();
    input->InjectKey(engine::KeyCode::Digit0, true);
    world.Step();
    input->InjectKey(engine::KeyCode::Digit0, false);
    input->InjectKey(engine::KeyCode::RightAlt, false);
    world.Step();
    EXPECT_TRUE(console->IsOpen());
}

TEST_F(MenuScreensTest, TheCharacterInfoWindowOpensAndClosesFromItsButtons) {
    EnterMenu();
    // With several characters to choose from, the info button sits on the carousel.
    EXPECT_FALSE(Showing("ManagedButton CharacterInfo2"));
    Tap("ManagedButton CharacterInfo");
    ASSERT_TRUE(Shows("Character InfoWindow"));
    EXPECT_EQ(TextOf("ManagedLabel CharacterInfoName"), "Vrok");
    EXPECT_EQ(TextOf("ManagedLabel TopRun"), "0") << "missing statistics show 0";
    Shoot("character-info");
    Tap("CloseButton");
    EXPECT_FALSE(Shows("Character InfoWindow"));
    EXPECT_TRUE(Find("ManagedButton CharacterInfo")->IsActiveSelf());

    // The back key closes the window first; only then does it ask to quit.
    Tap("ManagedButton CharacterInfo");
    ASSERT_TRUE(Shows("Character InfoWindow"));
    PressBack();
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("Character InfoWindow"));
    EXPECT_FALSE(Shows("Message")) << "no quit question over an open window";
    EXPECT_TRUE(Find("ManagedButton CharacterInfo")->IsActiveSelf());
    PressBack();
    EXPECT_TRUE(Shows("Message"));
}

TEST_F(MenuScreensTest, TheWalletShowsOnTheMenuOnceTheTutorialIsDone) {
    user->SetSetting("Currency_Coins", int32_t{34});
    controller->MainMenu();
    ui->LoadingEndCallback();
    world.StepSeconds(1);
    EXPECT_TRUE(Shows("MainMenu"));
    EXPECT_FALSE(Showing("Coins")) << "a new player sees only Play until the first lessons are done";

    auto& menu = *game::MainMenuScreen::Instance();
    menu.HideMenu();
    controller->tutorialComplete(true);
    menu.ShowMenu();
    world.StepSeconds(1);
    EXPECT_TRUE(Showing("Coins"));
    EXPECT_EQ(TextOf("Coins/Value"), "34");
    user->SetSetting("Currency_Coins", int32_t{40});
    world.Step();
    EXPECT_EQ(TextOf("Coins/Value"), "40") << "the total follows the wallet";
}

TEST_F(MenuScreensTest, TheStageTogglesTheMenuAndAWhileWithoutATouchMinimisesIt) {
    EnterMenu();
    auto& menu = *game::MainMenuScreen::Instance();
    const glm::vec2 stage = root->UnitsToPixel({0, 100});
    input->InjectTouch(1, engine::TouchPhase::Began, stage);
    world.StepSeconds(8);
    EXPECT_TRUE(menu.IsMaximised()) << "a held finger keeps it up";
    input->InjectTouch(1, engine::TouchPhase::Ended, stage);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(menu.IsMaximised()) << "letting go is a tap on the stage";
    Tap("Stage");
    world.StepSeconds(0.5f);
    EXPECT_TRUE(menu.IsMaximised());
    world.StepSeconds(4);
    EXPECT_TRUE(menu.IsMaximised()) << "the count starts afresh";
    world.StepSeconds(1);
    EXPECT_FALSE(menu.IsMaximised());
    Shoot("main-menu-minimised");
}

TEST_F(MenuScreensTest, SettingsFromTheMenuListEveryRowAndTheSoundSwitchFlips) {
    EnterMenu();
    Tap("SettingsButton");
    world.Step(2);
    ASSERT_TRUE(Shows("Settings"));
    auto& settings = *game::SettingsScreen::Instance();
    std::vector<game::SettingsPanel*> rows;
    Find("Rows")->GetComponentsInChildren(rows);
    ASSERT_EQ(rows.size(), settings.AllSettings.size());
    EXPECT_EQ(rows[0]->name->GetText(), game::LocalisationManager::Text("Sound"));
    EXPECT_TRUE(rows[0]->toggleRootOn->IsActiveSelf()) << "sound starts on";
    EXPECT_EQ(TextOf("Version"),
              fmt::format("v{}.{}", game::UI::kBuildVersion, game::BuildConfig::GetData("BuildNumber")))
        << "the desktop reports no version of its own";
    Shoot("settings");

    Tap("Switch");
    bool sound = true;
    game::User::Instance()->GetSetting("Sound", sound);
    EXPECT_FALSE(sound);
    world.Step();
    EXPECT_FALSE(rows[0]->toggleRootOn->IsActiveSelf());
    EXPECT_TRUE(rows[0]->toggleRootOff->IsActiveSelf());

    engine::SceneObject* language = Find("02 Language");
    ASSERT_NE(language, nullptr);
    Tap(language->Find("Action"), "Change");
    world.Step();
    ASSERT_TRUE(Shows("Language"));
    const auto& popup = *game::LanguagePopup::Instance();
    EXPECT_EQ(popup.m_table->GetSceneObject().GetChildren().size(), game::LanguagePopup::kLanguages.size());
    world.StepSeconds(1);  // the list rises into place
    Shoot("language");
    std::vector<engine::Label*> names;
    popup.m_table->GetSceneObject().GetComponentsInChildren(names);
    ASSERT_EQ(names.size(), game::LanguagePopup::kLanguages.size());
    for (const engine::Label* name : names) {
        ASSERT_NE(name->GetFont(), nullptr);
        for (char32_t letter : engine::Utf8::Decode(name->GetText())) {
            EXPECT_TRUE(name->GetFont()->FontFor(letter).HasGlyph(letter))
                << name->GetText() << ": each language's name is drawn in its own script";
        }
    }
    PressBack();
    EXPECT_FALSE(Shows("Language"));

    Tap("BackButton");
    EXPECT_FALSE(Shows("Settings"));
    EXPECT_TRUE(Shows("MainMenu"));
    EXPECT_TRUE(Find("Rows")->GetChildren().empty()) << "rows live only while the screen shows";
}

// A message over another window stands clear of that window's title, so that the two titles never read as one:
// the language notice over the settings.
TEST_F(MenuScreensTest, TheLanguageNoticeStandsClearOfTheSettingsTitle) {
    EnterMenu();
    Tap("SettingsButton");
    world.Step(2);
    engine::SceneObject* language = Find("02 Language");
    ASSERT_NE(language, nullptr);
    Tap(language->Find("Action"), "Change");
    world.StepSeconds(1);
    Tap("LanguageRow");
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("Message"));
    const engine::SceneObject* title = FindOn("Settings", "Title");
    const engine::SceneObject* window = FindOn("Message", "Window");
    ASSERT_TRUE(title && window);
    engine::UISystem& widgets = engine::UISystem::Of(*world);
    // In window pixels from the bottom, at 1280x720: where the title's letters end and the message's frame begins.
    const glm::vec4 letters = widgets.DrawnArea(*title->GetComponent<engine::Label>());
    const glm::vec4 frame = widgets.DrawnArea(*window->GetComponent<engine::Sprite>());
    EXPECT_GE(letters.y - (frame.y + frame.w), 16) << "the settings' own paper shows between the two titles";
    Shoot("language-notice");
}

// The reward-code row opens the page where a code is typed, and the back key comes back to the list.
TEST_F(MenuScreensTest, TheRewardCodeRowOpensTheCodePage) {
    EnterMenu();
    Tap("SettingsButton");
    world.Step(2);
    ASSERT_TRUE(Shows("Settings"));
    engine::SceneObject* code = Find("04 RedeemCode");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(code->FindComponent<game::SettingsPanel>(), nullptr);
    EXPECT_EQ(code->FindComponent<game::SettingsPanel>()->buttonText->GetText(),
              game::LocalisationManager::Text("RedeemCode_Submit"));
    Tap(code->Find("Action"), "Redeem");
    world.Step();
    EXPECT_TRUE(Shows("RedeemCodeEntry"));
    PressBack();
    EXPECT_FALSE(Shows("RedeemCodeEntry"));
    EXPECT_TRUE(Shows("Settings"));
}

TEST_F(MenuScreensTest, ReplayingTheTutorialOnlyWorksOnceItIsDone) {
    EnterMenu();
    auto& settings = *game::SettingsScreen::Instance();
    controller->tutorialComplete(false);
    settings.SettingsTutorialCallback();
    world.Step();
    EXPECT_FALSE(Shows("Message"));
    controller->tutorialComplete(true);
    settings.SettingsTutorialCallback();
    world.Step();
    EXPECT_TRUE(Shows("Message"));
    EXPECT_FALSE(controller->tutorialComplete()) << "the next run starts with the tutorial";
}

TEST_F(MenuScreensTest, PauseFreezesPlayAndResumeGoesThroughTheCountdown) {
    EnterPause();
    ASSERT_TRUE(Shows("PauseInternal"));
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_TRUE(Find("DailyAvailable")->IsActiveSelf()) << "the fixed word until the bonus character is unlocked";
    EXPECT_FALSE(Find("DailyUnavailable")->IsActiveSelf());
    engine::SceneObject* letters = FindOn("PauseInternal", "Letters");
    ASSERT_NE(letters, nullptr);
    std::string word;
    for (engine::SceneObject* letter : letters->GetChildren()) {
        const auto* shown = letter->Find("Uncollected")->GetComponent<engine::Label>().Get();
        if (shown->IsVisible()) word += shown->GetText();
    }
    EXPECT_EQ(word, "VROK") << "the word's letters show, none collected yet";
    EXPECT_FALSE(Showing("DailyTimer")) << "the fixed word has no time limit";
    Shoot("pause");
    Tap("ResumeButton");
    EXPECT_FALSE(Shows("PauseInternal"));
    EXPECT_TRUE(Shows("Resume"));
    world.Step(2);
    EXPECT_LT(engine::Time::Scale(), 0.5f) << "the countdown ramps the run back up";
    // The countdown runs on real time: 1.2 s, then the run is at full speed and the panel gone.
    world.Step(75);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(Shows("Resume"));
    EXPECT_EQ(controller->state(), game::GameController::State::Endless);
}

TEST_F(MenuScreensTest, SettingsFromThePauseListOnlyItsRowsAndGiveTheBackKeyBackToResume) {
    EnterPause();
    Tap("SettingsButton");
    world.Step(2);
    ASSERT_TRUE(Shows("Settings"));
    std::vector<game::SettingsPanel*> rows;
    Find("Rows")->GetComponentsInChildren(rows);
    size_t inPause = 0;
    for (const auto& record : game::SettingsScreen::Instance()->AllSettings) inPause += record.availableInPause;
    EXPECT_EQ(rows.size(), inPause);

    PressBack();
    EXPECT_FALSE(Shows("Settings"));
    EXPECT_TRUE(Shows("PauseInternal"));
    EXPECT_EQ(engine::Time::Scale(), 0);
    PressBack();
    EXPECT_FALSE(Shows("PauseInternal")) << "the back key resumes, not just hides";
    EXPECT_TRUE(Shows("Resume"));
}

// The window holds the rows that show: the pause menu's two leave no empty half of a window, and the menu's five
// get the whole of it back, each inside the window and its list with the back button and the version clear of them.
TEST_F(MenuScreensTest, TheSettingsWindowIsAsTallAsTheRowsThatShow) {
    const auto box = [this](std::string_view name) {
        const engine::WidgetBounds bounds = engine::Widget::CalculateAbsoluteBounds(Find(name)->GetTransform());
        return glm::vec4(bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y);
    };
    const auto inside = [](glm::vec4 inner, glm::vec4 outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
    };
    const auto windowHeight = [this] {
        return Find("Settings")->Find("Window")->FindComponent<engine::Sprite>()->GetHeight();
    };
    const auto checkLayout = [&] {
        const glm::vec4 window = box("Settings");
        const glm::vec4 rows = box("Rows");
        EXPECT_TRUE(inside(rows, window));
        const engine::Panel& list = *Find("List")->FindComponent<engine::Panel>();
        const glm::vec4 clip = list.GetFinalClipRegion();
        const glm::vec3 clipMiddle = Find("List")->GetTransform().TransformPoint({clip.x, clip.y, 0});
        const float clipHalf = clip.w * 0.5f * Find("List")->GetTransform().GetLossyScale().y;
        EXPECT_GE(rows.y, clipMiddle.y - clipHalf) << "the last row shows whole";
        EXPECT_LE(rows.w, clipMiddle.y + clipHalf) << "the first row shows whole";
        EXPECT_GT(box("BackButton").y, rows.w - 1) << "the back button stands above the rows";
        EXPECT_LT(box("Version").w, rows.y + 1) << "the version stands below them";
        EXPECT_TRUE(inside(box("Version"), window));
    };

    EnterMenu();
    Tap("SettingsButton");
    world.Step(2);
    ASSERT_TRUE(Shows("Settings"));
    const int inMenu = windowHeight();
    checkLayout();
    Tap("BackButton");

    controller->GameIntro();
    controller->StartEndless();
    game::PauseMenu::Instance()->ShowMenu();
    world.Step(2);
    Tap("SettingsButton");
    world.Step(2);
    ASSERT_TRUE(Shows("Settings"));
    const int inPause = windowHeight();
    checkLayout();
    Shoot("settings-in-a-run");
    const size_t rows = game::SettingsScreen::Instance()->AllSettings.size();
    size_t pauseRows = 0;
    for (const auto& record : game::SettingsScreen::Instance()->AllSettings) pauseRows += record.availableInPause;
    EXPECT_GE(inMenu - inPause, static_cast<int>(rows - pauseRows) * 80) << "a row's height for each row left out";
}

TEST_F(MenuScreensTest, RegainingFocusUnderTheSettingsOnlyPausesAndResumingEmptiesTheStack) {
    EnterPause();
    Tap("SettingsButton");
    game::PauseMenu::Instance()->ShowMenu();  // as the app coming back from the background does
    world.Step();
    EXPECT_EQ(UIScreen::TopScreen(), game::SettingsScreen::Instance().Get());
    PressBack();
    PressBack();
    EXPECT_FALSE(Shows("PauseInternal"));
    // Nothing of the pause is left; the screens the run started over stay.
    for (const UIScreen* screen : UIScreen::Stack()) {
        EXPECT_NE(screen, game::PauseMenu::Instance().Get());
        EXPECT_NE(screen, game::SettingsScreen::Instance().Get());
    }
    EXPECT_NE(UIScreen::TopScreen(), game::PauseMenu::Instance().Get());
}

// The restart and exit questions stand over the pause page: its title shows whole above them or not at all, never
// cut by the question's top edge.
TEST_F(MenuScreensTest, ThePauseTitleIsNotCutByItsQuestions) {
    EnterPause();
    for (const char* button : {"RestartButton", "HomeButton"}) {
        SCOPED_TRACE(button);
        TapOn("PauseInternal", button);
        world.Step();
        ASSERT_TRUE(Shows("Message"));
        const engine::Transform& question = FindOn("Message", "Window")->GetTransform();
        const engine::Label& title = *FindOn("PauseInternal", "Window")->GetChild(0).FindComponent<engine::Label>();
        const glm::vec4 frame = question.GetSceneObject().FindComponent<engine::Sprite>()->GetDrawingDimensions();
        const engine::WidgetBounds box = engine::Widget::CalculateRelativeBounds(question, title.GetTransform());
        const float letters = title.GetPrintedSize() * 0.5f;  // the letters, in the middle of the title's box
        const float middle = box.Center().y;
        EXPECT_TRUE(middle - letters >= frame.w || middle + letters <= frame.w)
            << "the title's letters from " << middle - letters << " to " << middle + letters
            << " against the question's top edge at " << frame.w;
        Tap("No");
        world.Step();
    }
}

TEST_F(MenuScreensTest, ADeclinedExitMakesTheBackKeyAskAgain) {
    EnterPause();
    Tap("HomeButton");
    ASSERT_TRUE(Shows("Message"));
    EXPECT_EQ(TextOf("ManagedLabel MessageMessage"), game::LocalisationManager::Text("QuitMessage"));
    Tap("No");
    EXPECT_FALSE(Shows("Message"));
    EXPECT_TRUE(Shows("PauseInternal"));
    PressBack();
    EXPECT_TRUE(Shows("Message")) << "the exit question again, not a resume";
    EXPECT_TRUE(Shows("PauseInternal"));
}

TEST_F(MenuScreensTest, ANewBuildIsNewerThanTheStoredVersionPartByPart) {
    auto& menu = *game::MainMenuScreen::Instance();
    game::User& user = *game::User::Instance();
    EXPECT_TRUE(menu.CheckNewUpdate()) << "first launch";
    std::string stored;
    EXPECT_TRUE(user.GetSetting("LastAppVersion", stored));
    EXPECT_EQ(stored, game::UI::kBuildVersion);
    const std::pair<std::string_view, bool> cases[] = {
        {"1.1.9.300", true},    {"1.2.0.286", false}, {"1.3", false}, {"1.2.0.285", true},
        {"1.2.0.286.1", false}, {"1x.2", false},      {"", false},
    };
    for (const auto& [version, newer] : cases) {
        user.SetSetting("LastAppVersion", version);
        EXPECT_EQ(menu.CheckNewUpdate(), newer) << version;
    }
}

// The tile of the day's free prize opens a mini mystery box once per local day. No video plays here: the claim
// counts as a video watched to its end, which leaves the advert failsafe, and its error line, out of it.
TEST_F(MenuScreensTest, TheDailyVideoRewardIsClaimedOncePerLocalDayFromItsTile) {
    controller->tutorialComplete(true);
    controller->MainMenu();
    ui->LoadingEndCallback();
    world.StepSeconds(1);
    auto& menu = *game::MainMenuScreen::Instance();
    EXPECT_TRUE(menu.CheckDailyReward());
    ASSERT_TRUE(Showing("VideoReward"));
    CapturedLog log(world->GetLogger());
    Tap("VideoReward");
    world.StepSeconds(1);
    EXPECT_TRUE(Shows("MysteryBoxInternal"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(menu.CheckDailyReward());
    EXPECT_FALSE(Showing("VideoReward")) << "claimed for today";
    game::User::Instance()->SetSetting("PremiumRewardClaimed", int64_t{0});
    EXPECT_TRUE(menu.CheckDailyReward()) << "a claim of an earlier day";
}

}  // namespace

TEST_F(MenuScreensTest, TheSettingsRowsStandWhereTheyStoodAfterTheLanguageList) {
    EnterMenu();
    Tap("SettingsButton");
    world.StepSeconds(1);
    const engine::SceneObject& rows = game::SettingsScreen::Instance()->m_table->GetSceneObject();
    const auto places = [&rows] {
        std::vector<float> x;
        for (const engine::SceneObject* row : rows.GetChildren()) x.push_back(row->GetTransform().GetPosition().x);
        return x;
    };
    // The colour of each row's button: a one-shot row's wears the screen's button colour from its first showing.
    const auto colours = [&rows] {
        std::vector<glm::vec4> colour;
        for (const engine::SceneObject* row : rows.GetChildren()) {
            const engine::SceneObject* action = row->Find("Action");
            colour.push_back(action ? action->GetComponent<engine::Sprite>()->GetColour() : glm::vec4(0));
        }
        return colour;
    };
    const std::vector<float> before = places();
    ASSERT_FALSE(before.empty());
    const std::vector<glm::vec4> coloursBefore = colours();
    const engine::Color& buttonColour = game::SettingsScreen::Instance()->m_toggleColour;
    EXPECT_EQ(coloursBefore[2], glm::vec4(buttonColour.r, buttonColour.g, buttonColour.b, buttonColour.a));

    // The list replaces the settings on the stack, and the way back builds the rows anew: as many as before.
    Tap(rows.Find("02 Language/Action"), "Change");
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("Language"));
    PressBack();
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("Settings"));
    const std::vector<float> after = places();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-3f) << "row " << i;
    EXPECT_EQ(colours(), coloursBefore);
    EXPECT_NE(FindOn("Settings", "Switch"), nullptr);
}
