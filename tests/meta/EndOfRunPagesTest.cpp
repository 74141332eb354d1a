// The daily word's and the mystery boxes' pages as authored, driven by taps. With RR_SHOT_DIR set it writes
// pictures of them there, to look at.
#include <gtest/gtest.h>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "meta/announcements/MeetCharacterPopup.h"
#include "meta/announcements/NewContent.h"
#include "meta/dailyword/DailyChallengeEndScreen.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "meta/mysterybox/MysteryBoxPrizePopup.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "support/UIScreens.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/score/ScoreEndFlow.h"

using namespace engine;
using game::DailyChallengeEndScreen;
using game::MysteryBoxManager;
using game::MysteryBoxRewardsPage;
using BonusReward = game::GameController::DailyBonusRewards;
using BoxType = MysteryBoxManager::EMysteryBoxType;

namespace {

// Sets up the managers that the end-of-run pages ask, then the pages themselves. `BeforeScreens`
// fills the manager pointers and `LoadUI` the two page pointers, so each test calls `LoadUI` first
// and skips when it fails. A test then prepares a word or a box, shows the page, and moves it on
// with steps and taps.
class EndOfRunPagesTest : public test::UIScreens {
protected:
    void BeforeScreens() override {
        world.Make<game::User>("Store");
        controller = &world.Make<game::GameController>("Game");
        // One entry for each day of the ladder. The tests use day 0, which pays 200 coins, and day
        // 4, which pays one super box; the days between keep their defaults.
        controller->dailyRewards.resize(5);
        controller->dailyRewards[0].quantity = 200;
        controller->dailyRewards[4] = {};
        controller->dailyRewards[4].rewardType = BonusReward::ERewardType::kRewardSuperMysteryBox;
        controller->dailyRewards[4].quantity = 1;
        letters = &world.Make<game::LetterPickupManager>("Letters");
        boxes = &world.Make<MysteryBoxManager>("Boxes");
    }

    /// The authored run screens with the managers the pages ask, the texts loaded; false without baked content.
    bool LoadUI() {
        if (!LoadScreens()) return false;
        daily = DailyChallengeEndScreen::Instance().Get();
        box = MysteryBoxRewardsPage::Instance().Get();
        // The fade blocks taps until it has gone.
        for (int frame = 0; frame < 300 && Shows("ManagedSprite Fade"); ++frame) world.Step();
        // Also false when either page is absent, so a test skips before it uses a null pointer.
        return daily && box;
    }

    /// Today's word with `collected` letters, this run's letter among them, on ladder day `day` (0 to 4).
    void SetWord(const char* word, int collected, int day) {
        // Whether the word is complete follows from its length: "Chest" is open with 3 letters and
        // complete with 5.
        letters->m_currentWord = word;
        letters->m_letterProgress = collected;
        letters->m_CollectedThisRun = true;
        letters->DailyChallengeIndex = day;
        // Marks the reward as not yet paid, since a word pays once.
        game::SaveStore::Set(game::LetterPickupManager::REWARDED_KEY, false);
    }

    static int32_t Stored(std::string_view key) {
        int32_t value = 0;
        // The value starts at 0, so a key that `Get` doesn't fill reads as 0.
        game::SaveStore::Get(key, value);
        return value;
    }

    game::GameController* controller = nullptr;
    game::LetterPickupManager* letters = nullptr;
    MysteryBoxManager* boxes = nullptr;
    // Null until `LoadUI` has succeeded, as is `box`.
    DailyChallengeEndScreen* daily = nullptr;
    MysteryBoxRewardsPage* box = nullptr;
};

TEST_F(EndOfRunPagesTest, ALetterOfAnOpenWordReplaysAndATapLeaves) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    SetWord("Chest", 3, 1);
    ASSERT_TRUE(daily->NeedToShow());
    daily->ShowMenu();
    // Two frames are enough to open the page and too few to end the replay of the letters.
    world.Step(2);
    EXPECT_EQ(daily->CurrentState(), DailyChallengeEndScreen::State::Intro);
    world.StepSeconds(2.5f);
    EXPECT_EQ(daily->CurrentState(), DailyChallengeEndScreen::State::Complete);
    EXPECT_FALSE(Shows("Complete Popup")) << "an open word has no prize";
    Shoot("daily-word-open");
    // The same button has two uses: during the replay it skips to the end, and in the Complete
    // state it leaves the page.
    Tap("DailyEndInner/Skip");
    EXPECT_FALSE(daily->IsScreenActive());

    // The page is due only after a run that collected a letter, even while the word is still open.
    letters->m_CollectedThisRun = false;
    EXPECT_FALSE(daily->NeedToShow());
    letters->m_currentWord.clear();
    letters->m_letterProgress = 5;
    EXPECT_FALSE(daily->NeedToShow()) << "no word, nothing to show";
}

