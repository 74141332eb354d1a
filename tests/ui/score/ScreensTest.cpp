// The HUD and the score page as authored, driven by taps. With RR_SHOT_DIR set it writes pictures of both at 4:3,
// 16:9 and 21:9 there, to look at.
#include <gtest/gtest.h>

#include "backend/leaderboards/LeaderboardMessages.h"
#include "core/save/SaveStore.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "run/pickups/ePickups.h"
#include "support/TestWorld.h"
#include "support/UIScreens.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/score/ScoreEndFlow.h"

using namespace engine;
using game::HUDEndlessPage;
using game::ScoreEndFlow;

namespace {

// Checks the HUD and the score page by writing a run's totals straight into the UI manager,
// letting frames pass, then reading the labels, page states and saved values that result. The
// fixture's tests begin with LoadUI, which fills the two screen pointers they share, and skip when
// it fails. Saved values are set before the page opens, because opening is what banks the run. The
// last test needs no screens and calls the score page's static functions in a bare world.
class ScreensTest : public test::UIScreens {
protected:
    /// The authored UI, with the texts loaded; false without baked content.
    bool LoadUI() {
        // The failure is returned, not skipped here: GTEST_SKIP only leaves the function it stands
        // in, so inside LoadUI the test body would run on with null pointers.
        if (!LoadScreens()) return false;
        hud = HUDEndlessPage::Instance().Get();
        page = ScoreEndFlow::Instance().Get();
        world.StepSeconds(0.5f);
        return hud && page;
    }

    /// Draws the screen at three shapes and, with RR_SHOT_DIR set, writes each picture.
    void Shoot(std::string_view name) { UIScreens::Shoot(name, test::kThreeShapes); }

    HUDEndlessPage* hud = nullptr;
    ScoreEndFlow* page = nullptr;
};

TEST_F(ScreensTest, TheHudShowsTheRunAndItsPauseButtonPauses) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    hud->ShowMenu();
    hud->TutorialComplete();
    EXPECT_FALSE(Find("Grind Panel")->IsActiveInHierarchy()) << "no grind meter before the first rail";
    manager->m_Score = 12480;
    manager->m_Coins = 312;
    manager->m_Distance = 1840;
    manager->m_Skateboards = 2;
    ASSERT_NE(hud->CreatePickupBar(game::ePickups::Magnet, 10), nullptr);
    ASSERT_NE(hud->CreatePickupBar(game::ePickups::Skateboard, 10), nullptr);
    // The popup shows the distance passed here, not the run's own 1840, so the two labels checked
    // below must differ.
    hud->ShowDistance(1500);
    hud->GrindComboStart();
    for (int rails = 1; rails <= 6; ++rails) hud->GrindComboMultiplier(rails);
    hud->GrindManualProgress(0.6f);
    hud->QueueGrindScore(340);
    world.StepSeconds(1);
    EXPECT_EQ(Text("ManagedLabel HUDScore"), "12480");
    EXPECT_EQ(Text("Coins/Value"), "312");
    EXPECT_EQ(Text("Distance/Value"), "1840");
    EXPECT_EQ(Text("Grind Total"), "340");
    EXPECT_EQ(Text("DistancePopup/Slide/Label"), "1500m!");
    Shoot("hud");

    Tap("HUDInternal/Top Left/Pause");
    world.Step();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(game::UIScreen::IsScreenInStack(hud)) << "the HUD waits beneath the pause menu";
    // The pause left the scale at 0, and it is set through a static call rather than the fixture,
    // so it is put back by hand.
    Time::SetScale(1);
}

