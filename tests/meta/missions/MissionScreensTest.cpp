/*
 * Checks mission cards, the stack that shows them and the goals page that turns a run's completed
 * missions into points, all on widgets built by hand. The first fixture makes one inactive card
 * template, from which a MissionGroupDisplay makes a card for each mission. The second adds a
 * mission manager, a points bar and the page. On the page a card's balls fly off one after another
 * and each landing adds a point to the manager's score, while Next ends the intro, then skips the
 * flights, then closes the page. The waits in the tests rest on tweens of 0.1 seconds, so changing
 * those durations moves the moments at which points are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/save/SaveStore.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "meta/missions/GoalsEndScreen.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionCard.h"
#include "meta/missions/MissionGroupDisplay.h"
#include "meta/missions/MissionManager.h"
#include "meta/missions/MissionPointBall.h"
#include "meta/missions/MissionsPage.h"
#include "ui/UIFixture.h"
#include "ui/counters/VariableSegmentedProgress.h"

namespace {

using game::GoalsEndScreen;
using game::Mission;
using game::MissionCard;
using game::MissionGroupDisplay;
using game::MissionManager;
using MissionType = Mission::EMissionType;

// The default target of 4 is what the counters show as "0/4".
std::shared_ptr<Mission> Made(std::string name, MissionType type, int32_t target = 4) {
    auto mission = std::make_shared<Mission>();
    mission->m_Name = std::move(name);
    mission->m_ObjectiveType = Mission::EObjectiveType::k_jump;
    mission->m_ScalingTarget = {target};
    mission->m_MissionType = type;
    return mission;
}

/// A card template as the content lays it out: a base with position and alpha tweens, labels, a colour sprite,
/// three ball cells each holding a "BallAnchor" ball with a quick flight, and a rare corner.
class MissionScreensTest : public test::UIFixture {
protected:
    MissionScreensTest() {
        CreateManager();
        cardTemplate = MakePanel("Card", 3);
        MissionCard& card = *cardTemplate->AddComponent<MissionCard>();
        engine::Sprite& base = MakeSprite("Base", cardTemplate, {0, 0}, {400, 100});
        // One sprite serves as the moving base and as the colour sprite, which is enough for these
        // tests.
        card.m_CardBase = engine::Ref<engine::Widget>(&base);
        card.m_CardColourSprite = engine::Ref(&base);
        card.m_PositionTween = base.GetSceneObject().AddComponent<engine::TweenPosition>();
        card.m_AlphaTween = base.GetSceneObject().AddComponent<engine::TweenAlpha>();
        // The two tweens have different types, so both are cast to the common base to share one
        // list.
        for (engine::Tween* tween : {static_cast<engine::Tween*>(card.m_PositionTween.Get()),
                                     static_cast<engine::Tween*>(card.m_AlphaTween.Get())}) {
            tween->SetDuration(0.1f);
            // Disabled tweens stand still until the card code starts them; otherwise the
            // template's copies would begin to move by themselves.
            tween->SetEnabled(false);
        }
        // The labels, the ball grid and the corner all hang under the base, so they move along
        // when its position tween runs.
        card.m_GoalLabel =
            engine::SceneObject::Create("Goal", engine::Ref(&base.GetSceneObject()))->AddComponent<engine::Label>();
        card.m_ProgressLabel =
            engine::SceneObject::Create("Progress", engine::Ref(&base.GetSceneObject()))->AddComponent<engine::Label>();
        auto grid = engine::SceneObject::Create("Balls", engine::Ref(&base.GetSceneObject()));
        card.m_BallGrid = grid->AddComponent<engine::Grid>();
        // Three is the most points a mission here is worth. Cards for lesser missions drop the
        // surplus cells, as the first test counts.
        for (int i = 0; i < 3; ++i) {
            auto cell = engine::SceneObject::Create(fmt::format("Cell {}", i), grid);
            auto anchor = engine::SceneObject::Create("BallAnchor", cell);
            MakeSprite("Ball", anchor, {0, 0}, {20, 20});
            game::MissionPointBall& ball = *anchor->AddComponent<game::MissionPointBall>();
            ball.m_PrimaryTween = anchor->AddComponent<engine::TweenPosition>();
            ball.m_PrimaryTween->SetDuration(0.1f);
        }
        card.m_RareCorner = engine::SceneObject::Create("Rare Corner", engine::Ref(&base.GetSceneObject()));
        // Switched off last, once all parts are in place. The template itself stays out of sight,
        // and its copies have to be activated.
        cardTemplate->SetActive(false);
    }

    // Without a parent the stack goes under the fixture's root. With a spacing of 100 the second
    // card lies at y -100, and two cards are visible unless a test raises the limit.
    MissionGroupDisplay& MakeDisplay(engine::Ref<engine::SceneObject> parent = {}) {
        auto object = engine::SceneObject::Create("Stack", parent ? parent : root);
        MissionGroupDisplay& display = *object->AddComponent<MissionGroupDisplay>();
        display.m_MissionCardTemplate = cardTemplate;
        display.m_Spacing = 100;
        display.m_VisibleLimit = 2;
        display.m_AnimDelayOffset = 0;
        return display;
    }

    // Counts the cells under the grid, each of which holds one ball.
    static int Balls(const MissionCard& card) {
        return static_cast<int>(card.m_BallGrid->GetSceneObject().GetChildCount());
    }

    engine::Ref<engine::SceneObject> cardTemplate;
};

TEST_F(MissionScreensTest, ACardKeepsABallPerMissionPointAndRareCardsWearTheirCorner) {
    MissionGroupDisplay& display = MakeDisplay();
    // Raised from 2 so that none of the four cards is held back.
    display.m_VisibleLimit = 4;
    const std::pair<MissionType, int> cases[] = {
        {MissionType::Long, 3}, {MissionType::Medium, 2}, {MissionType::Short, 1}, {MissionType::Rare, 1}};
    std::vector<std::shared_ptr<Mission>> missions;
    for (const auto& [type, balls] : cases) missions.push_back(Made(fmt::format("M{}", missions.size()), type));
    // Each card is looked up by its object name below, so the missions need names that differ: M0
    // to M3.
    display.Init(missions, true, false);
    for (size_t i = 0; i < missions.size(); ++i) {
        engine::SceneObject* object = display.GetSceneObject().FindChild("Mission_" + missions[i]->m_Name);
        ASSERT_NE(object, nullptr) << i;
        const MissionCard& card = *object->GetComponent<MissionCard>();
        EXPECT_EQ(Balls(card), cases[i].second) << i;
        EXPECT_EQ(card.m_RareCorner->IsActiveSelf(), cases[i].first == MissionType::Rare) << i;
        EXPECT_EQ(card.GetGem() != nullptr, cases[i].first == MissionType::Rare) << i;
        EXPECT_EQ(card.m_ProgressLabel->GetText(), "0/4");
    }
}

TEST_F(MissionScreensTest, TheGoalRunsUpToTheCountersFiguresWhateverTheirWidth) {
    // Laid out as the card template is: the goal's left end and the counter's right end are their places.
    constexpr const char* kFonts = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-";
    // The template's own card is used directly, without a stack, so its labels can be set up and
    // measured over several Init calls.
    MissionCard& card = *cardTemplate->GetComponent<MissionCard>();
    const std::pair<engine::Label*, const char*> labels[] = {{card.m_GoalLabel.Get(), "Bold.otf"},
                                                             {card.m_ProgressLabel.Get(), "Black.otf"}};
    for (const auto& [label, file] : labels) {
        const auto font = engine::Font::FromFile(std::string(kFonts) + file);
        ASSERT_TRUE(font) << file;
        label->SetFont(font);
        label->SetFontSize(24);
        label->SetDimensions(190, 32);
        // In this mode a text that is too wide is printed smaller. The printed size of 24 checked
        // below therefore proves that the counter was not squeezed.
        label->SetOverflow(engine::LabelOverflow::ShrinkContent);
    }
    // With a left pivot the position is the label's left end, so the goal starts at -184 and grows
    // to the right.
    card.m_GoalLabel->SetPivot(engine::Pivot::Left);
    card.m_GoalLabel->GetTransform().SetLocalPosition({-184, 16, 0});
    // With a right pivot the counter ends at 176 and grows to the left, towards the goal.
    card.m_ProgressLabel->SetPivot(engine::Pivot::Right);
    card.m_ProgressLabel->GetTransform().SetLocalPosition({176, 16, 0});
    // Larger than any label, so the first target passes the comparison with the previous width.
    float previousRoom = 1e9f;
    // The targets grow in digits, so the counter gets wider with every round and the same card has
    // to work out the goal's width anew.
    for (const int32_t target : {1, 200, 5000, 60000}) {
        card.Init(Made("Jumps", MissionType::Short, target), {}, true);
        const engine::Label& progress = *card.m_ProgressLabel;
        const engine::Label& goal = *card.m_GoalLabel;
        EXPECT_TRUE(progress.Fits()) << target;
        EXPECT_EQ(progress.GetPrintedSize(), 24) << "the counter keeps its size for " << progress.GetText();
        // With figures 60 wide they start at 176 - 60 = 116. The goal may then be at most 300
        // wide, as -184 + 300 = 116, and has to be wider than 280 to stay within 20 of them.
        const float figuresStart = 176 - progress.GetPrintedSizeOfText().x;
        EXPECT_LE(-184 + goal.GetWidth(), figuresStart) << "the goal runs into " << progress.GetText();
        EXPECT_GT(-184 + goal.GetWidth(), figuresStart - 20) << "the goal stops well short of " << progress.GetText();
        EXPECT_LT(goal.GetWidth(), previousRoom) << "wider figures leave the goal less room";
        previousRoom = static_cast<float>(goal.GetWidth());
    }
}

TEST_F(MissionScreensTest, CardsBeyondTheVisibleLimitWaitInactiveInTheLastVisiblePlace) {
    MissionGroupDisplay& display = MakeDisplay();
    display.Init(
        std::vector{Made("A", MissionType::Short), Made("B", MissionType::Short), Made("C", MissionType::Short)}, false,
        false);
    const auto card = [&display](std::string_view name) {
        return display.GetSceneObject().FindChild("Mission_" + std::string(name))->GetComponent<MissionCard>();
    };
    EXPECT_TRUE(card("B")->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(card("C")->GetSceneObject().IsActiveSelf());
    // The waiting card already lies where the last visible one is, so it can appear there once
    // that one moves up.
    EXPECT_EQ(card("C")->GetCardPos(), card("B")->GetCardPos());
    EXPECT_EQ(card("B")->GetCardPos().y, -100);
    // The card is hidden by being inactive and not by fading, so its alpha is already full when it
    // gets its turn.
    EXPECT_EQ(card("C")->m_CardBase->GetAlpha(), 1);

    display.PopTop();
    // Long enough for the 0.1 second tweens to finish, so the cards are compared at rest: B has
    // moved from -100 to 0 and C has taken its place.
    world.StepSeconds(0.3f);
    EXPECT_EQ(display.GetTopMission()->m_Name, "B");
    EXPECT_TRUE(card("C")->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(card("B")->GetCardPos().y, 0);
    EXPECT_EQ(card("C")->GetCardPos().y, -100);
    // The popped card's object is gone from the stack as well, not just hidden.
    EXPECT_EQ(display.GetSceneObject().FindChild("Mission_A"), nullptr);
}

/// The goals page with its completed stack, a points bar of four segments, a ball container and a mission
/// manager whose run completed the given missions.
class GoalsEndScreenTest : public MissionScreensTest {
protected:
    void Build(const std::vector<std::shared_ptr<Mission>>& completed) {
        missions = &world.Make<MissionManager>("Missions");
        // No test here earns more than 4 points, so a threshold of 9 is not reached. The score
        // can't roll over into a level, and CurrentScore equals the points awarded.
        missions->m_ScoreThresholds = {9};
        world.Step();
        // The list is emptied before the clones go in, so the page finds the given missions and no
        // others.
        missions->ClearSessionList();
        for (const auto& mission : completed) missions->GetCompletedLastRun().push_back(mission->Clone());

        auto holder = engine::SceneObject::Create("Goals Screen", root);
        auto panel = MakePanel("GoalsEndFlowInner", 5, holder);
        // The page sits on the holder and its visible content on the panel below it.
        page = holder->AddComponent<GoalsEndScreen>().Get();
        MissionGroupDisplay& display = MakeDisplay(panel);
        // The stack gets its own position tween, disabled so that it doesn't play before the page
        // starts it.
        display.GetSceneObject().AddComponent<engine::TweenPosition>()->SetEnabled(false);
        page->m_CompletedDisplay = engine::Ref(&display);
        page->m_AnimatedBallContainer = engine::SceneObject::Create("Flying", panel);
        engine::Sprite& barSprite = MakeSprite("Points", panel, {500, 0}, {40, 300});
        game::VariableSegmentedProgress& bar =
            *barSprite.GetSceneObject().AddComponent<game::VariableSegmentedProgress>();
        bar.m_Widget = engine::Ref<engine::Widget>(&barSprite);
        bar.m_SegmentGroup = engine::Ref(
            &engine::SceneObject::Create("Segments", engine::Ref(&barSprite.GetSceneObject()))->GetTransform());
        engine::Sprite& segment = MakeSprite("Segment", engine::Ref(&barSprite.GetSceneObject()), {0, 0}, {30, 30});
        // The segment is a template for the bar's copies and must not show up as a segment itself.
        segment.GetSceneObject().SetActive(false);
        bar.m_SegmentTemplate = engine::Ref(&segment.GetSceneObject());
        // Shown last, because the page works with the display, the container, the bar and the
        // completed list set up above.
        page->ShowMenu();
        world.Step(2);
    }

    int32_t Points() { return missions->CurrentScore(); }

    MissionManager* missions = nullptr;
    GoalsEndScreen* page = nullptr;
};

TEST_F(GoalsEndScreenTest, ALongMissionFliesThreeBallsOneAfterAnother) {
    Build({Made("Long", MissionType::Long)});
    EXPECT_EQ(page->CurrentState(), GoalsEndScreen::State::Intro);
    page->Next();  // ends the intro
    // Enough for the intro to end and the first ball to be under way, but too short for a point to
    // be relied on yet.
    world.StepSeconds(0.3f);
    EXPECT_EQ(page->CurrentState(), GoalsEndScreen::State::ProcessMissions);
    // About 0.42 seconds after the tap the first ball has landed and the second has not, so
    // exactly one point is in.
    world.StepSeconds(0.12f);
    EXPECT_EQ(Points(), 1);
    // Covers the two remaining flights, after which the page completes without another tap.
    world.StepSeconds(0.5f);
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(page->CurrentState(), GoalsEndScreen::State::Complete);
    EXPECT_TRUE(missions->GetCompletedLastRun().empty());
}

TEST_F(GoalsEndScreenTest, ATapMidwayAwardsWhatIsLeftExactlyOnce) {
    auto rare = Made("Rare", MissionType::Rare);
    rare->m_Bonus = Mission::EMissionBonus::Gems;
    rare->m_BonusCount = 3;
    // The two missions are worth 3 + 1 = 4 points, and the Rare one also carries 3 gems.
    Build({Made("Long", MissionType::Long), rare});
    page->Next();
    world.StepSeconds(0.3f + 0.12f);
    // The test needs to tap with one ball landed and others still to come; at any other moment the
    // figures below would prove less.
    ASSERT_EQ(Points(), 1);
    page->Next();  // skip
    EXPECT_EQ(page->CurrentState(), GoalsEndScreen::State::Complete);
    EXPECT_EQ(Points(), 4);  // two more for the Long mission, one for the Rare one
    int32_t gems = 0;
    game::SaveStore::Get("Currency_Gems", gems);
    // The skip also pays the bonus of a mission whose card had not had its turn yet.
    EXPECT_EQ(gems, 3);
    world.StepSeconds(1);
    EXPECT_EQ(Points(), 4);  // the ball that was in flight adds nothing
}

TEST_F(GoalsEndScreenTest, TheFinalTapClearsTheRunAndMovesTheFlowOn) {
    Build({Made("Short", MissionType::Short)});
    // The first tap ends the intro and the second skips the flights, so the page is complete
    // without any waiting.
    page->Next();
    page->Next();
    ASSERT_EQ(page->CurrentState(), GoalsEndScreen::State::Complete);
    page->Next();
    EXPECT_FALSE(page->IsScreenActive());
    // The completed list is empty by now, which leaves the page nothing to show.
    EXPECT_FALSE(page->NeedToShow());
}

}  // namespace