TEST_F(EndOfRunPagesTest, ACompleteWordPaysItsCoinsOnceAndATapDuringTheReplaySkipsIt) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    SetWord("Chest", 5, 0);
    // Starting from 100 tells adding the prize (300) from overwriting the balance (200).
    game::SaveStore::Set("Currency_Coins", 100);
    daily->ShowMenu();
    world.Step(2);
    Tap("DailyEndInner/Skip");  // ends the replay at once
    // The prize popup takes a moment to come up after the replay is cut short.
    world.StepSeconds(1.2f);
    EXPECT_EQ(daily->CurrentState(), DailyChallengeEndScreen::State::Collect);
    ASSERT_TRUE(Shows("Complete Popup"));
    EXPECT_TRUE(Shows("Complete Popup/Coins"));
    EXPECT_FALSE(Shows("Complete Popup/Box"));
    EXPECT_FALSE(Shows("Complete Popup/Buttons/Double")) << "no advert can double it here";
    EXPECT_EQ(Text("Complete Popup/Coins/Value"), "200");
    Shoot("daily-word-complete");
    EXPECT_FALSE(Shows("DailyEndInner/Tap")) << "no hint to tap on while a tap does nothing";
    // In the Collect state this tap must do nothing, or a player tapping on would lose the prize.
    Tap("DailyEndInner/Skip");
    EXPECT_TRUE(daily->IsScreenActive()) << "the prize waits to be collected";

    Tap("Complete Popup/Buttons/Collect");
    EXPECT_EQ(Stored("Currency_Coins"), 300);
    EXPECT_EQ(daily->CurrentState(), DailyChallengeEndScreen::State::Complete);
    EXPECT_TRUE(Shows("DailyEndInner/Tap"));
    // Asks for the payment again past the page, whose button has done its work; a second payment
    // would make 500.
    letters->ApplyDailyReward(false);
    EXPECT_EQ(Stored("Currency_Coins"), 300) << "a word pays once";
    Tap("DailyEndInner/Skip");
    EXPECT_FALSE(daily->IsScreenActive());
}

TEST_F(EndOfRunPagesTest, AWatchedVideoDoublesTheCoins) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    SetWord("Chest", 5, 0);
    daily->ShowMenu();
    // Long enough for the replay to end by itself, without the skipping tap.
    world.StepSeconds(4);
    ASSERT_EQ(daily->CurrentState(), DailyChallengeEndScreen::State::Collect);
    // A video that failed leaves the prize as it was, and a later success can still double it.
    daily->OnDoubleVideoResult(false);
    EXPECT_FALSE(daily->DidDouble());
    daily->OnDoubleVideoResult(true);
    world.StepSeconds(1.2f);
    EXPECT_EQ(Text("Complete Popup/Coins/Value"), "400");
    Tap("Complete Popup/Buttons/Collect");
    // No balance was stored beforehand, so the total is the doubled prize alone: 2 * 200.
    EXPECT_EQ(Stored("Currency_Coins"), 400);
}

TEST_F(EndOfRunPagesTest, ASuperBoxPrizeWaitsForTheBoxPageAlreadyInTheChain) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    // Day 4 is the last of the ladder, with the super box.
    SetWord("Chest", 5, 4);
    // The run's chain: the box page waits beneath the daily word's page.
    game::UIScreen::ClearStack(true);
    // Pushed from the bottom up: the score flow, then the box page, and the daily page on top once
    // it is shown. Neither of these two becomes active yet.
    game::UIScreen::PushWithoutShowing(game::ScoreEndFlow::Instance().Get());
    game::UIScreen::PushWithoutShowing(box);
    // A standard box is already requested, so the change to Super below can only come from
    // collecting the prize.
    MysteryBoxRewardsPage::requestedType() = BoxType::Standard;
    daily->ShowMenu();
    world.StepSeconds(4);
    ASSERT_EQ(daily->CurrentState(), DailyChallengeEndScreen::State::Collect);
    EXPECT_TRUE(Shows("Complete Popup/Box"));
    EXPECT_FALSE(Shows("Complete Popup/Coins"));

    Tap("Complete Popup/Buttons/Collect");
    EXPECT_FALSE(box->IsScreenActive()) << "the chain opens the box";
    EXPECT_EQ(MysteryBoxRewardsPage::requestedType(), BoxType::Super);
    // Leaving the daily page uncovers the box page beneath it, which becomes active now.
    Tap("DailyEndInner/Skip");
    EXPECT_FALSE(daily->IsScreenActive());
    EXPECT_TRUE(box->IsScreenActive());
    EXPECT_EQ(game::UIScreen::TopScreen(), box);
}

