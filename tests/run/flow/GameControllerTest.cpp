/*
 * Runs a GameController in a small test world and checks its state events, sleep and pause rules,
 * back key, saved stats and flags, and countdown latch. The fixture's constructor hooks listeners
 * to the controller that write into two logs, `events` and `pauses`, so a test calls a state
 * method and compares a whole log with the expected order. Start-up is stepped through first, then
 * the state goes back to Null and both logs are emptied. Signals that the controller picks up in
 * its frame update, such as keys, show only after the world is stepped.
 */
#include "run/flow/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;
using State = GameController::State;

class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() {
        game::BackKey::Attach(*world);
        world.Make<game::User>("Store");
        controller = &world.Make<GameController>("Game");
        // Builds a listener that logs its event's name with both states, such as
        // "WillExit(Null,MainMenu)". The name is copied into a std::string because the listener
        // outlives the call that made it.
        const auto note = [this](std::string_view name) {
            return [this, name = std::string(name)](State from, State to) {
                events.push_back(name + "(" + engine::EnumToString(from) + "," + engine::EnumToString(to) + ")");
            };
        };
        controller->OnWillExitState.Add(note("WillExit"));
        controller->OnDidExitState.Add(note("DidExit"));
        controller->OnWillBeginState.Add(note("WillBegin"));
        controller->OnDidBeginState.Add(note("DidBegin"));
        controller->OnEndlessWillBeReset.Add([this] { events.push_back("EndlessWillBeReset"); });
        controller->OnEndlessWillStart.Add(
            [this](const game::ResourceMan::Context*) { events.push_back("EndlessWillStart"); });
        controller->PauseCallback().Add([this](bool paused) { pauses.push_back(paused); });
        // The listeners are already attached here, so whatever start-up raises lands in the logs
        // and has to be cleared below.
        world.Step();
        // Start-up reaches the menu on its own; these tests begin from the state before it.
        for (int frame = 0; frame < 120 && controller->state() != State::MainMenu; ++frame) world.Step();
        // Leaving the menu raises events of its own, so the logs can be cleared only after this
        // call.
        controller->SetState(State::Null);
        events.clear();
        pauses.clear();
    }

    /// From the menu into a live run, with the events forgotten.
    void EnterRun() {
        controller->MainMenu();
        controller->GameIntro();
        controller->StartEndless();
        events.clear();
    }

    /// The pause signal, then a frame so that a time scale set by it shows.
    void Pause(bool paused) {
        world->SendApplicationPause(paused);
        world.Step();
    }

    // Declared before `input`, whose initialiser uses it: members are built in declaration order,
    // so the input is attached before the constructor body makes the controller.
    test::TestWorld world;
    engine::Input& input = engine::Input::Attach(*world);
    GameController* controller = nullptr;
    std::vector<std::string> events;
    std::vector<bool> pauses;
};

// The state's own event falls between WillBegin and DidBegin: entering the menu announces the
// reset of the run, entering the intro announces its start.
TEST_F(GameControllerTest, AChangeOfStateRaisesTheFourEventsInOrderAndTheStatesOwnEvent) {
    controller->MainMenu();
    EXPECT_EQ(events,
              (std::vector<std::string>{"WillExit(Null,MainMenu)", "DidExit(Null,MainMenu)", "WillBegin(Null,MainMenu)",
                                        "EndlessWillBeReset", "DidBegin(Null,MainMenu)"}));
    events.clear();
    controller->GameIntro();
    EXPECT_EQ(events,
              (std::vector<std::string>{"WillExit(MainMenu,Intro)", "DidExit(MainMenu,Intro)",
                                        "WillBegin(MainMenu,Intro)", "EndlessWillStart", "DidBegin(MainMenu,Intro)"}));
    EXPECT_EQ(controller->state(), State::Intro);
}

TEST_F(GameControllerTest, TheSameStateAgainRaisesNothingUnlessForced) {
    controller->MainMenu();
    events.clear();
    controller->MainMenu();
    EXPECT_TRUE(events.empty());
    // Forcing runs the full cycle with the same state on both sides, and the run is reset again
    // too.
    controller->MainMenu(true);
    EXPECT_EQ(events, (std::vector<std::string>{"WillExit(MainMenu,MainMenu)", "DidExit(MainMenu,MainMenu)",
                                                "WillBegin(MainMenu,MainMenu)", "EndlessWillBeReset",
                                                "DidBegin(MainMenu,MainMenu)"}));
}