TEST_F(ScreensTest, TheScorePageBanksTheRunOnceAndTapsSkipEachStep) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    // Seeds a best below the run's 48210 and a wallet of 100, so banking must raise both: 100 +
    // 412 = 512 coins, and 48210 as the new best.
    game::SaveStore::Set("BestScore", 30000);
    game::SaveStore::Set("Currency_Coins", 100);
    game::SaveStore::Set("UsernameTaken", true);
    manager->m_Score = 48210;
    manager->m_Coins = 412;
    manager->m_Distance = 2310;
    // No frame is stepped before the checks below, so the banking has to happen during this call,
    // not as the count plays.
    manager->SetupEndGameFlow();
    EXPECT_EQ(game::UIScreen::TopScreen(), page);
    EXPECT_EQ(page->CurrentState(), ScoreEndFlow::State::InitialIntro);
    int32_t coins = 0;
    game::SaveStore::Get("Currency_Coins", coins);
    EXPECT_EQ(coins, 512);
    int32_t best = 0;
    game::SaveStore::Get("BestScore", best);
    EXPECT_EQ(best, 48210);

    Tap("Skip");
    EXPECT_EQ(page->CurrentState(), ScoreEndFlow::State::InitialIntro) << "the intro cannot be skipped";
    // Long enough for the intro to end by itself, yet short enough to catch the page still
    // counting.
    world.StepSeconds(0.6f);
    EXPECT_EQ(page->CurrentState(), ScoreEndFlow::State::Counting);
    // Skipping the count moves to the next state and also puts the final total in the counter,
    // grouped by thousands.
    Tap("Skip");
    EXPECT_EQ(page->CurrentState(), ScoreEndFlow::State::HighScore);
    EXPECT_EQ(Text("Counter/Value"), "48,210");
    EXPECT_TRUE(Find("High Score Banner")->IsActiveSelf());
    Tap("Skip");
    EXPECT_EQ(page->CurrentState(), ScoreEndFlow::State::BottomTween);
    Tap("Skip");
    EXPECT_EQ(page->CurrentState(), ScoreEndFlow::State::Complete);
    EXPECT_EQ(Text("Tile Grid/Tile 0/Top"), "High score!");
    Shoot("score");

    // Opening again before it hid banks nothing more.
    page->ShowMenu();
    // Banking a second time would make this 512 + 412 = 924.
    game::SaveStore::Get("Currency_Coins", coins);
    EXPECT_EQ(coins, 512);
    EXPECT_EQ(page->HighScoreDiff(), 0) << "the best now equals the run";
    world.StepSeconds(6);
    EXPECT_EQ(page->CurrentState(), ScoreEndFlow::State::Complete) << "the sequence runs through by itself";
    // With the best already equal to the run's score, this opening is no record, so the banner
    // from the first one must be gone.
    EXPECT_FALSE(Find("High Score Banner")->IsActiveSelf());

    Tap("Home");
    world.StepSeconds(0.5f);
    EXPECT_FALSE(page->IsScreenActive());
    // The mark that blocks a second banking is cleared once the page has closed, so the next run
    // can be banked.
    EXPECT_FALSE(page->Awarded());
}

TEST_F(ScreensTest, EachBankedOpeningStepsTheResultsCounter) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    std::vector<int32_t> counters;
    for (int opening = 0; opening < 5; ++opening) {
        page->ShowMenu();
        // Hiding between openings makes each one count as new; a page shown again while still up
        // banks nothing.
        page->HideMenu();
        // Starts at -1 so that a failed read cannot pass for the 0 expected from the first and
        // fifth openings.
        int32_t counter = -1;
        game::SaveStore::Get("ResultsPageCounter", counter);
        counters.push_back(counter);
    }
    // The counter starts at 0 when nothing is stored and wraps after 3, so the fifth opening is
    // back at 0.
    EXPECT_EQ(counters, (std::vector<int32_t>{0, 1, 2, 3, 0}));
    bool shown = false;
    game::SaveStore::Get("ShownFirstRunUpsell", shown);
    EXPECT_TRUE(shown);
}

TEST(ScoreBestsTest, ABestIsKeptOnlyWhenBeatenAndSubmittedUnderItsBoard) {
    test::TestWorld world;
    EXPECT_TRUE(ScoreEndFlow::CheckBests("BestCoins", 10)) << "a missing best is 0";
    // The call above stored 10, and an equal value does not beat it.
    EXPECT_FALSE(ScoreEndFlow::CheckBests("BestCoins", 10));
    std::vector<std::shared_ptr<game::TamNetClient::TamNetRequest>> requests;
    using game::TamNetClient::Rumblerun2::Leaderboard::LeaderboardType;
    EXPECT_TRUE(ScoreEndFlow::CheckBestsAndSubmitToServer(LeaderboardType::BestScore, 900, requests));
    // An assertion rather than an expectation, since the next step indexes the first request.
    ASSERT_EQ(requests.size(), 1u);
    const auto* submit =
        dynamic_cast<const game::TamNetClient::Rumblerun2::LeaderboardOverride::SubmitScore*>(requests[0].get());
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->LeaderboardKey, "BestScore");
    EXPECT_EQ(submit->Score, 900);
    // The board's name doubles as the save key, so the one call has both queued the request and
    // stored 900 locally.
    int32_t best = 0;
    game::SaveStore::Get("BestScore", best);
    EXPECT_EQ(best, 900);
}

}  // namespace
