/*
 * Takes the game controller from its first frame through loading to the menu, and checks the saved
 * values, login streak, starting track schedule, debug start modes and push reports along the way.
 * Saved values are written before the controller starts, because it reads them while starting and
 * loading. Tests then step the world and read the result back from the store, the controller or
 * the log. Time comes from a wall clock set to a known day, which makes the streak cases
 * repeatable. The last tests check the landing scene's memory and system texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/session/ConnectivityMonitor.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/PushRegistration.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/time/FixedWallClock.h"
#include "run/flow/GameController.h"
#include "run/flow/LandingSceneController.h"
#include "support/TestWorld.h"
#include "track/endless/EndlessTrackController.h"
#include "track/endless/TrackSectionListData.h"
#include "ui/screens/BackKey.h"

namespace {

using game::GameController;
using State = GameController::State;
using Mode = GameController::StartingTracksMode;

/// 2027-01-05 12:00 UTC, as ticks.
int64_t Noon(int year, int month, int day) {
    return engine::DateTime(year, month, day, 12).Ticks();
}

// Prepares the back key, the clock and the save store but leaves the controller unmade, so a test
// can first store what an earlier session would have left.
class GameControllerStartupTest : public ::testing::Test {
protected:
    GameControllerStartupTest() {
        game::BackKey::Attach(*world);
        auto clock = std::make_unique<engine::FixedWallClock>(Noon(2027, 1, 5), world.Clock());
        // Taken before ownership passes to the world; the local pointer is empty after the move.
        wall = clock.get();
        world->SetWallClock(std::move(clock));
        world.Make<game::User>("Store");
    }

    /// The controller, started: from here it loads on its own.
    GameController& Start() {
        controller = &world.Make<GameController>("Game");
        // A single step starts the controller but leaves it in Loading, so tests can act before
        // loading ends.
        world.Step();
        return *controller;
    }

    // Gives up after 120 frames without reporting it, so a test that depends on the menu has to
    // check the state itself.
    void RunUntilMenu() {
        for (int frame = 0; frame < 120 && controller->state() != State::MainMenu; ++frame) world.Step();
    }

    // Starts from -1, so a key for which nothing is read cannot be mistaken for a stored 0.
    int32_t Stored(std::string_view key) {
        int32_t value = -1;
        game::SaveStore::Get(key, value);
        return value;
    }

    test::TestWorld world;
    engine::FixedWallClock* wall = nullptr;
    GameController* controller = nullptr;
};

TEST_F(GameControllerStartupTest, AFirstStartGivesBoardsAndStampsTheFirstPlayOnceThenReachesTheMenu) {
    std::vector<State> began;
    // The handler is added after the first step, so entering Loading is not recorded and the list
    // holds only what follows.
    Start().OnDidBeginState.Add([&](State, State to) { began.push_back(to); });
    EXPECT_EQ(controller->state(), State::Loading);
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(Stored("Boost_Skateboard"), 4);
    int64_t firstPlayed = -1;
    EXPECT_TRUE(game::SaveStore::Get("FirstPlayedDate", firstPlayed));
    bool day1 = false;
    EXPECT_TRUE(game::SaveStore::Get("Day1IncentiveValid", day1) && day1);

    RunUntilMenu();
    EXPECT_EQ(controller->state(), State::MainMenu);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(began, std::vector<State>{State::MainMenu});
    // Without a track the pool task still exists, and ends at its first step.
    EXPECT_TRUE(controller->trackInitialiserPending());
}

// The development start toggle may enter the menu before loading ends: the end of loading keeps that state and
// still hands over to the front end.
TEST_F(GameControllerStartupTest, TheEndOfLoadingKeepsAStateEnteredMeanwhileAndStillHandsOver) {
    world.Make<game::ConnectivityMonitor>("Connectivity");
    Start().MainMenu();
    // Listening begins after the early entry into the menu, so anything recorded would be a second
    // entry.
    std::vector<State> began;
    controller->OnDidBeginState.Add([&](State, State to) { began.push_back(to); });
    for (int frame = 0; frame < 120 && controller->isLoading(); ++frame) world.Step();
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(controller->state(), State::MainMenu);
    EXPECT_TRUE(began.empty()) << "the menu is not entered a second time";
    ASSERT_TRUE(controller->OfflineIndicatorController);
    // The offline indicator being in its displayable zone shows that the hand-over took place,
    // although no state change announced it.
    EXPECT_TRUE(controller->OfflineIndicatorController->IsInsideDisplayableZone());
}

TEST_F(GameControllerStartupTest, ALaterStartKeepsTheStoredBoardsAndFirstPlayDate) {
    // Each value differs from what a first start would write (4 boards, the current date, true),
    // so overwriting any of them would show.
    game::SaveStore::Set("Boost_Skateboard", int32_t{1});
    game::SaveStore::Set("FirstPlayedDate", int64_t{123});
    game::SaveStore::Set("Day1IncentiveValid", false);
    Start();
    EXPECT_EQ(Stored("Boost_Skateboard"), 1);
    int64_t firstPlayed = 0;
    game::SaveStore::Get("FirstPlayedDate", firstPlayed);
    EXPECT_EQ(firstPlayed, 123);
    bool day1 = true;
    game::SaveStore::Get("Day1IncentiveValid", day1);
    EXPECT_FALSE(day1);
}

TEST_F(GameControllerStartupTest, PlayFinishesTheTrackSetUpOnceAndRestoresTheSleepTimeout) {
    Start();
    RunUntilMenu();
    bool done = false;
    // The callback reports the end of the task. It writes to a local, which must outlive the steps
    // below.
    controller->StartTask(controller->FinishInitialisingTrack([&] { done = true; }));
    world.Step(8);
    EXPECT_TRUE(done);
    EXPECT_TRUE(controller->isTrackIntitialised);
    EXPECT_FALSE(controller->trackInitialiserPending());
    // Finishing the set-up also hands the sleep timeout back to the system.
    EXPECT_EQ(controller->SleepTimeout(), GameController::kSleepSystem);
    // Back in the menu the pools are not made again.
    controller->MainMenu(true);
    EXPECT_FALSE(controller->trackInitialiserPending());
}

// One login history and what the next start should make of it. A history that is not stored leaves
// its day, streak and best unused.
struct StreakCase {
    const char* name;
    bool stored;
    int lastDay;  ///< January 2027; today is the 5th
    int streak;
    int best;
    int expectedStreak;
    int expectedBest;
    // Whether the achievement for short streaks moves; the cases have it stop after seven days.
    bool regularVisitorStep;
    // Whether the achievement for long streaks moves; the cases have it stop after thirty days.
    bool oldFriendStep;
};

// Joins the start-up fixture with a parameter, so each history runs against a new world and store.
class LoginStreakTest : public GameControllerStartupTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(LoginStreakTest, TenSecondsAfterStartTheStreakIsCounted) {
    const StreakCase& c = GetParam();
    if (c.stored) {
        game::SaveStore::Set("Last_Login_Day", int32_t{c.lastDay});
        game::SaveStore::Set("Last_Login_Month", int32_t{1});
        game::SaveStore::Set("Last_Login_Year", int32_t{2027});
        game::SaveStore::Set("Days_In_Row", int32_t{c.streak});
        game::SaveStore::Set("Days_In_Row_Max", int32_t{c.best});
    }
    Start();
    world.StepSeconds(9);
    // For a first start this shows that nothing has been counted yet. With a stored history the
    // key merely has to be there still.
    EXPECT_EQ(game::SaveStore::Has("Days_In_Row"), c.stored) << "counted before 10 s";
    // Brings the total to 10.5 s, just past the moment of counting.
    world.StepSeconds(1.5f);
    EXPECT_EQ(Stored("Days_In_Row"), c.expectedStreak);
    EXPECT_EQ(Stored("Days_In_Row_Max"), c.expectedBest);
    EXPECT_EQ(Stored("Last_Login_Day"), 5);
    // The initial message stands for a step of both achievements, so it satisfies either
    // expectation.
    const bool init = world.Log().Contains(engine::LogLevel::Error, "Achievement: Init max");
    EXPECT_EQ(init || world.Log().Contains(engine::LogLevel::Error, "Increment regular visitor"), c.regularVisitorStep);
    EXPECT_EQ(init || world.Log().Contains(engine::LogLevel::Error, "Increment old friend"), c.oldFriendStep);
}

// Today is the 5th, so a last login on the 4th extends the streak, the 5th leaves it and the 2nd
// restarts it at 1 while the best stays 5. Achievements step only when the streak sets a new best:
// 2 growing to 3 under a best of 9 moves neither. Day 40 is no date in January and is treated like
// a gap.
INSTANTIATE_TEST_SUITE_P(Days, LoginStreakTest,
                         ::testing::Values(StreakCase{"FirstStart", false, 0, 0, 0, 1, 1, true, true},
                                           StreakCase{"NextDay", true, 4, 1, 1, 2, 2, true, true},
                                           StreakCase{"SameDay", true, 5, 3, 3, 3, 3, false, false},
                                           StreakCase{"AfterAGap", true, 2, 3, 5, 1, 5, false, false},
                                           StreakCase{"PastSevenOnlyOldFriend", true, 4, 7, 7, 8, 8, false, true},
                                           StreakCase{"PastThirtyNoStep", true, 4, 30, 30, 31, 31, false, false},
                                           StreakCase{"BelowTheBestNoStep", true, 4, 2, 9, 3, 9, false, false},
                                           StreakCase{"DamagedDateStartsAgain", true, 40, 3, 5, 1, 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A controller with one empty theme and an endless controller that has no pieces: the queue stays empty, but
/// the transition schedule and queue state are set as for a real track.
class StartingTracksTest : public GameControllerStartupTest {
protected:
    // Runs the controller up to the menu before the endless controller is attached, then sets the
    // two distances the schedule tests count with: the first transition at 2000 and never closer
    // than 300.
    void SetUp() override {
        Start();
        RunUntilMenu();
        controller->themeData.resize(1);
        endless = &world.Make<game::EndlessTrackController>("Endless");
        controller->endlessController = engine::Ref<game::EndlessTrackController>(endless);
        endless->intialTransitionDistance = 2000;
        endless->transitionMinDistance = 300;
    }

    // Each transition gets an exit zone of 100, so a length of 400 takes up 500 in all.
    void Dimensions(const std::vector<std::pair<float, bool>>& lengthAndSkippable) {
        for (const auto& [length, skippable] : lengthAndSkippable) {
            game::TransitionDimensions dim;
            dim.transitionLength = length;
            dim.exitZoneLength = 100;
            dim.isSkippable = skippable;
            endless->transitionDimensions.push_back(dim);
        }
    }

    game::EndlessTrackController* endless = nullptr;
};

TEST_F(StartingTracksTest, TheFirstTransitionComesSoonerForADayDistanceAndSkipsPassedSkippableOnes) {
    struct Case {
        float dayDistance;
        float expectedDistance;
        int32_t expectedIndex;
    };
    Dimensions({{400, true}, {400, true}, {400, false}});
    // Skipping adds 400 + 100 per skippable transition that the day distance has passed.
    for (const Case& c :
         {Case{0, 2000, 0}, Case{1900, 300, 0}, Case{2100, 400, 1}, Case{2600, 400, 2}, Case{9000, 300, 2}}) {
        // At 2100 the transition at 2000 has been passed: skipping it moves the next to 2500,
        // which is 400 away. At 2600 two are skipped, giving 3000 - 2600 = 400. At 9000 the third
        // cannot be skipped, and at 1900 only 100 remains, so both are raised to the minimum of
        // 300. The cases share one controller, and every one counts from 2000 and index 0 again.
        controller->stats.vegasDayDistance = c.dayDistance;
        int32_t added = 0;
        controller->AddEndlessStartingTracks(added, false);
        EXPECT_FLOAT_EQ(endless->nextThemeTransitionDistance, c.expectedDistance) << c.dayDistance;
        EXPECT_EQ(endless->transitionDimIdx(), c.expectedIndex) << c.dayDistance;
    }
}

TEST_F(StartingTracksTest, EveryTransitionSkippableStopsAtTheEndOfTheList) {
    Dimensions({{400, true}});
    // One skip moves the transition to 2500, still far behind 100000. The search must end with the
    // list instead of reading past it, and the negative remainder becomes the minimum of 300.
    controller->stats.vegasDayDistance = 100000;
    int32_t added = 0;
    controller->AddEndlessStartingTracks(added, false);
    EXPECT_FLOAT_EQ(endless->nextThemeTransitionDistance, 300);
}

TEST_F(StartingTracksTest, ListModesOtherThanTheTutorialSwitchTheQueueToManual) {
    auto& list = world.Make<game::TrackSectionListData>("List");
    controller->tutorialTrackList = engine::Ref<game::TrackSectionListData>(&list);
    controller->benchmarkTrackList = engine::Ref<game::TrackSectionListData>(&list);
    int32_t added = 0;
    controller->AddEndlessStartingTracks(added, true);
    EXPECT_EQ(endless->trackQueueState, game::TrackQueueState::AddAutomatically);
    // The debug mode takes precedence over the tutorial flag, which is still passed as true below.
    controller->debugStartingModeEnabled = true;
    controller->debugStartingMode = Mode::Benchmark;
    controller->AddEndlessStartingTracks(added, true);
    EXPECT_EQ(endless->trackQueueState, game::TrackQueueState::Manual);
}

TEST_F(StartingTracksTest, ResetTutorialWithoutACurrentNodeQueuesTheTutorialAndClearsTheDistances) {
    controller->tutorialComplete(true);
    // Both distances start above zero, so the stored zeros come from the reset.
    controller->stats.vegasDayDistance = 50;
    controller->stats.endlessDistanceSinceTutorial = 70;
    controller->ResetTutorial();
    EXPECT_FALSE(controller->tutorialComplete());
    // Starts at -1, so the first 0 read has to come from the store.
    float stored = -1;
    game::SaveStore::Get("VegasDayDistance", stored);
    EXPECT_EQ(stored, 0);
    game::SaveStore::Get("EndlessDistanceSinceTutorial", stored);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(controller->StartingMode(!controller->tutorialComplete()), Mode::Tutorial);
}

TEST_F(StartingTracksTest, TheDevelopmentToggleWalksTheModesAndBackToNone) {
    EXPECT_EQ(controller->DebugStartToString(), "Default");
    // Passing true while no debug mode is on leaves it off; only the plain call moves forward.
    controller->ToggleDebugStart(true);
    EXPECT_FALSE(controller->debugStartingModeEnabled);
    controller->ToggleDebugStart();
    EXPECT_EQ(controller->DebugStartToString(), "Tutorial");
    controller->ToggleDebugStart();
    EXPECT_EQ(controller->DebugStartToString(), "DefaultTracks");
    // Jumps to the last mode. The next toggle switches the debug start off and rewinds to
    // Tutorial, so another walk begins at the front.
    controller->debugStartingMode = Mode::TestCriteria;
    controller->ToggleDebugStart();
    EXPECT_EQ(controller->DebugStartToString(), "Default");
    EXPECT_EQ(controller->debugStartingMode, Mode::Tutorial);
}

TEST(GameControllerServicesTest, BytesAreWrittenAsLowerCaseHexInOrder) {
    // 0x0f must keep its leading zero, or the digits of neighbouring bytes would run together.
    EXPECT_EQ(GameController::ByteArrayToString({0x00, 0x0f, 0xab, 0xff}), "000fabff");
    EXPECT_EQ(GameController::ByteArrayToString({}), "");
}

/// A push service that has a device but never hands out a token; it can report on its own.
class ReportingPush final : public engine::PushRegistration {
public:
    bool IsAvailable() const override { return false; }
    // Drops the callback, so a registration through this service never gets a result.
    void Register(std::function<void(const Result& result)>) override {}
    std::string Token() const override { return {}; }
    void ShowToast(std::string_view text) override { toasts.emplace_back(text); }
    std::vector<std::string> toasts;
};

TEST_F(GameControllerStartupTest, ThePushServiceReportsAreLoggedAndAnErrorShowsItsNotice) {
    auto service = std::make_unique<ReportingPush>();
    // The reference is taken before the platform takes ownership; the local pointer is empty
    // afterwards.
    ReportingPush& push = *service;
    world->GetPlatform().push = std::move(service);
    Start();
    controller->StartTask(controller->RegisterForPushNotifications(0));
    // The receivers are installed by the task, so it needs these steps before they can be read.
    world.Step(2);
    const engine::PushRegistration::Receivers& receivers = push.GetReceivers();
    // Stops the test if any receiver is missing, because all four are called directly below.
    ASSERT_TRUE(receivers.error && receivers.message && receivers.unregistered && receivers.messagesDeleted);
    receivers.error("E1");
    // Given with kind first, but the expected log line has id first: the entries are written in
    // key order.
    receivers.message({{"kind", "sale"}, {"id", "7"}});
    receivers.unregistered("U1");
    receivers.messagesDeleted(3);
    // Of the four reports only the error reaches the player, and its notice leaves out the code
    // that the log line carries.
    EXPECT_EQ(push.toasts, std::vector<std::string>{"Error!!!"});
    for (std::string_view line : {"Error!!! E1", "[GoogleCloudMessaging] Output: Message: \nid=7\nkind=sale\n",
                                  "Unregistered!!! U1", "DeleteMessages!!! 3"}) {
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, line)) << line;
    }
}

TEST(LandingSceneTest, MegabytesHaveTwoDecimals) {
    // A megabyte is 1048576 bytes here, so 1572864 is exactly one and a half, and a negative
    // amount keeps its sign.
    EXPECT_EQ(game::LandingSceneController::formatMegabytes(1048576), "1.00mb");
    EXPECT_EQ(game::LandingSceneController::formatMegabytes(1572864), "1.50mb");
    EXPECT_EQ(game::LandingSceneController::formatMegabytes(-1048576), "-1.00mb");
}

TEST(LandingSceneTest, TheHeapIsGrownOnlyWhenItIsSmallerThanTheTarget) {
    test::TestWorld world;
    auto& landing = world.Make<game::LandingSceneController>("Landing");
    landing.preallocateMegabytes = 1;  // any heap that runs a test is larger
    landing.PreallocateScriptHeap();
    // A target below the current heap gives a warning and no ordinary log line, which is how the
    // test tells that nothing was grown.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "[LandingScene]"));
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Log, "[LandingScene]"));
    // Without clearing, lines from the first call would still be in the log for the second check.
    world.Log().Clear();
    // The division drops the fraction of a megabyte, so the added 8 keeps the target more than 7
    // megabytes above the heap as measured here.
    landing.preallocateMegabytes = static_cast<int32_t>(engine::ProcessMemory::HeapBytes() / 1048576) + 8;
    landing.PreallocateScriptHeap();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Log, "[LandingScene] Preallocated"));
}

TEST(LandingSceneTest, TheSystemInformationHasOneLabelledLinePerValue) {
    test::TestWorld world;
    world->GetPlatform().device.processorCount = 8;
    const std::string text = game::LandingSceneController::SystemInfoText();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(text.rfind("SystemInfo: ", 0), 0u);
    EXPECT_NE(text.find("\n processorCount: 8"), std::string::npos);
    // Each line after the first begins with its own line break, so 11 breaks make 12 lines, with
    // none left at the end to spare.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
}

}  // namespace
