// The daily event page, the token hunt page and the hunt's end-of-run page as the game scene lays them out, reached
// by taps. With RR_SHOT_DIR set it writes a picture of each screen there, to look at.
#include <gtest/gtest.h>

#include "backend/bulletins/GameBulletins.h"
#include "backend/store/StoreDataCacheManager.h"
#include "core/save/User.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/settings/Settings.h"
#include "engine/time/FixedWallClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "meta/badges/BadgeComponent.h"
#include "meta/badges/BadgeManager.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "meta/missions/GoalsMenu.h"
#include "meta/missions/MissionManager.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "support/GameScreens.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/manager/UI.h"

namespace {

using game::GameController;

/// The game scene in the main menu with the shipped catalogue, two days into the current hunt.
class HuntAndEventScreensTest : public test::GameScreens {
protected:
    // DailyEvent::Initialise turns events away without purchase 490, so the tests here that send a
    // bulletin depend on it.
    void BeforeScene() override {
        user->Purchase(490);
        user->SetSetting(game::DailyEventManager::kAccountVersionKey, 1);
    }

    void SetUp() override {
        GameScreens::SetUp();
        // Leaving GameScreens::SetUp early ends that function alone, so readiness has to be asked
        // again before anything in the scene is used.
        if (!Ready()) return;
        hunt = game::WeeklyHuntManager::Instance().Get();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use hunt
        // without checking it again.
        ASSERT_NE(hunt, nullptr);
        // The time is counted from the hunt's own start date rather than a fixed calendar date, so
        // the tests land in the first week whenever the hunt begins. Tests that build bulletins
        // repeat the same 2.5 days to get the matching instant.
        clock = std::make_unique<engine::FixedWallClock>(hunt->HuntStartDateWorld.Time().AddDays(2.5).Ticks(),
                                                         world.Clock());
        world->SetWallClock(std::move(clock));
        game::StoreDataCacheManager::InitialisedShippedVersionOfCache();
        const auto catalogue = game::StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse();
        ASSERT_TRUE(catalogue && catalogue->StoreFronts);
        game::StoreManager::Instance()->InitStore(catalogue->StoreFronts);
        EnterMenu();
    }