TEST_F(GameControllerTest, EachStateAppliesItsSleepTimeoutAndResetsItsAge) {
    const std::pair<State, int32_t> table[] = {{State::Null, GameController::kSleepSystem},
                                               {State::Loading, GameController::kSleepNever},
                                               {State::MainMenu, GameController::kSleepSystem},
                                               {State::Intro, GameController::kSleepNever},
                                               {State::Endless, GameController::kSleepNever},
                                               {State::Death, GameController::kSleepNever},
                                               {State::Result, GameController::kSleepSystem},
                                               {State::ChangingEndlessTheme, GameController::kSleepNever},
                                               {static_cast<State>(9), GameController::kSleepSystem}};
    // The lookup is static and needs no current state; the last row, a state given by number, gets
    // the system setting.
    for (const auto& [state, sleep] : table) EXPECT_EQ(GameController::GetSleepSettingsForState(state), sleep);

    controller->SetState(State::Loading);
    EXPECT_EQ(controller->SleepTimeout(), GameController::kSleepNever);
    // With the scale at 0 scaled time stands still, so an age of about 0.5 after half a second can
    // come only from unscaled time. The margin of 0.02 leaves room for whole frames.
    engine::Time::SetScale(0);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(controller->gameStateAge(), 0.5f, 0.02f) << "the age counts unscaled time";
    controller->MainMenu();
    EXPECT_EQ(controller->SleepTimeout(), GameController::kSleepSystem);
    EXPECT_EQ(controller->gameStateAge(), 0);
}

TEST_F(GameControllerTest, TheBackKeyRunsItsHandlerOnReleaseInAnyStateAndEachStateClearsIt) {
    int presses = 0;
    controller->MainMenu();
    controller->BackButtonFN([&] { ++presses; });
    // Time is frozen so that the test also shows the handler running while the game is paused.
    engine::Time::SetScale(0);
    input.InjectKey(engine::KeyCode::Escape, true);
    world.Step();
    EXPECT_EQ(presses, 0) << "the release counts, not the press";
    input.InjectKey(engine::KeyCode::Escape, false);
    world.Step(2);
    EXPECT_EQ(presses, 1);

    controller->BackButtonEnabled(false);
    input.InjectKey(engine::KeyCode::Escape, true);
    world.Step();
    input.InjectKey(engine::KeyCode::Escape, false);
    world.Step();
    EXPECT_EQ(presses, 1) << "disabled";

    // Enabled again first, so that the handler's absence below follows from the change of state
    // and not from the disabled key.
    controller->BackButtonEnabled(true);
    controller->GameIntro();
    EXPECT_FALSE(controller->HasBackButtonFN());
}

TEST_F(GameControllerTest, LeavingARunSavesTheStatsClearsTheBackKeyAndThenCallsBack) {
    // Loading marks the stats as loaded; saving them without that logs an error.
    controller->stats.LoadStats();
    EnterRun();
    controller->stats.vegasDayDistance = 120;
    controller->BackButtonFN([] {});
    bool ready = false;
    // No frame is stepped between this call and the check of `ready`, so the callback must run
    // before ExitGame returns, with the menu already entered.
    controller->ExitGame([&] {
        ready = true;
        EXPECT_EQ(controller->state(), State::MainMenu);
    });
    EXPECT_TRUE(ready);
    EXPECT_FALSE(controller->HasBackButtonFN());
    float stored = 0;
    EXPECT_TRUE(game::SaveStore::Get("VegasDayDistance", stored));
    EXPECT_EQ(stored, 120);
    controller->RestartGame();  // without a callback
    EXPECT_EQ(controller->state(), State::MainMenu);
}

TEST(GameControllerRewardsTest, TheDailyWordLadderHasFiveEmptyDaysUntilTheSceneFillsIt) {
    test::TestWorld world;
    const GameController& controller = world.Make<GameController>("Game");
    // The world has not been stepped yet, so the five days are there from construction and do not
    // depend on start-up.
    ASSERT_EQ(controller.dailyRewards.size(), 5u);
    for (const GameController::DailyBonusRewards& day : controller.dailyRewards) {
        EXPECT_EQ(day.rewardType, GameController::DailyBonusRewards::ERewardType::kRewardCoins);
        EXPECT_EQ(day.quantity, 0);
    }
}

TEST_F(GameControllerTest, SavingStatsBeforeLoadingThemWarnsAndSavesAnyway) {
    controller->stats = {};  // as before start-up loads them
    controller->stats.endlessDistanceSinceTutorial = 7;
    controller->stats.SaveStats();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "This will wipe saved values!"));
    // A second Stats object reads the values back, so the 7 must have come through the store and
    // not from the controller's memory. The fields left alone were written as zeros.
    GameController::Stats reloaded;
    reloaded.LoadStats();
    EXPECT_TRUE(reloaded.loaded);
    EXPECT_EQ(reloaded.endlessDistanceSinceTutorial, 7);
    EXPECT_EQ(reloaded.vegasDayDistance, 0);
}

