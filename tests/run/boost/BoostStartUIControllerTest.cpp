/*
 * Plays the start-boost offer through a run and checks when its buttons show, what a press takes
 * from the stored stock and when the panel closes. Start seeds the stock, builds the panel with
 * bare objects for buttons and enters Endless, after which the panel should be Active. From there
 * the tests let game time pass, press by calling the panel's methods, or pass it state changes by
 * hand. The last test builds its own worlds instead, because its panel must start after the run
 * has begun.
 */
#include "run/boost/BoostStartUIController.h"

#include <gtest/gtest.h>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "run/pickups/PickupManager.h"
#include "support/TestWorld.h"

namespace {

using game::BoostStartUIController;
using game::GameController;
using PanelState = BoostStartUIController::PanelState;

/// A run that has just entered Endless with the tutorial done, a stock of start boosts and score boosts, a 10 s
/// start-boost power and the panel with its buttons.
class BoostStartUIControllerTest : public ::testing::Test {
protected:
    void Start(int32_t boosts, int32_t scoreBoosts) {
        // The stock goes into the store before the User and the panel exist, so neither can meet
        // an older count.
        game::SaveStore::Set("Boost_BoostStart", boosts);
        game::SaveStore::Set("Boost_ScoreBoost", scoreBoosts);
        world.Make<game::User>("User");
        controller = &world.Make<GameController>("Game");
        controller->tutorialComplete(true);
        pickups = &world.Make<game::PickupManager>("Pickups");
        game::Pickup boost;
        boost.m_Name = "Pickup_BoostStart";
        boost.m_Type = game::ePickups::BoostStart;
        boost.m_Duration = 10;
        pickups->m_Pickups = {boost};
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("BoostStartOverlay");
        boostPanel = engine::SceneObject::Create("BoostStart", object);
        video = engine::SceneObject::Create("WatchVideo", boostPanel);
        stockLabel = engine::SceneObject::Create("Label BoostStarts", boostPanel);
        scoreBoost = engine::SceneObject::Create("ScoreBoost", object);
        // The panel is added after its child objects, so they are all there when it first runs.
        panel = object->AddComponent<BoostStartUIController>().Get();
        // This frame comes before the change to Endless, so the panel is already running when the
        // state begins. The last test covers the opposite order.
        world.Step();
        controller->SetState(GameController::State::Endless);
        world.Step();
    }

    int32_t Stored(std::string_view key) {
        int32_t value = 0;
        game::SaveStore::Get(key, value);
        return value;
    }