TEST_F(EndOfRunPagesTest, OpeningABoxGrantsItsPrizeCountsItUpAndCloses) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    // The prize table is cut down to one category with one prize, both of probability 1, and the
    // smallest quantity equals the largest. The draw is therefore certain to give 250 coins.
    auto coins = std::make_shared<game::MysteryBoxPrizeDistribution::MysteryBoxPrize>();
    coins->m_Id = "MysteryBox_Coin";
    coins->m_atlasSprite = "Icon_Graphic_Coin";
    coins->probability = 1;
    coins->quantityMin = coins->quantityMax = 250;
    coins->m_rewardModel = MysteryBoxManager::ModelFromID("MysteryBox_Coin");
    auto category = std::make_shared<game::MysteryBoxPrizeDistribution::Rarities>();
    category->probability = 1;
    category->prizes = {coins};
    boxes->mysteryBoxPrizes.m_rarities = {category};
    game::SaveStore::Set("Currency_Coins", 0);

    MysteryBoxRewardsPage::requestedType() = BoxType::Standard;
    box->ShowMenu();
    world.Step();
    EXPECT_TRUE(Shows("MysteryBoxInternal/Open"));
    EXPECT_FALSE(Shows("MysteryBoxInternal/Continue"));
    EXPECT_EQ(Text("MysteryBoxInternal/Reward"), "Tap Open to see what's inside!");
    Shoot("mystery-box-closed");

    // Looking at the list of prizes comes before opening, and closing it must leave the box page
    // ready to open.
    Tap("MysteryBoxInternal/Prizes");
    ASSERT_TRUE(Shows("MysteryBoxPrizes"));
    EXPECT_EQ(Text("Common/Prizes/Prize Row/Prize Cell/Amount"), "+250 Coins");
    Shoot("mystery-box-prizes");
    Tap("MysteryBoxPrizes/Close");
    EXPECT_FALSE(Shows("MysteryBoxPrizes"));

    Tap("MysteryBoxInternal/Open");
    // The coins are stored as soon as the box opens, before the label has counted up, so the
    // balance doesn't depend on the animation.
    EXPECT_EQ(Stored("Currency_Coins"), 250);
    EXPECT_FALSE(Shows("MysteryBoxInternal/Open"));
    world.StepSeconds(0.5f);
    // The label reads like "+120 Coins": `substr` drops the plus sign and `stoi` stops at the
    // space.
    const int halfway = std::stoi(Text("MysteryBoxInternal/Reward").substr(1));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 250) << "a large prize counts up";
    // 1.1 s after opening, the count has reached the full amount and the way on appears.
    world.StepSeconds(0.6f);
    EXPECT_EQ(Text("MysteryBoxInternal/Reward"), "+250 Coins");
    ASSERT_TRUE(Shows("MysteryBoxInternal/Continue"));
    Shoot("mystery-box-open");

    Tap("MysteryBoxInternal/Continue");
    EXPECT_FALSE(box->IsScreenActive()) << "no more boxes: the page closes";
    // Continuing only closes the page: the prize isn't granted a second time.
    EXPECT_EQ(Stored("Currency_Coins"), 250);
}

TEST_F(EndOfRunPagesTest, ABoxWithNoPrizeOnlyOffersTheWayOn) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    // Empties the table for the Mini box, so that opening it finds nothing to draw.
    boxes->mysteryBoxLite.m_rarities.clear();
    MysteryBoxRewardsPage::requestedType() = BoxType::Mini;
    box->ShowMenu();
    world.Step();
    Tap("MysteryBoxInternal/Open");
    // The way on must appear even without a prize, or the player would be stuck on the page.
    EXPECT_TRUE(Shows("MysteryBoxInternal/Continue"));
    Tap("MysteryBoxInternal/Continue");
    EXPECT_FALSE(box->IsScreenActive());
}

TEST_F(EndOfRunPagesTest, TheMainMenusAnnouncementsFillTheirTexts) {
    if (!LoadUI()) GTEST_SKIP() << "no baked content";
    game::NewContent* news = game::NewContent::Instance().Get();
    game::MeetCharacterPopup* meet = game::MeetCharacterPopup::Instance().Get();
    ASSERT_NE(news, nullptr);
    ASSERT_NE(meet, nullptr);
    // Since the queue doesn't bring it up, the test opens it with `ShowMenu`.
    EXPECT_FALSE(news->ReadyToDisplayMessage()) << "the queue never shows it by itself";
    news->ShowMenu();
    world.Step();
    // The exact text is expected, so announcing another board means changing this line too.
    EXPECT_EQ(Text("NewContent/Window/Content/Board"), "New board: Flame Board");
    Shoot("new-content");
    Tap("NewContent/Window/Content/Ok");
    EXPECT_FALSE(Shows("NewContent"));

    meet->ShowMenu();
    world.Step();
    EXPECT_EQ(Text("MeetCharacter/Window/Content/Title"), "Meet Ferraz!");
    Shoot("meet-character");
    // This popup is left by its close button, the one before by its Ok button; both must hide the
    // whole page.
    Tap("MeetCharacter/Close");
    EXPECT_FALSE(Shows("MeetCharacter"));
}

}  // namespace