    // Holds the clock only between its making and its handover to the world in SetUp.
    std::unique_ptr<engine::FixedWallClock> clock;
    game::WeeklyHuntManager* hunt = nullptr;
};

TEST_F(HuntAndEventScreensTest, TheHuntPageShowsThreeWeeksAndClosesAgain) {
    // The same five tokens count twice, against the week's 12 and against the whole hunt's 45. The
    // week's text has spaces round its slash and the overall one has none.
    for (int i = 0; i < 5; ++i) hunt->TokenCollected();
    Tap("CelebrityScoop");
    world.StepSeconds(2);  // the goals menu turns its tabs to the hunt
    ASSERT_TRUE(Shows("WeeklyHunt"));
    for (std::string_view week : {"Week_1", "Week_2", "Week_3"}) EXPECT_NE(Find(week), nullptr) << week;
    world.StepSeconds(2);
    EXPECT_EQ(TextOf("Week_1/Bar/Over/Progress"), "5 / 12");
    EXPECT_EQ(TextOf("Count"), "5/45");
    EXPECT_TRUE(Find("In Progress")->IsActiveInHierarchy());
    EXPECT_EQ(TextOf("Week_3/Status"), "Collect 18 tokens");
    Shoot("weekly-hunt");
    Tap("GoalsBack");
    EXPECT_FALSE(Shows("WeeklyHunt"));
    EXPECT_FALSE(Shows("InnerGoalsMenu"));
    EXPECT_TRUE(Shows("MainMenu"));
    // The flag is true while the hunt page is open, so closing through the goals menu has to clear
    // it as well.
    EXPECT_FALSE(hunt->MenuActive);
}

/// Where a one-line label's printed text begins, in its parent's units.
float TextLeft(const engine::Label& label) {
    const float width = static_cast<float>(label.GetWidth());
    // The pivot offset is a fraction of the width, so this is the left edge of the label's box. At
    // x 100 with width 60 and pivot 0.5 the edge is 70. If the printed text is 40 wide there are
    // 20 units spare: right-aligned text then begins at 90, centred text at 80 and other text at
    // 70.
    const float left = label.GetTransform().GetLocalPosition().x - label.GetPivotOffset().x * width;
    const float spare = width - label.GetPrintedSizeOfText().x;
    switch (label.GetEffectiveAlignment()) {
        case engine::TextAlignment::Right:
            return left + spare;
        case engine::TextAlignment::Center:
            return left + spare / 2;
        default:
            return left;
    }
}

/// The hunt page in a language: some group thousands with a space ("x1 500"), a wider count than "x1,500".
class HuntPrizeRowTest : public HuntAndEventScreensTest, public testing::WithParamInterface<const char*> {
protected:
    void BeforeScene() override {
        // The override replaces the base step, so it is called here to keep its purchase and
        // setting. The language is then in place before the scene comes up.
        HuntAndEventScreensTest::BeforeScene();
        world->GetSettings().SetText("GameLanguage", GetParam());
    }
};

// Each week's prize count is read beside its icon, clear of it and inside the tile, however wide the number.
TEST_P(HuntPrizeRowTest, EachPrizeCountStandsClearOfItsIcon) {
    Tap("CelebrityScoop");
    world.StepSeconds(2);
    ASSERT_TRUE(Shows("WeeklyHunt"));
    for (std::string_view week : {"Week_1", "Week_2", "Week_3"}) {
        engine::SceneObject* tile = Find(week);
        ASSERT_NE(tile, nullptr) << week;
        const auto* icon = tile->Find("Prize")->GetComponent<engine::Sprite>().Get();
        const auto* count = tile->Find("Prize Count")->GetComponent<engine::Label>().Get();
        const auto* panel = tile->GetComponent<engine::Sprite>().Get();
        ASSERT_TRUE(icon && count && panel) << week;
        // The icon is taken as centred on its position and the tile on its own origin. An icon 40
        // wide at x -50 ends at -30, and a tile 200 wide reaches from -100 to 100. These are local
        // positions, so icon and count must share a parent for the comparison to hold.
        const float iconRight = icon->GetTransform().GetLocalPosition().x + icon->GetWidth() / 2.0f;
        const float textWidth = count->GetPrintedSizeOfText().x;
        const float textLeft = TextLeft(*count);
        EXPECT_GE(textLeft, iconRight) << week << ": " << count->GetText();
        EXPECT_LE(textLeft + textWidth, panel->GetWidth() / 2.0f) << week << ": " << count->GetText();
        EXPECT_GE(icon->GetTransform().GetLocalPosition().x - icon->GetWidth() / 2.0f, -panel->GetWidth() / 2.0f);
    }
    // The language is part of the picture's name, as otherwise the four runs would all write to
    // the same one.
    Shoot(std::string("weekly-hunt-") + GetParam());
}

// Each code is passed to BeforeScene as the GameLanguage setting, so a language added here gets
// the same checks and its own picture.
INSTANTIATE_TEST_SUITE_P(Languages, HuntPrizeRowTest, testing::Values("en", "ru", "fr", "fi"));

// The hunt button opens the goals menu on the hunt, with the tabs of the other pages beside its own; the menu's
// missions page offers its skip, and a skip the player cannot pay for offers coins instead.
TEST_F(HuntAndEventScreensTest, TheGoalsMenuOpensOnTheHuntAndHoldsTheMissions) {
    Tap("CelebrityScoop");
    world.StepSeconds(2);
    ASSERT_TRUE(Shows("InnerGoalsMenu"));
    EXPECT_TRUE(Shows("WeeklyHunt"));
    EXPECT_TRUE(hunt->MenuActive);
    EXPECT_FALSE(Find("Missions Page")->IsActiveInHierarchy());
    for (std::string_view tab : {"Missions", "DailyEvent", "CelebrityScoop"}) {
        // The main menu's buttons are also called DailyEvent and CelebrityScoop, so the search
        // starts from the wheel to reach the tabs.
        EXPECT_TRUE(Find("Wheel")->Find(tab)->IsActiveInHierarchy()) << tab;
    }
    Shoot("goals-menu-hunt");
    Tap("GoalsBack");
    EXPECT_FALSE(Shows("InnerGoalsMenu"));
    EXPECT_FALSE(hunt->MenuActive);

    // This time the menu is opened by a call that names its page, and the hunt page it showed last
    // must not come back with it.
    game::GoalsMenu::Instance()->ShowMenuWithTarget("Missions");
    world.StepSeconds(2);
    EXPECT_FALSE(Shows("WeeklyHunt"));
    ASSERT_TRUE(Find("Missions Page")->IsActiveInHierarchy());
    game::MissionManager& manager = *game::MissionManager::Instance();
    // The name is copied before the taps, so a mission that was skipped after all would show up as
    // a different name.
    const std::string top = (*manager.GetActiveMissions())[0].TopMission()->m_Name;
    // With no coins, agreeing to the skip must lead to the popup and leave the top mission where
    // it was.
    user->SetSetting("Currency_Coins", 0);
    Tap("SkipMission");
    Tap("Yes");
    EXPECT_TRUE(Shows("NeedMorePopup"));
    EXPECT_EQ((*manager.GetActiveMissions())[0].TopMission()->m_Name, top);
    Shoot("goals-menu-missions-need-coins");
}

TEST_F(HuntAndEventScreensTest, AWeekCompletedInARunPaysItsPrizeOnTheEndPage) {
    const int32_t coins = Stored("Currency_Coins");
    for (int i = 0; i < 12; ++i) hunt->TokenCollected();
    // The tokens above went straight to the manager, so the run's own count on the UI has to be
    // set to the same 12 by hand.
    ui->m_Tokens = 12;
    ui->SetupEndGameFlow();
    world.Step();
    ASSERT_TRUE(Shows("InnerScoopEndFlow"));
    // Half a second in, the bar is still filling; after three seconds in all the prize popup has
    // to be up.
    world.StepSeconds(0.5f);
    Shoot("hunt-end-page-filling");
    world.StepSeconds(2.5f);
    ASSERT_TRUE(Find("Popup")->IsActiveInHierarchy()) << "the week prize waits once the bar has filled";
    EXPECT_EQ(TextOf("Week Prize/Count"), "x1,500");
    Shoot("hunt-end-page-prize");
    Tap("Skip");
    EXPECT_TRUE(Shows("InnerScoopEndFlow")) << "a tap outside the popup does not lose the prize";
    Tap("Collect");
    // The total is compared with the one read at the start, so the test does not depend on how
    // many coins the save begins with.
    EXPECT_EQ(Stored("Currency_Coins"), coins + 1500);
    EXPECT_FALSE(Find("Popup")->IsActiveInHierarchy());
    // The same tap that did nothing while the prize was waiting now moves on to the score page.
    Tap("Skip");
    EXPECT_FALSE(Shows("InnerScoopEndFlow"));
    EXPECT_TRUE(Shows("ScoreEndFlowInner"));
}

// The grand prize's offer shows the prize as it is: Ferraz wearing the pack, whose pieces he can wear, the hunt's
// progress as far as it has come, and the price once, with its own icon.
TEST_F(HuntAndEventScreensTest, TheGrandPrizeOfferShowsFerrazInThePackTheProgressSoFarAndOnePrice) {
    Tap("CelebrityScoop");
    world.StepSeconds(2);
    ASSERT_TRUE(Shows("WeeklyHunt"));
    // Clearing the log here limits the check for errors below to what opening the offer writes.
    world.Log().Clear();
    Tap("Prizes");
    world.StepSeconds(1.5f);
    ASSERT_TRUE(Shows("ScoopUpsellInner"));
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0) << "every piece of the pack is there to wear";

