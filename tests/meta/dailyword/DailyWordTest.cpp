/*
 * Covers the daily word from its choice to its display. The generator picks a word from the date
 * on the world's wall clock, the display lays the word out letter by letter and reveals the
 * collected ones, and the calendar page shows the prize of each day with ticks for finished days.
 * The display tests need the authored letter template and skip themselves when it cannot be
 * loaded. The page tests build their tiles by hand and take progress from the letter manager and
 * prizes from the game controller.
 */
#include <gtest/gtest.h>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Table.h"
#include "engine/widgets/UIRoot.h"
#include "meta/dailyword/DailyChallengePage.h"
#include "meta/dailyword/DailyChallengeTile.h"
#include "meta/dailyword/DailyWordDisplay.h"
#include "meta/dailyword/DailyWordGenerator.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using game::DailyWordDisplay;
using game::DailyWordGenerator;

// The list repeats after 37 days: 1 January is day 1 and 7 February is day 38, and both give
// Brund. 31 December 2028 is day 366 of a leap year, and 366 - 9 * 37 = 33, so it shares its word
// with 2 February. On a clock five hours ahead, 23:00 that day would already be 1 January and give
// Brund.
TEST(DailyWordGeneratorTest, TheWordGoesRoundTheListByTheUtcDayOfTheYear) {
    test::TestWorld world;
    auto clock = std::make_unique<engine::FixedWallClock>(0, world.Clock(), 5 * 3600 * engine::kTicksPerSecond);
    // Taken before the pointer is moved into the world, which owns the clock from then on. Moving
    // the pointer leaves the object where it is, so the reference stays good for setting each
    // date.
    engine::FixedWallClock& wall = *clock;
    world->SetWallClock(std::move(clock));
    struct Case {
        int year, month, day, hour;
        const char* word;
    };
    for (const Case& c : {Case{2027, 1, 1, 12, "Brund"}, Case{2027, 2, 5, 12, "Candy"}, Case{2027, 2, 6, 12, "Vrok"},
                          Case{2027, 2, 7, 0, "Brund"}, Case{2028, 12, 31, 23, "Rug"}}) {
        wall.Set(engine::DateTime(c.year, c.month, c.day, c.hour, 0, 0, 0, engine::DateTimeKind::Utc).Ticks());
        EXPECT_EQ(DailyWordGenerator::GetDailyWord(), c.word) << c.year << "-" << c.month << "-" << c.day;
    }
}

/// A word display as the screens lay it out, with the authored letter template: false without baked content.
class DailyWordDisplayTest : public ::testing::Test {
protected:
    // The sprite on the holder sets the region the word has to fit, regionWidth by 100, and the
    // letters go into a table below it. The display works from a copy of the template. Returns
    // false when the template does not load, and the caller must then skip, since display and
    // table are still null.
    bool Build(int regionWidth) {
        Ref<SceneObject> letter = world->GetResources().LoadTemplate("Templates/DailyWord/Letter.json");
        if (!letter) return false;
        Ref<SceneObject> root = SceneObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        Ref<SceneObject> holder = SceneObject::Create("Word", root);
        holder->AddComponent<engine::Sprite>()->SetDimensions(regionWidth, 100);
        display = holder->AddComponent<DailyWordDisplay>().Get();
        Ref<SceneObject> rows = SceneObject::Create("Letters", holder);
        table = rows->AddComponent<engine::Table>().Get();
        table->SetPadding({10, 0});
        display->m_Table = Ref<engine::Table>(table);
        display->m_LetterTemplate = letter->Clone(holder);
        return true;
    }

    // Looks the labels up afresh in table order. Call it again after setting a word, as labels
    // kept from the previous word may no longer belong to the row.
    std::vector<engine::Label*> Collected() const {
        std::vector<engine::Label*> labels;
        for (SceneObject* letter : table->GetSceneObject().GetChildren()) {
            labels.push_back(letter->FindChild("Collected")->GetComponent<engine::Label>().Get());
        }
        return labels;
    }
    static bool Lit(const engine::Label* label) { return label->GetSceneObject().IsActiveSelf(); }

    test::TestWorld world;
    DailyWordDisplay* display = nullptr;
    engine::Table* table = nullptr;
};