TEST_F(GameControllerTest, APauseFreezesOnlyALiveRunAndTheResumeKeepsItFrozenForThePauseMenu) {
    controller->MainMenu();
    Pause(true);
    EXPECT_EQ(engine::Time::Scale(), 1) << "not in a run";
    Pause(false);
    EnterRun();
    Pause(true);
    EXPECT_EQ(engine::Time::Scale(), 0);
    // The scale is set back by hand while still paused, so the 0 after the resume must be set by
    // the resume itself. The run count of 3 likewise shows that the resume clears it.
    engine::Time::SetScale(1);
    world.Step();
    controller->RunCount(3);
    Pause(false);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_EQ(controller->RunCount(), 0);
    // Listeners hear the pause in the menu as well, although it leaves the time scale alone.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(GameControllerTest, ASkippedPauseLeavesTheRunGoingAndTheFlagIsClearAfterTheResume) {
    EnterRun();
    controller->SkipPauseOnNextResume(true);
    // The flag has to last through both signals: the pause must not freeze the run, nor the
    // resume, which otherwise sets the scale to 0.
    Pause(true);
    Pause(false);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_FALSE(controller->m_SkipPauseOnNextResume);
}

TEST_F(GameControllerTest, ARepeatedPauseFlagReachesTheListenersOnce) {
    // Losing focus and two pause signals add up to a single `true`. Regaining focus then gives the
    // single `false`, with no resume signal sent.
    input.InjectFocus(false);
    world.Step();
    Pause(true);
    Pause(true);
    input.InjectFocus(true);
    world.Step();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(GameControllerTest, TheTutorialFlagIsStoredOnlyWhenItChanges) {
    EXPECT_FALSE(controller->tutorialComplete());
    controller->tutorialComplete(true);
    bool stored = false;
    EXPECT_TRUE(game::SaveStore::Get("TutorialComplete", stored));
    EXPECT_TRUE(stored);
    // The key is removed behind the controller's back, so a repeated write of `true` would show by
    // bringing it back.
    game::SaveStore::Delete("TutorialComplete");
    controller->tutorialComplete(true);
    EXPECT_FALSE(game::SaveStore::Has("TutorialComplete")) << "the same value writes nothing";
    controller->tutorialComplete(false);
    // The stored flag is false at this point; the debug mode alone makes the getter answer true.
    controller->debugStartingModeEnabled = true;
    EXPECT_TRUE(controller->tutorialComplete());
}

TEST_F(GameControllerTest, TheSelectedCharacterIsReadOnceFromTheStore) {
    // The -1 for an empty store is not cached, so the next call reads again and finds 2. Once a
    // character is found, later writes to the store go unseen and only the setter changes the
    // answer.
    EXPECT_EQ(controller->CurrentCharacter(), -1);
    game::SaveStore::Set("Outfit_Character", int32_t{2});
    EXPECT_EQ(controller->CurrentCharacter(), 2);
    game::SaveStore::Set("Outfit_Character", int32_t{1});
    EXPECT_EQ(controller->CurrentCharacter(), 2) << "cached";
    controller->CurrentCharacter(0);
    EXPECT_EQ(controller->CurrentCharacter(), 0);
}

TEST_F(GameControllerTest, TheStoreHoldsItsCommitsOnlyWhileTheRunIsLive) {
    game::User& user = *game::User::Instance();
    EnterRun();
    user.SetSetting("coins", int32_t{10});
    // Two frames would be enough for a commit if the live run did not hold it; after the death a
    // single frame commits.
    world.Step(2);
    EXPECT_TRUE(user.IsDirty());
    controller->Death();
    world.Step();
    EXPECT_FALSE(user.IsDirty()) << "the death screen is outside the run";
}

// The count goes 2, 1, 0, -1 over three signals. The event belongs to the step from 1 to 0, so the
// third signal lowers the count without raising it again.
TEST(CountdownEventTest, RaisesOnZeroWhenSignalledDownFromOne) {
    GameController::CountdownEvent latch(2);
    int zeros = 0;
    latch.OnZero.Add([&] { ++zeros; });
    latch.Signal();
    EXPECT_EQ(zeros, 0);
    latch.Signal();
    latch.Signal();
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(latch.InitialCount, 2);
    EXPECT_EQ(latch.CurrentCount, -1);
}

}  // namespace
