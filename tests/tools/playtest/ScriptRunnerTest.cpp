/*
 * Feeds script lines to a ScriptRunner over a test world and checks what they do there, what they
 * print and how they fail. The runner acts through PlayerActions, which steps the world, while a
 * watcher component inside that world notes the touches, keys, text and pauses it sees. A fake
 * game answers for states, panels and widgets; without it the lines that need a game are refused.
 * Reports come out as lines of JSON, which the tests parse again. The shot and window tests build
 * worlds that can draw and ask SDL for its offscreen driver.
 */
#include "playtest/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/SystemFacts.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "playtest/PlayerActions.h"
#include "playtest/PlaytestGame.h"
#include "playtest/PlaytestWindow.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace playtest;

namespace {

/// Notes what a player's actions look like from inside the game.
class PlayWatcher : public Component {
    DESCRIBED(PlayWatcher);

public:
    void OnFrame() override {
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began) began.push_back(touch);
            if (touch.phase == TouchPhase::Ended) ended.push_back(touch);
            // Sums the movement of all touches over all frames, so it ends as the net way
            // travelled; opposite swipes would cancel out.
            if (touch.phase != TouchPhase::Stationary) travel += touch.deltaPosition;
        }
        if (Input::GetKeyUp(KeyCode::Escape)) ++backs;
        typed += Input::InputString();
        if (m_FailOnce) {
            // Cleared before the throw, since nothing after it runs; otherwise every later frame
            // would fail too and the counts in the report would grow.
            m_FailOnce = false;
            Log::Error("something went wrong");
            throw std::runtime_error("and then worse");
        }
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    std::vector<Touch> began;
    std::vector<Touch> ended;
    glm::vec2 travel{0};
    int backs = 0;
    std::string typed;
    std::vector<bool> pauses;
    bool m_FailOnce = false;
};
DESCRIBE(PlayWatcher, Component) {}

/// A game whose state turns to "Endless" after a number of frames and that knows one button.
class FakeGame : public PlaytestGame {
public:
    // Follows from the frame count alone, so asking has no effect on it. With endlessAt at 30,
    // frame 29 is still "Menu" and frame 30 is "Endless".
    std::string State() override { return Time::FrameCount() >= endlessAt ? "Endless" : "Menu"; }
    bool IsPanelShowing(std::string_view name) override { return name == "Hud" && State() == "Endless"; }
    std::optional<glm::vec2> TapPoint(std::string_view name, std::string& error) override {
        if (name == "PlayButton") return glm::vec2(640, 100);
        // The test compares this text whole, to see that the runner passes the game's own words
        // on.
        error = "no visible widget on " + std::string(name);
        return std::nullopt;
    }
    bool IsLive() override { return State() == "Endless"; }
    bool Autoplay(PlayerActions& player, float metres, std::string& error) override {
        // Stands in for a real run with one frame a metre, dropping any fraction.
        player.StepFrames(static_cast<int>(metres));
        return true;
    }
    bool Monkey(PlayerActions& player, float seconds, std::string_view ignoring, std::string& error) override {
        // Fails every time, so that a test can follow the game's error through the runner.
        error = "the monkey is asleep";
        return false;
    }
    bool Home(PlayerActions& player, float seconds, std::string& error) override { return true; }
    void Report(Json& report) override { report.Set("state", State()); }

    int endlessAt = 30;
};

// Without a game the player and the runner get null, which is how the tests of lines that need one
// are set up; ScriptRunnerWithGame passes its fake instead.
class ScriptRunnerTest : public ::testing::Test {
protected:
    explicit ScriptRunnerTest(PlaytestGame* game = nullptr) : m_Game(game) {}

    /// Runs the script; the reports it printed, one parsed line each.
    std::vector<Json> Run(const std::string& script, bool passes = true) {
        std::istringstream in(script);
        // Printing the runner's errors here shows which line failed when a script was meant to
        // pass.
        EXPECT_EQ(m_Runner.Run(in, m_Errors), passes) << m_Errors.str();
        std::vector<Json> reports;
        // m_Out is not emptied between runs, so a second Run in the same test would give back the
        // earlier reports as well.
        std::istringstream lines(m_Out.str());
        for (std::string line; std::getline(lines, line);) {
            std::optional<Json> report = Json::Parse(line);
            EXPECT_TRUE(report) << line;
            if (report) reports.push_back(*report);
        }
        return reports;
    }

    // Runs a single line past the script loop, so the error comes back bare, without the
    // "playtest: line" prefix that Run's errors carry.
    std::string Fails(std::string_view line) {
        std::string error;
        EXPECT_FALSE(m_Runner.RunLine(line, error)) << line;
        return error;
    }

