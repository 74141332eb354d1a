/*
 * Tests the in-run HUD against a small copy of its scene: columns, combo panel, pooled templates,
 * pause menu and the UI manager that holds the score. The HUD takes bars, popups and score
 * carriers from its pools, and the tests follow them through TakenCount until they slide out or
 * the run ends. Grind calls go from the start of a combo through rails and queued points to an end
 * call and its animation callback, which settles the score. Most tests call Show first, because
 * parts of the HUD do nothing until it has been shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Quaternions.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/Time.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupBar.h"
#include "run/pickups/ePickups.h"
#include "run/player/VrokController.h"
#include "run/score/GrindScoreCarrier.h"
#include "support/CapturedLog.h"
#include "ui/UIFixture.h"
#include "ui/components/GrindComboPage.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/screens/BackKey.h"
#include "ui/screens/PauseMenu.h"

using namespace engine;
using game::HUDEndlessPage;

namespace {

// The combo labels are used as a ring of this size: after the label at index 7 comes index 0
// again.
constexpr int kComboLabels = 8;

/// The HUD as the game lays it out, small: its panel with the columns and labels, the combo panel with eight
/// labels and the spot "RailScore", and the templates of its pools.
class HUDEndlessPageTest : public test::UIFixture {
protected:
    HUDEndlessPageTest() {
        Ref<SceneObject> holder = SceneObject::Create("HUD Screen", root);
        Ref<SceneObject> panel = MakePanel("HUDInternal", 1, holder);
        hud = holder->AddComponent<HUDEndlessPage>().Get();

        hud->m_leftUI = Ref<Transform>(&SceneObject::Create("Left", panel)->GetTransform());
        hud->m_centerUI = Ref<Transform>(&SceneObject::Create("Centre", panel)->GetTransform());
        hud->m_rightUI = Ref<Transform>(&SceneObject::Create("Right", panel)->GetTransform());
        hud->m_leftGrid =
            SceneObject::Create("Left Grid", Ref<SceneObject>(&hud->m_leftUI->GetSceneObject()))->AddComponent<Grid>();
        Ref<SceneObject> rightGrid =
            SceneObject::Create("Right Grid", Ref<SceneObject>(&hud->m_rightUI->GetSceneObject()));
        hud->m_rightGrid = rightGrid->AddComponent<Grid>();
        rightSlide = rightGrid->AddComponent<TweenPosition>().Get();
        rightSlide->to = {200, 0, 0};
        rightSlide->SetEnabled(false);
        // Unlike the total below, this label is assigned to no field, yet the multiplier tests
        // expect the HUD's text on it. Keep its object name and its place in the panel.
        multiplier = SceneObject::Create("ManagedLabel ScoreMultiplier", panel)->AddComponent<Label>().Get();
        total = SceneObject::Create("Grind Total", panel)->AddComponent<Label>().Get();
        hud->m_TotalGrindLabel = Ref<Label>(total);
        MakeButton("Pause", panel, {560, 300}, [this] { hud->ButtonPause(); });

        Ref<SceneObject> comboHolder = SceneObject::Create("GrindCombo Screen", root);
        Ref<SceneObject> combo = MakePanel("GrindCombo", 2, comboHolder);
        comboPage = combo->AddComponent<game::GrindComboPage>().Get();
        Ref<SceneObject> grindPanel = SceneObject::Create("Grind Panel", combo);
        hud->m_grindPanel = Ref<Transform>(&grindPanel->GetTransform());
        SceneObject::Create("RailScore", grindPanel);
        for (int i = 0; i < kComboLabels; ++i) {
            Ref<SceneObject> entry = SceneObject::Create(fmt::format("Combo {}", i), grindPanel);
            // Entry i and label i belong together. The tests use the same index to check whether
            // an entry is active and what its label says.
            comboPage->grindCombos.push_back(entry);
            comboLabels.push_back(SceneObject::Create("Label", entry)->AddComponent<Label>().Get());
        }

        Ref<SceneObject> templates = SceneObject::Create("Templates");
        // The holder is inactive, so neither the templates nor the pool object created beneath it
        // show in the scene.
        templates->SetActive(false);
        hud->m_assetPool = Ref<Transform>(&SceneObject::Create("Pool", templates)->GetTransform());
        hud->m_pickupBar = MakeBar("Pickup Bar", templates);
        hud->m_pickupBarNoSkateboards = MakeBar("Shortage Bar", templates);
        Ref<SceneObject> popup = SceneObject::Create("Distance", templates);
        SceneObject::Create("Slide", popup)->AddComponent<TweenPosition>();
        SceneObject::Create("Label", popup)->AddComponent<Label>();
        hud->m_distancePopup = popup;
        Ref<SceneObject> carrier = SceneObject::Create("Carrier", templates);
        carrier->AddComponent<Label>();
        carrier->AddComponent<game::GrindScoreCarrier>();
        // Rail scores and sub-scores share one carrier template, and the tests count both kinds
        // together in TakenCount.
        hud->m_grindScoreCarrier = carrier;
        hud->m_subScoreCarrier = carrier;

        Ref<SceneObject> pauseHolder = SceneObject::Create("Pause Screen", root);
        MakePanel("PauseInternal", 20, pauseHolder);
        pauseMenu = pauseHolder->AddComponent<game::PauseMenu>().Get();
        CreateManager();
        // The manager gets the labels in the order of the combo entries, so an index means the
        // same label in both.
        for (Label* label : comboLabels) manager->m_GrindComboLabel.emplace_back(label);
        manager->m_ComboStartColor = Color(1, 1, 1, 1);
        manager->m_ComboEndColor = Color(1, 0, 0, 1);
        // Colour runs from white to red as the multiplier goes from 0 to 10. Green falls from 1 to
        // 0 on the way, which makes it the channel to check.
        manager->m_ComboColorScale = 10;
        world.Step();
    }

    // A bar: a root with a sliding, fading child holding the fill, and the icon and quantity beside it.
    Ref<SceneObject> MakeBar(std::string_view name, Ref<SceneObject> parent) {
        Ref<SceneObject> bar = SceneObject::Create(name, parent);
        Ref<SceneObject> slide = SceneObject::Create("Slide", bar);
        game::PickupBar& pickup = *bar->AddComponent<game::PickupBar>();
        pickup.tweenPosition = slide->AddComponent<TweenPosition>();
        // The slide lasts 0.3 s, so the waits of 0.5 s in the tests cover a whole slide in either
        // direction.
        pickup.tweenPosition->SetDuration(0.3f);
        pickup.tweenPosition->from = {-260, 0, 0};  // in from the screen's edge
        pickup.tweenAlpha = slide->AddComponent<TweenAlpha>();
        slide->AddComponent<Sprite>();
        pickup.progressBar = SceneObject::Create("Progress", slide)->AddComponent<Sprite>();
        pickup.icon = SceneObject::Create("Sprite Icon", bar)->AddComponent<Sprite>();
        pickup.quantity = SceneObject::Create("Quantity", bar)->AddComponent<Label>();
        return bar;
    }

    // A run after the tutorial: every column shows.
    void Show() {
        hud->Initialise();
        hud->ShowMenu();
        hud->TutorialComplete();
    }

    HUDEndlessPage* hud = nullptr;
    game::PauseMenu* pauseMenu = nullptr;
    game::GrindComboPage* comboPage = nullptr;
    std::vector<Label*> comboLabels;
    Label* multiplier = nullptr;
    Label* total = nullptr;
    TweenPosition* rightSlide = nullptr;
};

TEST_F(HUDEndlessPageTest, ShowingTheHudShowsTheComboPanelAndHidesTheSpot) {
    Show();
    EXPECT_TRUE(Shows("HUDInternal"));
    EXPECT_TRUE(Shows("GrindCombo"));
    EXPECT_FALSE(hud->m_grindPanel->Find("RailScore")->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(game::UIScreen::TopScreen(), hud);
    hud->EndGame();
    EXPECT_FALSE(Shows("HUDInternal"));
}

TEST_F(HUDEndlessPageTest, PickupBarsComeFromThePoolAndGoBackWhenTheySlideOut) {
    Show();
    // The stock has to be set before the bar is made, because the quantity is read from its label
    // without a frame in between.
    manager->m_Skateboards = 3;
    game::PickupBar* skateboardBar = hud->CreatePickupBar(game::ePickups::Skateboard, 5);
    game::PickupBar* rocketBar = hud->CreatePickupBar(game::ePickups::BoostStart, 5);
    ASSERT_TRUE(skateboardBar && rocketBar);
    EXPECT_FLOAT_EQ(skateboardBar->progress(), 1);
    SceneObject* skateboard = &skateboardBar->GetSceneObject();
    SceneObject* rocket = &rocketBar->GetSceneObject();
    EXPECT_EQ(skateboard->Find("Quantity")->FindComponent<Label>()->GetText(), "3");
    EXPECT_EQ(rocket->Find("Quantity")->FindComponent<Label>()->GetText(), "") << "only a skateboard bar counts";
    EXPECT_EQ(skateboard->GetParent(), &hud->m_leftGrid->GetSceneObject());
    EXPECT_EQ(hud->TakenCount(), 2u);

    // The pickup manager ends a power by sliding its bar out.
    TweenPosition* slide = skateboard->Find("Slide")->FindComponent<TweenPosition>();
    // The callback names no bar, so the HUD has to work out which one has slid out. Only the
    // skateboard bar may go back; the rocket bar, still in view, keeps the count at 1.
    slide->AddOnFinished([this] { hud->PickupBarOutComplete(); });
    slide->PlayReverse();
    world.StepSeconds(0.5f);
    EXPECT_EQ(hud->TakenCount(), 1u);
    EXPECT_FALSE(skateboard->IsActiveSelf());

    hud->ReturnAllTokensToPool();
    EXPECT_EQ(hud->TakenCount(), 0u);
    // A second return of everything finds nothing taken and leaves the count at 0. Returning the
    // rocket bar by itself after that is a double return, which must be logged as an error.
    hud->ReturnAllTokensToPool();
    hud->ReturnTokenToPool(rocket);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "has already been returned"));
}

// A bar slides in from the edge each time it is taken, also when the pool gives back one that slid out before.
TEST_F(HUDEndlessPageTest, APickupBarSlidesInEachTimeItIsTakenFromThePool) {
    Show();
    // The first pass gets a bar that has not been used, and the later ones get a bar that has slid
    // out and been returned. State left over from the reverse slide would show only from the
    // second pass on.
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        game::PickupBar* bar = hud->CreatePickupBar(game::ePickups::Magnet, 5);
        ASSERT_NE(bar, nullptr);
        TweenPosition* slide = bar->tweenPosition.Get();
        world.Step();
        // A frame of the slide has already run, so the test asks for a position well out to the
        // left and not for exactly -260.
        EXPECT_LT(slide->GetTransform().GetLocalPosition().x, -100) << "starts at the edge";
        world.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(slide->GetTransform().GetLocalPosition().x, 0) << "shows while its power runs";
        slide->AddOnFinished([this] { hud->PickupBarOutComplete(); });
        slide->PlayReverse();
        world.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(slide->GetTransform().GetLocalPosition().x, -260) << "slid out";
        EXPECT_EQ(hud->TakenCount(), 0u);
    }
}

TEST_F(HUDEndlessPageTest, MoreBarsThanThePoolHoldsShowNoMoreAndKeepTheRest) {
    Show();
    // Ten bars are the limit of this pool. The eleventh request gets null, so callers of
    // CreatePickupBar have to check the result, and none of the ten in use is taken away to serve
    // it.
    for (int i = 0; i < 10; ++i) ASSERT_NE(hud->CreatePickupBar(game::ePickups::Magnet, 5), nullptr);
    EXPECT_EQ(hud->CreatePickupBar(game::ePickups::Magnet, 5), nullptr);
    EXPECT_EQ(hud->TakenCount(), 10u);
}

TEST_F(HUDEndlessPageTest, RepeatedSkateboardRequestsOpenTheUpsellWithinTheWindow) {
    Show();
    // The wall clock is tied to the test clock, so advancing that clock moves the time the HUD
    // compares between requests without running any frames.
    world->SetWallClock(std::make_unique<FixedWallClock>(DateTime(2027, 1, 5).Ticks(), world.Clock()));
    const auto ask = [&](double secondsLater) {
        world.Clock().Advance(secondsLater);
        // Clearing the log first makes the answer depend on this request alone and not on an
        // upsell logged earlier.
        world.Log().Clear();
        hud->ShowNoSkateboards();
        return world.Log().Contains(LogLevel::Log, "skateboard upsell");
    };
    EXPECT_FALSE(ask(0));
    EXPECT_TRUE(ask(4)) << "a second request within 10 s";
    EXPECT_TRUE(ask(4)) << "and every further one inside the window";
    // The requests come at 0, 4, 8 and 38 s. The last is 30 s after the one before it, so it
    // counts as a first request again.
    EXPECT_FALSE(ask(30));
    EXPECT_EQ(hud->TakenCount(), 1u) << "one shortage bar at a time";
    // Three seconds cover the 2 s stay and the 0.3 s slide out.
    world.StepSeconds(3);
    EXPECT_EQ(hud->TakenCount(), 0u) << "it slides away after 2 s";
}

TEST_F(HUDEndlessPageTest, TheDistancePopupShowsWholeMetres) {
    Show();
    // The fraction is chosen to tell cutting off from rounding: 1000.9 has to read 1000, while
    // rounding would give 1001.
    hud->ShowDistance(1000.9f);
    world.Step();
    SceneObject* popup = hud->m_rightGrid->GetSceneObject().FindChild("Distance");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->Find("Label")->FindComponent<Label>()->GetText().find("1000"), std::string::npos);
    EXPECT_EQ(popup->Find("Label")->FindComponent<Label>()->GetText().find("1001"), std::string::npos);
    hud->EndGame();
    EXPECT_EQ(popup->GetParent(), nullptr);
}

TEST_F(HUDEndlessPageTest, ComboLabelsRotateWithACoolWordEveryFifthRail) {
    Show();
    hud->GrindComboStart();
    hud->GrindComboMultiplier(1);
    EXPECT_NE(comboLabels[7]->GetText(), "") << "the first rail's word";
    EXPECT_TRUE(comboPage->grindCombos[7]->IsActiveSelf());
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(comboPage->grindCombos[i]->IsActiveSelf());

    // The ring moves on by one label for each text. Rails 2 to 5 fill labels 0 to 3, the word that
    // follows x5 takes label 4, and rails 6 to 8 fill labels 5 to 7, where x8 replaces the word of
    // the first rail.
    for (int rails = 2; rails <= 8; ++rails) hud->GrindComboMultiplier(rails);
    // The empty string marks the label that holds a word. Which word comes is not fixed, so the
    // test only checks that it does not begin with an x.
    const std::vector<std::string> expected{"x2", "x3", "x4", "x5", "", "x6", "x7", "x8"};
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].empty()) {
            EXPECT_EQ(comboLabels[i]->GetText().rfind('x', 0), std::string::npos) << "a cool word after x5";
        } else {
            EXPECT_EQ(comboLabels[i]->GetText(), expected[i]);
        }
    }
    EXPECT_EQ(hud->GrindMultiplierValue(), "x8");
    EXPECT_FLOAT_EQ(comboLabels[3]->GetColour().y, 0.5f) << "x5 is halfway to the end colour at a scale of 10";
    hud->GrindComboMultiplier(9);
    EXPECT_EQ(comboLabels[0]->GetText(), "x9");
    // Rail 9 went round to label 0, so this text lands on label 1. Its share of the scale, 12 /
    // 10, is limited to 1, which leaves no green.
    hud->GrindComboMultiplier(12);
    EXPECT_FLOAT_EQ(comboLabels[1]->GetColour().y, 0) << "past the scale, the end colour";
}

TEST_F(HUDEndlessPageTest, TheSameCoolWordNeverComesTwiceInARow) {
    Show();
    hud->GrindComboStart();
    std::string last;
    for (int combo = 0; combo < 20; ++combo) {
        hud->GrindComboMultiplier(5);
        // Each call with 5 uses two labels, the number and then the word. Words therefore land on
        // labels 1, 3, 5, 7 and then 1 again; for combo 4 that is 1 + 8 % 8 = 1.
        const std::string word = comboLabels[1 + (combo * 2) % kComboLabels]->GetText();
        EXPECT_NE(word, last);
        last = word;
    }
}

TEST_F(HUDEndlessPageTest, TheManualMeterTurnsItsNeedleAndWarnsWhenLow) {
    Ref<SceneObject> needle = SceneObject::Create("Needle", Ref<SceneObject>(&hud->m_grindPanel->GetSceneObject()));
    hud->m_tickerWiggle = Ref<Transform>(&needle->GetTransform());
    const struct {
        float progress;
        float angle;
    } cases[] = {{0, 24}, {0.2f, 42}, {0.25f, 46.5f}, {1, 83}, {2, 83}};
    for (const auto& each : cases) {
        hud->GrindManualProgress(each.progress);
        EXPECT_NEAR(Quaternions::ToEuler(needle->GetTransform().GetLocalRotation()).z, each.angle, 0.01f)
            << each.progress;
    }
}

TEST_F(HUDEndlessPageTest, ASuccessfulComboBanksTheShownTotalAndAFailedOneDropsIt) {
    Show();
    manager->m_Score = 1000;
    hud->GrindComboStart();
    hud->QueueGrindScore(300);
    world.StepSeconds(0.6f);
    EXPECT_EQ(total->GetText(), "300");
    // The argument tells whether the combo failed. The end call only starts the outcome; the
    // points are settled in the callback that follows, GrindSuccessAnimEnd or GrindFailAnimEnd, so
    // each end call needs its matching one.
    hud->GrindComboEnd(false);
    hud->GrindSuccessAnimEnd();
    EXPECT_EQ(manager->m_Score, 1300);
    EXPECT_EQ(hud->ShownGrindTotal(), 0);

    hud->GrindComboStart();
    hud->QueueGrindScore(500);
    world.StepSeconds(0.6f);
    hud->GrindComboEnd(true);
    hud->GrindFailAnimEnd();
    // The 500 points of the failed combo are gone: the score is still 1000 + 300.
    EXPECT_EQ(manager->m_Score, 1300);
    EXPECT_EQ(total->GetText(), "0");

    hud->QueueGrindScore(200);
    world.StepSeconds(0.6f);
    hud->EndGame();
    EXPECT_EQ(manager->m_Score, 1300) << "the total on screen at the end of a run is not scored";
    hud->QueueSpotScore(50);
    EXPECT_EQ(manager->m_Score, 1350) << "a sub-score goes straight into the run score";
}

TEST_F(HUDEndlessPageTest, CarriersStartAtTheSpotAndEndGameReturnsThoseInFlight) {
    hud->SpawnSubScore(100);
    EXPECT_EQ(hud->TakenCount(), 0u) << "nothing before the HUD was first shown";
    Show();
    // A new rail takes a carrier, places it under the grind panel and links it to the RailScore
    // spot. Until GrindEnd, further rail calls keep using that same carrier.
    hud->GrindNewRail();
    game::GrindScoreCarrier* carrier = hud->CurrentGrindScoreCarrier();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->GetSceneObject().GetParent(), &hud->m_grindPanel->GetSceneObject());
    EXPECT_EQ(carrier->m_clone.Get(), hud->m_grindPanel->Find("RailScore"));
    hud->GrindNewRail();
    EXPECT_EQ(hud->CurrentGrindScoreCarrier(), carrier) << "one carrier per rail";
    hud->GrindEnd();
    EXPECT_EQ(hud->CurrentGrindScoreCarrier(), nullptr);
    hud->SpawnSubScore(100);
    // GrindEnd lets go of the rail's carrier as the current one but does not return it to the
    // pool, so it still counts beside the new sub-score carrier.
    EXPECT_EQ(hud->TakenCount(), 2u);
    hud->EndGame();
    EXPECT_EQ(hud->TakenCount(), 0u);
}

// Points that an outfit power awards faster than five carriers can fly them are still scored, with no error: the
// carrier only shows them.
TEST_F(HUDEndlessPageTest, ASubScoreWithEveryCarrierInFlightIsScoredAtOnce) {
    Show();
    const int32_t before = manager->m_Score;
    CapturedLog log(world->GetLogger());
    for (int i = 0; i < 7; ++i) hud->SpawnSubScore(10);
    EXPECT_EQ(hud->TakenCount(), 5u) << "five fly";
    // Only the points without a carrier are in the score at this moment, 2 * 10 = 20. No frame has
    // run, so the five in flight have not yet delivered theirs.
    EXPECT_EQ(manager->m_Score, before + 20) << "the two beyond them count at once";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HUDEndlessPageTest, TheMultiplierCountsUpForThreeSeconds) {
    Show();
    hud->AddToScoreMultiplier(5);
    world.StepSeconds(1.5f);
    // Adding 5 to the starting 1 makes 6 the target. Halfway through the 3 s the value is 3.5,
    // which is cut to 3.
    EXPECT_EQ(multiplier->GetText(), "x3") << "halfway from 1 to 6";
    world.StepSeconds(2);
    // There is no player object in this test, so the label falls back to x1 when the count is
    // over.
    EXPECT_EQ(multiplier->GetText(), "x1") << "then the player's own multiplier";
}

TEST_F(HUDEndlessPageTest, TheMultiplierAddedIsThePlayersForTheRestOfTheRun) {
    // The player has to exist before the multiplier is added, since the sum 1 + 5 is kept on it.
    // That is why the label stays at x6 after the count, where the test above drops back to x1.
    auto& player = world.Make<game::VrokController>("Player");
    Show();
    hud->AddToScoreMultiplier(5);
    EXPECT_EQ(player.CurrentScoreMultiplier(), 6);
    world.StepSeconds(3.5f);
    EXPECT_EQ(multiplier->GetText(), "x6");
}

TEST_F(HUDEndlessPageTest, TheBackKeyPausesAndTheHudStaysOnScreen) {
    Show();
    // Entering the run clears the key just after the HUD bound it.
    game::BackKey::Clear();
    // This frame gives the HUD the chance to bind the back key again; without a new binding the
    // press below would do nothing.
    world.Step();
    PressBack();
    world.Step();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(game::UIScreen::TopScreen(), pauseMenu);
    EXPECT_TRUE(game::UIScreen::IsScreenInStack(hud)) << "the HUD waits beneath the pause menu";
    pauseMenu->HideMenu();
    // The test sets time running again itself after hiding the pause menu, so that the second
    // pause starts from a running game.
    Time::SetScale(1);
    world.Step();
    EXPECT_EQ(game::UIScreen::TopScreen(), hud);
    // The tap has to hit the place where the fixture put the pause button.
    Tap({560, 300});
    world.Step();
    EXPECT_EQ(game::UIScreen::TopScreen(), pauseMenu) << "the pause button does the same";
    // The scale is set through a static call, so it is put back to 1 before the test ends.
    Time::SetScale(1);
}

TEST_F(HUDEndlessPageTest, AFriendChaseRunsOnlyAfterTheTutorial) {
    // TutorialComplete is left out on purpose, unlike in Show, so that the HUD is first seen in
    // its tutorial state. A friend score of -1 means that there is no chase, while 0 means a chase
    // with no friend in view.
    hud->Initialise();
    hud->ShowMenu();
    EXPECT_EQ(hud->m_FriendScore(), -1) << "no chase during the tutorial";
    EXPECT_FALSE(hud->m_leftUI->GetSceneObject().IsActiveSelf());
    hud->HideMenu();
    // This time the finished tutorial is read from the game controller when the HUD is shown, so
    // the controller has to be set up before ShowMenu.
    world.Make<game::GameController>("Game").tutorialComplete(true);
    hud->ShowMenu();
    EXPECT_TRUE(hud->m_leftUI->GetSceneObject().IsActiveSelf());
    ASSERT_NE(hud->_friendChaser, nullptr);
    EXPECT_EQ(hud->m_FriendScore(), 0) << "no friend shows yet";
    const auto first = hud->_friendChaser;
    hud->ShowMenu();
    EXPECT_NE(hud->_friendChaser, first) << "each showing chases afresh";
}

TEST_F(HUDEndlessPageTest, AFrameWithUnchangedValuesAllocatesNothing) {
    Show();
    hud->QueueGrindScore(120);
    // The total has to finish counting first, because a text that still changes may allocate. The
    // single OnFrame after it takes up any work left for the first frame with settled values.
    world.StepSeconds(1);
    hud->OnFrame();
    const int64_t probe = AllocationCounter::ThisThreadCount();
    // Creating an object must raise the count. Without this check, a program that does not count
    // allocations would pass with a difference of 0.
    SceneObject::Create("Probe");
    ASSERT_GT(AllocationCounter::ThisThreadCount(), probe) << "the test program counts allocations";
    const int64_t before = AllocationCounter::ThisThreadCount();
    for (int frame = 0; frame < 100; ++frame) hud->OnFrame();
    EXPECT_EQ(AllocationCounter::ThisThreadCount() - before, 0);
}

}  // namespace
