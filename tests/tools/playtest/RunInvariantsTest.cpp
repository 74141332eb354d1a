#include "playtest/RunInvariants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/log/Log.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "playtest/PlayerActions.h"
#include "run/player/VrokController.h"
#include "support/GameScreens.h"
#include "ui/screens/PauseMenu.h"

namespace {

// The watch on a real run of the baked game: a run as played keeps every rule, and each way of breaking one is
// caught, named, within the time that the rule allows.
class RunInvariantsTest : public test::GameScreens {
public:
    engine::Settings& Save() { return world->GetSettings(); }

protected:
    void SetUp() override {
        LoadGame(Start::ToMainMenu);
        if (!Ready()) return;
        world.StepSeconds(1);
        PlayFromTheMenu();
        if (!Ready()) return;
        runner = game::VrokController::Instance().Get();
        ASSERT_NE(runner, nullptr);
        invariants = std::make_unique<playtest::RunInvariants>(*world);
        invariants->Watch(true);
    }

    /// Runs `seconds` of frames, checking each, with `each` done before every frame.
    void Play(float seconds, const std::function<void()>& each = {}) {
        for (int frame = 0; frame < playtest::PlayerActions::FramesFor(seconds); ++frame) {
            if (each) each();
            world.Step();
            invariants->AfterFrame();
        }
    }

    std::string Breach() const { return invariants->Breach().value_or(""); }

    game::VrokController* runner = nullptr;
    std::unique_ptr<playtest::RunInvariants> invariants;
};

TEST_F(RunInvariantsTest, ARunAsPlayedKeepsEveryRule) {
    if (!Ready()) return;
    Play(4);
    // What the game logs at error level in its normal course is no fault.
    engine::Log::Error("shopbuy Coins_2 : Currency");
    engine::Log::Error("Achievement: Increment regular visitor");
    // Paused far longer than the slow time allows: the pause page says why.
    game::PauseMenu::Instance()->ShowMenu();
    Play(playtest::RunInvariants::kSlowSeconds + 2);
    EXPECT_EQ(Breach(), "");
    // So does the settings page that the pause page opens in its own place.
    Tap("SettingsButton");
    ASSERT_TRUE(Showing("Settings"));
    ASSERT_FALSE(Showing("PauseInternal"));
    Play(playtest::RunInvariants::kSlowSeconds + 2);
    EXPECT_EQ(Breach(), "");
    EXPECT_LE(playtest::RunInvariants::OutsideLanes(runner->m_LaneWidth).value_or(-1), 0);
}

struct Breaking {
    const char* what;
    std::function<void(RunInvariantsTest&, game::VrokController&)> act;  // before every frame
    float seconds;                                                       // within which it is caught
    const char* named;
};

void PrintTo(const Breaking& breaking, std::ostream* out) {
    *out << breaking.what;
}

class RunInvariantsBreachTest : public RunInvariantsTest, public ::testing::WithParamInterface<Breaking> {};

TEST_P(RunInvariantsBreachTest, IsCaughtAndNamed) {
    if (!Ready()) return;
    const Breaking& breaking = GetParam();
    Play(1);
    ASSERT_EQ(Breach(), "");
    Play(breaking.seconds, [&] { breaking.act(*this, *runner); });
    EXPECT_NE(Breach().find(breaking.named), std::string::npos) << breaking.what << ": " << Breach();
    EXPECT_EQ(Breach().rfind("frame ", 0), 0u) << "the frame is named";
}

INSTANTIATE_TEST_SUITE_P(
    EachRule, RunInvariantsBreachTest,
    ::testing::Values(
        Breaking{"a lane past the kerb",
                 [](RunInvariantsTest&, game::VrokController& runner) {
                     runner.m_CurrentLanePosition.x = -2 * runner.m_LaneWidth;
                 },
                 1, "outside the lanes"},
        Breaking{"a runner who stops",
                 [](RunInvariantsTest&, game::VrokController& runner) { runner.SetEnabled(false); },
                 playtest::RunInvariants::kStillSeconds + 1, "has not moved on"},
        Breaking{"slow time with nothing on screen",
                 [](RunInvariantsTest&, game::VrokController&) { engine::Time::SetScale(0.5f); },
                 playtest::RunInvariants::kSlowSeconds + 1, "scale 0.50"},
        Breaking{"a balance below zero",
                 [](RunInvariantsTest& test, game::VrokController&) { test.Save().SetInt("Currency_Coins", -5); }, 1,
                 "Currency_Coins is -5"},
        Breaking{"an error in the log",
                 [](RunInvariantsTest&, game::VrokController&) { engine::Log::Error("the street fell away"); }, 0.1f,
                 "error: the street fell away"}),
    [](const ::testing::TestParamInfo<Breaking>& info) {
        std::string name;
        for (const char* letter = info.param.what; *letter; ++letter) {
            if (std::isalnum(static_cast<unsigned char>(*letter))) name += *letter;
        }
        return name;
    });

}  // namespace