    // The order of these members matters, as they are built from top to bottom: the player takes
    // the world and the game, and the runner takes the player, the game and the output stream.
    test::TestWorld m_World;
    PlaytestGame* m_Game;
    PlayerActions m_Player{*m_World, m_World.Clock(), {1280, 720}, m_Game};
    std::ostringstream m_Out;
    std::ostringstream m_Errors;
    ScriptRunner m_Runner{m_Player, m_Game, m_Out};
    // Made along with the fixture, so that it is in the world before the first frame is stepped.
    PlayWatcher& m_Watcher = m_World.Make<PlayWatcher>();
};

TEST_F(ScriptRunnerTest, WaitStepsSixtyFramesASecondAndReportPrintsOneLineOfJson) {
    // The comment, the empty line and the spaces around the first "report" must all be harmless.
    const std::vector<Json> reports = Run("wait 1\n# a comment\n\n  report  \nwait 0.5\nreport\n");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["frames"].AsInt(), 60);
    // Frames count from the start of the play and not from the last report: 60 for the first
    // second and 30 for the half second after it.
    EXPECT_EQ(reports[1]["frames"].AsInt(), 90);
    EXPECT_NEAR(m_World->UnscaledNow(), 1.5f, 1e-4f);

    const Json& report = reports[0];
    EXPECT_EQ(report["time_scale"].AsDouble(), 1);
    EXPECT_GT(report["rss_mib"].AsDouble(), 0);
    EXPECT_EQ(report["exceptions"].AsInt(), 0);
    EXPECT_EQ(report["errors"].AsInt(), 0);
    EXPECT_TRUE(report["step_ms_p50"].IsNumber());
    // Timings are measured, so only their order can be tested: the median is at most the 99.9th
    // percentile, and that is at most the maximum.
    EXPECT_GE(report["step_ms_p999"].AsDouble(), report["step_ms_p50"].AsDouble());
    EXPECT_GE(report["step_ms_max"].AsDouble(), report["step_ms_p999"].AsDouble());
    EXPECT_GT(report["heap_mib"].AsDouble(), 0);
    EXPECT_GT(report["live_objects"].AsInt(), 0);
    EXPECT_TRUE(report["allocations_per_frame"].IsNumber());
    EXPECT_TRUE(report["frame_ms_p50"].IsNull()) << "no window: the steps drew nothing";
    EXPECT_GE(report["rss_peak_mib"].AsDouble(), report["rss_mib"].AsDouble());
    EXPECT_TRUE(report.Contains("state") && report["state"].IsNull()) << "the game's fields wait for the game";
    // The key comes first even when there is no game to fill it in.
    EXPECT_EQ(report.AsObject().front().first, "state");
}

TEST_F(ScriptRunnerTest, TheReportCountsErrorsAndExceptionsSinceTheStart) {
    m_Watcher.m_FailOnce = true;
    // "wait 0.1" steps six frames and the watcher fails in just one of them. The second report
    // still shows both counts at 1, so reporting does not reset them, while the step times start
    // afresh. The exception is not counted among the errors as well.
    const std::vector<Json> reports = Run("wait 0.1\nreport\nreport\n");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["errors"].AsInt(), 1);
    EXPECT_EQ(reports[1]["exceptions"].AsInt(), 1);
    EXPECT_TRUE(reports[1]["step_ms_p50"].IsNull()) << "no frame ran since the last report";
}

TEST_F(ScriptRunnerTest, AFailingLineStopsTheScriptAndIsNamed) {
    // The misspelt line is deliberate. Sixty frames show that the line before it ran, and the lack
    // of reports shows that the one after it did not.
    const std::vector<Json> reports = Run("wait 1\nwiat 2\nreport\n", false);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(m_World->FrameCount(), 60);
    EXPECT_EQ(m_Errors.str().rfind("playtest: line 2 (wiat 2): no such line", 0), 0u) << m_Errors.str();
}

TEST_F(ScriptRunnerTest, AFailureNamesTheSeedOfThePlay) {
    m_Runner.SetSeed(7);
    Run("wiat 2\n", false);
    EXPECT_EQ(m_Errors.str().rfind("playtest: seed 7, line 1 (wiat 2): no such line", 0), 0u) << m_Errors.str();
}

TEST_F(ScriptRunnerTest, BadArgumentsAreRefused) {
    for (const char* line : {"wait",
                             "wait -1",
                             "wait soon",
                             "wait 1e9",
                             "swipe",
                             "swipe sideways",
                             "doubletap 2",
                             "back now",
                             "type",
                             "focus",
                             "focus maybe",
                             "until",
                             "until weather sunny",
                             "until state",
                             "tap",
                             "autoplay far",
                             "monkey -3",
                             "monkey 5 ignoring",
                             "monkey 5 lanes",
                             "monkey 5 ignoringlanes",
                             "shot",
                             "shot picture.jpg",
                             "report please"}) {
        EXPECT_FALSE(Fails(line).empty()) << line;
    }
    // Not one frame was stepped, so the arguments are checked before a line acts: "wait 1e9" reads
    // as a number and is still refused at once.
    EXPECT_EQ(m_World->FrameCount(), 0);
}