TEST_F(DailyWordDisplayTest, CollectedLettersAreRevealedOneAfterAnotherThenTheCallbackRuns) {
    if (!Build(1000)) GTEST_SKIP() << "no baked content";
    int called = 0;
    display->SetWord("Spring", 2, 0.0f, [&] { ++called; });
    world.Step();
    ASSERT_EQ(table->GetSceneObject().GetChildCount(), 6u);
    EXPECT_EQ(table->GetSceneObject().GetChild(0).GetName(), "S");
    // The last letter of Spring is a small g, and its label shows a capital.
    EXPECT_EQ(table->GetSceneObject().GetChild(5).FindChild("Uncollected")->GetComponent<engine::Label>()->GetText(),
              "G");
    std::vector<engine::Label*> letters = Collected();
    for (engine::Label* label : letters) EXPECT_FALSE(Lit(label));

    // No letter is lit in the first frame after SetWord, not even a collected one.
    world.Step(3);  // the table settles, then the first letter lands
    EXPECT_TRUE(Lit(letters[0]));
    EXPECT_FALSE(Lit(letters[1]));
    world.StepSeconds(0.4f);  // one scale tween later
    EXPECT_TRUE(Lit(letters[1]));
    EXPECT_EQ(called, 0);
    // The callback waits until the second and last collected letter has finished its own tween.
    world.StepSeconds(0.5f);
    EXPECT_EQ(called, 1);
    for (size_t i = 2; i < letters.size(); ++i) EXPECT_FALSE(Lit(letters[i]));

    // Ending the reveal at once shows the letters at their final look and calls back.
    display->SetWord("Spring", 3, 5.0f, [&] { ++called; });
    // The reveal was given a delay of five seconds, so these three frames are well short of it and
    // ForceAnimationEnd has to cut it off.
    world.Step(3);
    display->ForceAnimationEnd();
    letters = Collected();
    EXPECT_TRUE(Lit(letters[2]));
    EXPECT_FLOAT_EQ(letters[2]->GetTransform().GetLocalScale().x, 1);
    EXPECT_EQ(called, 2);
    // Runs past the five-second delay. A reveal that was still pending would call back a second
    // time here.
    world.StepSeconds(6);
    EXPECT_EQ(called, 2);
}

TEST_F(DailyWordDisplayTest, AWordTooWideForItsRegionShrinksUntilItFits) {
    if (!Build(300)) GTEST_SKIP() << "no baked content";
    // The overload with a bool shows the collected letters at once: no frame is run before the
    // checks below.
    display->SetWord("Snapjaw", 7, false, 0);
    int width = 0;
    for (SceneObject* letter : table->GetSceneObject().GetChildren()) {
        const engine::Label& shown = *letter->FindChild("Uncollected")->GetComponent<engine::Label>();
        EXPECT_LT(shown.GetFontSize(), 72);
        width += shown.GetWidth();
    }
    // Seven letters have six gaps, each with a padding of 10 on both sides, which makes 120. The
    // letters themselves are left with at most 180 of the 300 units.
    EXPECT_LE(width + 2 * 10 * 6, 300);
    for (engine::Label* label : Collected()) EXPECT_TRUE(Lit(label));

    // An empty word leaves the row as it was.
    display->SetWord("", 0, false, 0);
    EXPECT_EQ(table->GetSceneObject().GetChildCount(), 7u);
}

/// The calendar page over a letter manager with five prizes: four of coins, then a mystery box.
class DailyChallengePageTest : public ::testing::Test {
protected:
    using Reward = game::GameController::DailyBonusRewards::ERewardType;

    // The page object stays inactive until its tiles exist, because switching it on fills them.
    // Prizes run 250, 500, 750 and 1000 coins, then one box; the first four keep the default
    // reward type, which the page shows as coins. CHEST has five letters, so a progress of 5
    // completes it, and index 2 makes the third block today's.
    DailyChallengePageTest() {
        world.Make<game::User>("Store");
        world.Make<game::LocalisationManager>("Texts");
        controller = &world.Make<game::GameController>("Game");
        controller->dailyRewards.resize(5);
        for (size_t i = 0; i < 4; ++i) controller->dailyRewards[i].quantity = static_cast<int32_t>(250 * (i + 1));
        SetPrize(4, Reward::kRewardSuperMysteryBox, 1);
        letters = &world.Make<game::LetterPickupManager>("Letters");
        Ref<SceneObject> object = SceneObject::Create("DailyChallenge");
        object->SetActive(false);
        page = object->AddComponent<game::DailyChallengePage>().Get();
        // Block names count from 1, while tiles and prizes count from 0: Day3 Block is tiles[2].
        for (int day = 1; day <= 5; ++day) {
            Ref<SceneObject> block = SceneObject::Create(fmt::format("Day{} Block", day), object);
            game::DailyChallengeTile& tile = *block->AddComponent<game::DailyChallengeTile>();
            tile.m_DayLabel = SceneObject::Create("Day", block)->AddComponent<engine::Label>();
            tile.m_DayLabelWhite = SceneObject::Create("Day White", block)->AddComponent<engine::Label>();
            tile.m_Tick = SceneObject::Create("Tick", block);
            tile.m_QuantityLabel = SceneObject::Create("Quantity", block)->AddComponent<engine::Label>();
            tile.m_CoinIcon = SceneObject::Create("Coin Icon", block);
            tile.m_MysteryBoxIcon = SceneObject::Create("Box Icon", block);
            tile.m_MysteryBoxIcon->SetActive(false);
            tiles.push_back(&tile);
        }
        letters->m_currentWord = "CHEST";
        letters->DailyChallengeIndex = 2;
    }