    // Declared before the object references, so it outlives them when the fixture is destroyed.
    test::TestWorld world;
    GameController* controller = nullptr;
    game::PickupManager* pickups = nullptr;
    BoostStartUIController* panel = nullptr;
    engine::Ref<engine::SceneObject> boostPanel;
    engine::Ref<engine::SceneObject> video;
    engine::Ref<engine::SceneObject> stockLabel;
    engine::Ref<engine::SceneObject> scoreBoost;
};

TEST_F(BoostStartUIControllerTest, TheOfferLastsFiveSecondsOfGameTimeAndStopsWhilePaused) {
    Start(2, 1);
    EXPECT_EQ(panel->panelState(), PanelState::Active);
    EXPECT_TRUE(boostPanel->IsActiveSelf());
    EXPECT_TRUE(scoreBoost->IsActiveSelf());
    EXPECT_FALSE(video->IsActiveSelf()) << "the stock label shows instead of the video button";
    EXPECT_TRUE(stockLabel->IsActiveSelf());

    engine::Time::SetScale(0);
    // Twice the length of the offer passes with the game clock stopped. The panel must stay Active
    // with its buttons hidden, which shows that pausing hides the offer without ending it.
    world.StepSeconds(10);
    EXPECT_EQ(panel->panelState(), PanelState::Active);
    EXPECT_FALSE(boostPanel->IsActiveSelf()) << "hidden while paused";
    EXPECT_FALSE(scoreBoost->IsActiveSelf());

    engine::Time::SetScale(1);
    // Together with the frame in Start this makes about 4.82 s of running time, just short of
    // five. The next 0.3 s bring it to about 5.12 s and end the offer.
    world.StepSeconds(4.8f);
    EXPECT_EQ(panel->panelState(), PanelState::Active);
    world.StepSeconds(0.3f);
    EXPECT_EQ(panel->panelState(), PanelState::Inactive);
    EXPECT_FALSE(boostPanel->IsActiveSelf());
}

TEST_F(BoostStartUIControllerTest, ThreeBoostsARunEachWhileTheLastHasMoreThanTwoSecondsLeft) {
    // Five in stock for a limit of three, so it is the limit and not an empty stock that hides the
    // button at the end.
    Start(5, 0);
    panel->OnButtonBoostInventory();
    EXPECT_EQ(panel->panelState(), PanelState::Boosting);
    EXPECT_TRUE(pickups->IsPickupEnabled(game::ePickups::BoostStart));
    // Read before the next frame: the press itself writes the lower count to the store.
    EXPECT_EQ(Stored("Boost_BoostStart"), 4);
    world.Step();
    EXPECT_TRUE(boostPanel->IsActiveSelf()) << "a further boost is offered";

    // With the frame before, about 8.12 s of the 10 s boost are gone and 1.88 s are left, under
    // the two seconds a further offer needs.
    world.StepSeconds(8.1f);
    EXPECT_FALSE(boostPanel->IsActiveSelf()) << "under two seconds left";
    panel->OnButtonBoostInventory();  // fired in another way all the same
    world.Step();
    EXPECT_TRUE(boostPanel->IsActiveSelf()) << "the restarted boost has ten seconds again";
    panel->OnButtonBoostInventory();
    world.Step();
    EXPECT_EQ(panel->BoostsUsedThisRun(), 3);
    EXPECT_FALSE(boostPanel->IsActiveSelf()) << "no fourth";
    EXPECT_FALSE(scoreBoost->IsActiveSelf()) << "no score boosts in stock";

    // The third boost was fired a frame after the second. If their times added up, nearly 20 s
    // would remain; each press sets the time back to 10 s, so 10.1 s are enough to end it.
    world.StepSeconds(10.1f);
    EXPECT_FALSE(pickups->IsPickupEnabled(game::ePickups::BoostStart));
    EXPECT_EQ(panel->panelState(), PanelState::Inactive);
}

TEST_F(BoostStartUIControllerTest, WithoutStockTheButtonStaysHiddenAndTheScoreBoostServesOnce) {
    Start(0, 3);
    EXPECT_FALSE(boostPanel->IsActiveSelf());
    panel->OnButtonBoostInventory();
    EXPECT_EQ(panel->panelState(), PanelState::Active) << "nothing to fire";

    panel->ActivateScoreBoost();
    world.Step();
    EXPECT_FALSE(scoreBoost->IsActiveSelf());
    // Two are still in stock, yet the button is hidden, because a run allows one score boost.
    EXPECT_EQ(Stored("Boost_ScoreBoost"), 2);
}

TEST_F(BoostStartUIControllerTest, ARevivedOrTutorialRunGetsNoOffer) {
    Start(2, 1);
    // Start left the panel Active, so this checks that coming back from Death withdraws an offer.
    // The handler is called directly here and below; the game controller stays in Endless
    // throughout.
    panel->OnGameStateChanged(GameController::State::Death, GameController::State::Endless);
    EXPECT_EQ(panel->panelState(), PanelState::Inactive);
    controller->tutorialComplete(false);
    panel->OnGameStateChanged(GameController::State::Intro, GameController::State::Endless);
    EXPECT_EQ(panel->panelState(), PanelState::Inactive);
    controller->tutorialComplete(true);
    // The same panel offers again once the tutorial is done, so the refusals before it leave
    // nothing behind.
    panel->OnGameStateChanged(GameController::State::Intro, GameController::State::Endless);
    EXPECT_EQ(panel->panelState(), PanelState::Active);
    panel->OnGameStateChanged(GameController::State::Endless, GameController::State::Death);
    EXPECT_EQ(panel->panelState(), PanelState::Inactive);
}

// The HUD, and the panel with it, first shows when the first run of a launch enters Endless: the panel starts
// after that state began and must not offer boosts to a tutorial run.
TEST_F(BoostStartUIControllerTest, APanelThatStartsInsideATutorialRunOffersNothing) {
    for (const bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "tutorial run");
        // A new world for each case, so nothing carries over from the tutorial run. Start is not
        // called, and the fixture's own world stays empty.
        test::TestWorld late;
        game::SaveStore::Set("Boost_BoostStart", 2);
        late.Make<game::User>("User");
        GameController& game = late.Make<GameController>("Game");
        game.tutorialComplete(tutorialDone);
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("BoostStartOverlay");
        // Inactive from before the panel is added until Endless has begun, so that the panel
        // misses the state change and has to find out about the run when it starts.
        object->SetActive(false);
        engine::SceneObject::Create("BoostStart", object);
        BoostStartUIController* latePanel = object->AddComponent<BoostStartUIController>().Get();
        late.Step();
        game.SetState(GameController::State::Endless);
        late.Step();
        object->SetActive(true);
        late.Step();
        // The two cases differ in the tutorial flag alone. The second shows that a late start does
        // not by itself cost the player the offer.
        EXPECT_EQ(latePanel->panelState(), tutorialDone ? PanelState::Active : PanelState::Inactive);
    }
}

}  // namespace