TEST_F(ScriptRunnerTest, LinesThatNeedTheGameAreNotAvailableYet) {
    for (const char* line : {"until state Endless", "until panel Hud", "tap PlayButton", "autoplay 500", "monkey 5"}) {
        EXPECT_NE(Fails(line).find("not available yet"), std::string::npos) << line;
    }
    // A shot needs no game but does need a render system, which this fixture's world is made
    // without.
    EXPECT_EQ(Fails("shot start.png"), "this world has no render system to draw with");
}

TEST_F(ScriptRunnerTest, ThePlayerActsThroughTouchesKeysTextAndFocus) {
    Run("swipe left\nswipe up\nback\ndoubletap\ntype Vrök 2\nfocus off\nfocus on\n");
    // One touch for each swipe and two for the double tap, so began[3] is the second tap.
    ASSERT_EQ(m_Watcher.began.size(), 4u);
    EXPECT_EQ(m_Watcher.began[0].position, glm::vec2(640, 360)) << "swipes start in the middle";
    // A swipe covers a quarter of the screen's height in either direction: 720 * 0.25 = 180, so
    // the left one ends at x = 460.
    EXPECT_EQ(m_Watcher.ended[0].position, glm::vec2(640 - 720 * 0.25f, 360));
    EXPECT_EQ(m_Watcher.ended[1].position, glm::vec2(640, 360 + 720 * 0.25f)) << "up is toward the top";
    EXPECT_EQ(m_Watcher.began[3].tapCount, 2) << "the two taps of a double tap follow quickly";
    // The swipe left adds (-180, 0) and the swipe up (0, 180); the taps add nothing.
    EXPECT_EQ(m_Watcher.travel, glm::vec2(-180, 180));
    EXPECT_EQ(m_Watcher.backs, 1);
    EXPECT_EQ(m_Watcher.typed, "Vrök 2");
    // Losing focus pauses the game and gaining it again resumes it.
    EXPECT_EQ(m_Watcher.pauses, (std::vector<bool>{true, false}));
}

TEST(ScriptRunnerShot, DrawsTheNextFrameIntoAPngFile) {
    test::TestWorld world({.withSystems = true});
    PlayerActions player(*world, world.Clock(), {320, 180}, nullptr);
    std::ostringstream out;
    ScriptRunner runner(player, nullptr, out);
    const std::string file = (std::filesystem::temp_directory_path() / "shot-test.png").string();
    std::string error;
    // Set before the first shot because SDL reads the variable when its video starts. The last
    // argument, 0, keeps a driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(runner.RunLine("shot " + file, error)) << error;
    ASSERT_TRUE(runner.RunLine("report", error)) << error;

    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    Texture picture;
    // Decoding the bytes proves that the file is a real picture, where its mere existence would
    // not.
    ASSERT_TRUE(picture.LoadImage(png));
    EXPECT_EQ(glm::ivec2(picture.GetWidth(), picture.GetHeight()), glm::ivec2(320, 180));
    const std::optional<Json> report = Json::Parse(out.str());
    ASSERT_TRUE(report);
    // The shot steps the world by one frame to have something to draw, and that frame counts.
    EXPECT_EQ((*report)["frames"].AsInt(), 1);
    EXPECT_TRUE((*report)["step_ms_p50"].IsNull()) << "the drawn frame is not timed";
    EXPECT_FALSE(world->GetSystem<RenderSystem>()->HasGraphics()) << "later frames run without drawing";

    EXPECT_FALSE(runner.RunLine("shot /nonexistent-folder/x.png", error));
    EXPECT_EQ(error, "cannot write /nonexistent-folder/x.png");
}