    const game::CharacterManager& characters = *game::CharacterManager::Instance();
    ASSERT_NE(characters.CurrentCharacter(), nullptr);
    EXPECT_EQ(characters.CurrentCharacter()->m_Name, "Ferraz");
    for (const char* slot : {"Torso", "Legs", "Feet", "Headgear"}) {
        // Each slot wears its own piece, so only the part of the name that the pack's pieces share
        // is compared.
        EXPECT_TRUE(characters.WornItem(slot).starts_with("Ferraz_Varsity_"))
            << slot << " is " << characters.WornItem(slot);
    }

    EXPECT_EQ(TextOf("ScoopUpsellInner/Progress Text"), "0 / 45");
    // The week tiles have a Progress of their own, so the search is tied to the offer's panel.
    engine::SceneObject* bar = FindOn("ScoopUpsellInner", "Progress");
    ASSERT_NE(bar, nullptr);
    const game::ClippedProgressBar* progress = bar->GetComponent<game::ClippedProgressBar>().Get();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->m_ClippingPanel) << "the fill is cut off at the bar's value";
    // The third component is read as the width of the fill left visible, and a sliver below 2
    // still passes as empty.
    EXPECT_LT(progress->m_ClippingPanel->GetBaseClipRegion().z, 2) << "no token yet, no fill";

    int gems = 0;
    std::vector<engine::Sprite*> sprites;
    ui->GetPanel("ScoopUpsellInner")->GetSceneObject().GetComponentsInChildren(sprites);
    // Every sprite found under the panel is counted by its picture, so a second gem icon anywhere
    // in the offer fails the test, not just one beside the price.
    for (const engine::Sprite* sprite : sprites) gems += sprite->GetSpriteName() == "Icon_Graphic_Gem" ? 1 : 0;
    EXPECT_EQ(gems, 1) << "the price's own icon, once";
    // The two sizes give one picture in 16:9 and one in 4:3.
    Shoot("hunt-grand-prize", {{1280, 720}, {1024, 768}});
}