    // Changes only the prize table. A page already on show needs SetupDailyChallengeMenu before
    // its tiles follow.
    void SetPrize(size_t day, Reward kind, int32_t quantity) {
        controller->dailyRewards[day].rewardType = kind;
        controller->dailyRewards[day].quantity = quantity;
    }
    bool Ticked(int day) const { return tiles[static_cast<size_t>(day)]->m_Tick->IsActiveSelf(); }
    // Reads whichever label the tile uses. The prefix tells today's highlighted label from the
    // white one of other days, so one comparison checks both text and look.
    std::string Day(int day) const {
        const game::DailyChallengeTile& tile = *tiles[static_cast<size_t>(day)];
        return tile.m_DayLabel->GetSceneObject().IsActiveSelf() ? "focus:" + tile.m_DayLabel->GetText()
                                                                : tile.m_DayLabelWhite->GetText();
    }

    test::TestWorld world;
    game::GameController* controller = nullptr;
    game::LetterPickupManager* letters = nullptr;
    game::DailyChallengePage* page = nullptr;
    std::vector<game::DailyChallengeTile*> tiles;
};

TEST_F(DailyChallengePageTest, TodaysBlockStandsOutAndTheDaysBeforeItAreTicked) {
    // Three of five letters leave today unfinished, so only the two earlier days are ticked.
    letters->m_letterProgress = 3;
    page->GetSceneObject().SetActive(true);
    EXPECT_TRUE(Ticked(0));
    EXPECT_TRUE(Ticked(1));
    EXPECT_FALSE(Ticked(2));
    EXPECT_FALSE(Ticked(3));
    // No text is loaded for these keys, so the localisation manager returns the key behind a fixed
    // prefix. The checks rely on that to see which key was asked for.
    EXPECT_EQ(Day(2), "focus:MISSING TEXT - Today");
    EXPECT_FLOAT_EQ(tiles[2]->GetTransform().GetLocalScale().x, game::DailyChallengeTile::kFocusScale);
    EXPECT_FLOAT_EQ(tiles[3]->GetTransform().GetLocalScale().x, 1);
    EXPECT_EQ(Day(3), "MISSING TEXT - Day_X");
    // Prizes group their digits as the balances do.
    EXPECT_EQ(tiles[0]->m_QuantityLabel->GetText(), "250");
    EXPECT_EQ(tiles[3]->m_QuantityLabel->GetText(), "1,000");

    letters->m_letterProgress = 5;  // the word is complete
    page->SetupDailyChallengeMenu();
    EXPECT_TRUE(Ticked(2));

    // The ladder has five days, so 9 is held to index 4. Day four then lies before today and gets
    // its tick.
    letters->DailyChallengeIndex = 9;  // past the ladder: the last day
    page->SetupDailyChallengeMenu();
    EXPECT_EQ(Day(4), "focus:MISSING TEXT - Today");
    EXPECT_TRUE(Ticked(3));
}

TEST_F(DailyChallengePageTest, EachDayShowsTheKindOfItsPrize) {
    page->GetSceneObject().SetActive(true);
    const game::DailyChallengeTile& coins = *tiles[3];
    EXPECT_TRUE(coins.m_CoinIcon->IsActiveSelf());
    EXPECT_FALSE(coins.m_MysteryBoxIcon->IsActiveSelf());
    EXPECT_EQ(coins.m_QuantityLabel->GetText(), "1,000");
    // One box reads as a count of boxes, never as one coin.
    const game::DailyChallengeTile& box = *tiles[4];
    EXPECT_FALSE(box.m_CoinIcon->IsActiveSelf());
    EXPECT_TRUE(box.m_MysteryBoxIcon->IsActiveSelf());
    EXPECT_EQ(box.m_QuantityLabel->GetText(), "x1");

    // The icons follow the prize table, not the place of the day.
    SetPrize(1, Reward::kRewardSuperMysteryBox, 2);
    SetPrize(4, Reward::kRewardCoins, 2000);
    page->SetupDailyChallengeMenu();
    EXPECT_TRUE(tiles[1]->m_MysteryBoxIcon->IsActiveSelf());
    EXPECT_EQ(tiles[1]->m_QuantityLabel->GetText(), "x2");
    EXPECT_TRUE(tiles[4]->m_CoinIcon->IsActiveSelf());
    EXPECT_FALSE(tiles[4]->m_MysteryBoxIcon->IsActiveSelf());
    EXPECT_EQ(tiles[4]->m_QuantityLabel->GetText(), "2,000");
}

}  // namespace