TEST(ScriptRunnerShot, ManyShotsHoldNoMoreMemoryThanOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::TestWorld world = test::MakeDrawingWorld();
    // A scene whose texture and mesh take megabytes on the graphics card: sent again for each shot, they would
    // add up.
    test::MakeCamera({0, 0, -5});
    auto picture = std::make_shared<Texture>(1024, 1024);
    auto material = std::make_shared<Material>(Shader::Find("Unlit"));
    material->SetMainTexture(picture);
    test::MakeRenderer({0, 0, 0}, test::MakeCube(), material, "Box");
    PlayerActions player(*world, world.Clock(), {320, 180}, nullptr);
    std::ostringstream out;
    ScriptRunner runner(player, nullptr, out);
    const std::string file = (std::filesystem::temp_directory_path() / "shots-test.png").string();
    std::string error;
    // The first shots pay for whatever is set up once, so the baseline is taken after them. If
    // each of the next 20 kept even 1 MiB, the growth would be 20 MiB, far over the limit of 4.
    constexpr int kFirstShots = 3, kShots = 20;
    for (int i = 0; i < kFirstShots; ++i) ASSERT_TRUE(runner.RunLine("shot " + file, error)) << error;
    const double before = SystemFacts::ResidentMiB();
    for (int i = 0; i < kShots; ++i) ASSERT_TRUE(runner.RunLine("shot " + file, error)) << error;
    const double after = SystemFacts::ResidentMiB();
    std::filesystem::remove(file);
    EXPECT_LT(after - before, 4.0) << kShots << " shots after the first few";
    EXPECT_FALSE(world->GetSystem<RenderSystem>()->HasGraphics()) << "frames between shots still run without drawing";
}

TEST(ScriptRunnerWindow, EveryFrameIsShownAndTimedAndAShotTakesTheNextOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    // Declared before the world, so it is destroyed after it and outlives everything drawn into
    // it. A machine that cannot open a window skips the test.
    const std::unique_ptr<PlaytestWindow> window = PlaytestWindow::Open({320, 180}, error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    test::TestWorld world({.withSystems = true});
    ASSERT_TRUE(window->Show(*world, error)) << error;
    PlayerActions player(*world, world.Clock(), {320, 180}, nullptr);
    std::ostringstream out;
    ScriptRunner runner(player, nullptr, out);
    const std::string file = (std::filesystem::temp_directory_path() / "window-shot-test.png").string();
    // Steps 30 frames with the window open, which gives the report the drawing times that are null
    // without one.
    ASSERT_TRUE(runner.RunLine("wait 0.5", error)) << error;
    ASSERT_TRUE(runner.RunLine("shot " + file, error)) << error;
    ASSERT_TRUE(runner.RunLine("report", error)) << error;
    // remove gives true only if there was a file, so this checks the shot and cleans up in one
    // step.
    EXPECT_TRUE(std::filesystem::remove(file));

    const std::optional<Json> report = Json::Parse(out.str());
    ASSERT_TRUE(report);
    EXPECT_TRUE((*report)["frame_ms_p50"].IsNumber());
    EXPECT_GE((*report)["frame_ms_p99"].AsDouble(), (*report)["frame_ms_p50"].AsDouble());
    // The opposite of a shot without a window, after which the graphics are gone again.
    EXPECT_TRUE(world->GetSystem<RenderSystem>()->HasGraphics()) << "the window still draws after a shot";
}

class ScriptRunnerWithGame : public ScriptRunnerTest {
protected:
    // The base class is built first and hands the pointer to the player and the runner. A static
    // fake already exists by then, where an ordinary member would not.
    ScriptRunnerWithGame() : ScriptRunnerTest(&m_Fake) {}
    // Shared by all tests of this fixture, so each sets endlessAt for itself before it runs a
    // line.
    static inline FakeGame m_Fake;
};

TEST_F(ScriptRunnerWithGame, UntilStepsToTheStateAndTapTouchesTheWidget) {
    m_Fake.endlessAt = 30;
    const std::vector<Json> reports = Run("until state Endless\nreport\nuntil panel Hud\ntap PlayButton\nreport\n");
    ASSERT_EQ(reports.size(), 2u);
    // The wait checks the state frame by frame and stops at the first that matches, with no frame
    // to spare.
    EXPECT_EQ(reports[0]["frames"].AsInt(), 30);
    EXPECT_EQ(reports[0]["state"].AsString(), "Endless");
    EXPECT_TRUE(reports[0]["step_ms_p50"].IsNumber()) << "the frame that reached Endless was live";
    ASSERT_EQ(m_Watcher.began.size(), 1u);
    // The touch lands on the point that the fake gives for PlayButton, not in the middle of the
    // screen.
    EXPECT_EQ(m_Watcher.began[0].position, glm::vec2(640, 100));

    EXPECT_EQ(Fails("tap Nothing"), "no visible widget on Nothing");
    EXPECT_EQ(Fails("monkey 3"), "the monkey is asleep");
}

TEST_F(ScriptRunnerWithGame, UntilGivesUpAfterTwoMinutes) {
    // Far beyond the 120 * 60 = 7200 frames that the wait allows, so the state stays "Menu"
    // throughout. The limit is in the world's own time, counted in frames.
    m_Fake.endlessAt = 1'000'000;
    EXPECT_EQ(Fails("until state Endless"), "not reached within 120 s (the state is Menu)");
    EXPECT_EQ(m_World->FrameCount(), 120 * 60);
}

}  // namespace