TEST_F(HuntAndEventScreensTest, ADailyEventShowsOnTheMenuAndItsPage) {
    EXPECT_FALSE(Find("DailyEvent")->IsActiveInHierarchy()) << "no event, no button";
    auto jackpot = std::make_shared<game::TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventMysteryBoxBonus>();
    jackpot->Identifier = "jackpot";
    // The start is the instant SetUp put on the clock, so the event has already begun when it
    // arrives. Its 5,400,000 milliseconds are 90 minutes, which have shrunk to 01:29 and some
    // seconds by the time the page is read.
    const int64_t now = hunt->HuntStartDateWorld.Time().AddDays(2.5).ToUnixMilliseconds();
    jackpot->StartTimestamp = now;
    jackpot->EndTimestamp = now + 5'400'000;
    // Day 3 is what gives the Wednesday in the title expected below.
    jackpot->EventDay = 3;
    game::DailyEventManager::Instance()->OnBulletin(jackpot, false);
    world.Step(2);
    // The new event is marked on the menu's button the next time the menu shows, until the button is pressed.
    game::BadgeManager::Instance()->RefreshBadgesForScreen(ui->GetPanel("MainMenu"));
    world.Step();
    const game::BadgeComponent* badge = Find("DailyEvent")->FindComponent<game::BadgeComponent>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->HasBadge());
    EXPECT_TRUE(badge->IsActive());
    Tap("DailyEvent");
    world.StepSeconds(2);
    ASSERT_TRUE(Shows("DailyEvent"));
    EXPECT_EQ(TextOf("Window/Title"), "Jackpot Day Wednesday");
    // Finding the text at position 0 makes this a check of the beginning only. The seconds are
    // left out because they depend on how much time the steps above took.
    EXPECT_EQ(TextOf("Time").rfind("Ends in 01:29:", 0), 0u) << TextOf("Time");
    EXPECT_TRUE(Find("Jackpot")->IsActiveInHierarchy());
    EXPECT_TRUE(Shows("InnerGoalsMenu")) << "the event is a page of the goals menu";
    Shoot("daily-event");
    Tap("GoalsBack");
    EXPECT_FALSE(Shows("DailyEvent"));
    EXPECT_TRUE(Shows("MainMenu"));
    std::string seen;
    EXPECT_TRUE(user->GetSetting(game::DailyEventManager::kSeenKey, seen));
    // The bulletin's identifier is what gets saved as seen, so the bulletin needs one for this
    // check.
    EXPECT_EQ(seen, "jackpot");
    EXPECT_FALSE(badge->HasBadge()) << "pressed, the event's badge goes";
}

TEST_F(HuntAndEventScreensTest, AnItemTrialsShowMeOpensTheWardrobeOnTheItem) {
    const auto item = game::StoreManager::Instance()->FindItemName("Headgear", "Vrok_Varsity_Headgear");
    ASSERT_NE(item, nullptr);
    // The hat is one of Vrok's, so he has to be the character in use before the wardrobe can be
    // expected to stand on it.
    ASSERT_EQ(game::CharacterManager::Instance()->CharacterName(), "Vrok");
    auto trial = std::make_shared<game::TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventItemTrial>();
    trial->Identifier = "trial";
    const int64_t now = hunt->HuntStartDateWorld.Time().AddDays(2.5).ToUnixMilliseconds();
    trial->StartTimestamp = now;
    trial->EndTimestamp = now + 5'400'000;
    trial->EventDay = 3;
    // A trial settles on one of its hints, so a single hint fixes which item the page offers.
    trial->itemIdHints = std::vector<int32_t>{item->ItemId};
    game::DailyEventManager::Instance()->OnBulletin(trial, false);
    world.Step(2);
    Tap("DailyEvent");
    world.StepSeconds(2);
    ASSERT_TRUE(Shows("DailyEvent"));
    Tap("ShowMe");
    world.StepSeconds(1);
    EXPECT_FALSE(Shows("InnerGoalsMenu"));
    game::Character& wardrobe = *game::Character::Instance();
    ASSERT_TRUE(wardrobe.IsScreenActive());
    const auto& shown = wardrobe.CurrentItem(game::Character::eCustomisationPanels::Headgear);
    ASSERT_NE(shown, nullptr);
    // The name is optional, and a missing one becomes an empty text that fails the comparison.
    EXPECT_EQ(shown->Name.value_or(""), "Vrok_Varsity_Headgear") << "the hat wheel stands on the item";
    EXPECT_TRUE(Shows("Accessory InfoWindow")) << "the hat window is open";
    Shoot("daily-event-show-item");
}

TEST_F(HuntAndEventScreensTest, ACharacterBonusWaitsForTheRunToEndAndRaisesTheNextRunsMultiplierByFive) {
    using namespace test::catalogue;
    game::StoreDataCacheManager::InitialisedShippedVersionOfCache();
    auto catalogue = game::StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse();
    // The list is copied before a front is added, so the cached response keeps its own list
    // unchanged. The new item has the id 490 bought in BeforeScene, so the user already owns it.
    std::vector<FrontPtr> fronts = *catalogue->StoreFronts;
    fronts.push_back(Front("Character", {Item(490, "Character00", Gems(10), {Tag("Vrok")})}));
    game::StoreManager::Instance()->InitStore(fronts);
    controller->GameIntro();
    controller->StartEndless();
    world.Step();
    // The run must really be under way before the bulletin arrives, or the event would have no
    // reason to wait.
    ASSERT_EQ(controller->state(), GameController::State::Endless);

    auto bonus = std::make_shared<game::TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventCharacterBonus>();
    bonus->Identifier = "vrok-day";
    const int64_t now = hunt->HuntStartDateWorld.Time().AddDays(2.5).ToUnixMilliseconds();
    bonus->StartTimestamp = now;
    bonus->EndTimestamp = now + 5'400'000;
    bonus->character = 0;
    game::DailyEventManager& events = *game::DailyEventManager::Instance();
    events.OnBulletin(bonus, false);
    world.Step(3);
    EXPECT_FALSE(events.currentEvent) << "nothing changes during a run";
    ASSERT_TRUE(events.pendingEvent);

    // Going back to the menu is what lets the waiting event become the current one, within the two
    // steps that follow.
    controller->MainMenu();
    world.Step(2);
    ASSERT_TRUE(events.currentEvent);
    EXPECT_EQ(events.currentEvent->type, game::eDailyEventType::CharacterBonus);
    game::VrokController& player = *game::VrokController::Instance();
    // The reset comes before the intro, so the boost read afterwards is the one the intro sets and
    // not something left from the run before.
    player.ResetSessionScoreMultipler();
    controller->GameIntro();
    EXPECT_EQ(player.m_sessionScoreBoost, game::DailyEvent::kCharacterBonusMultiplier);
}

}  // namespace
