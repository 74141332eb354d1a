/*
 * Drives the social screens inside a simulated game: the signed-out pages, gifts opened from the
 * list or in a row, last week's top-run results and the gift request popup. Each test enters the
 * main menu first, then taps objects by name or path and steps the world so that the screens can
 * react before they are examined. Data reaches the screens through shared singletons: the tests
 * fill `BulletinManager::giftList` themselves instead of waiting for a backend. Rewards are
 * checked in the save, where coins and the last shown week are read back.
 */
#include <gtest/gtest.h>

#include "backend/account/AccountMessages.h"
#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "core/save/SaveStore.h"
#include "engine/platform/DesktopSocialSignIn.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "meta/gifts/GiftBoxRewardPage.h"
#include "meta/gifts/GiftRequestPopup.h"
#include "meta/social/SocialMenu.h"
#include "meta/social/SocialPageBase.h"
#include "meta/social/TopRunResults.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/player/VrokController.h"
#include "store/prompts/FacebookLoginManager.h"
#include "support/GameScreens.h"
#include "support/OffscreenContext.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/MessageManager.h"

namespace {

/// A platform's social sign-in that exists, with the player signed out.
class AvailableSignIn : public engine::DesktopSocialSignIn {
public:
    // Only the availability answer changes; the rest is inherited, so the page can tell "no
    // sign-in here" from "not signed in yet".
    bool IsAvailable() const override { return true; }
};

class SocialMenuScreensTest : public test::GameScreens {
protected:
    /// Taps the object at `first/rest`.
    void TapPath(std::string_view path) { Tap(test::FindPath(root->GetSceneObject(), path), path); }

    /// The colour at a point of the screen (fractions from the bottom left), drawn through a real context; false
    /// where none can be had.
    bool PixelAt(glm::vec3 viewport, glm::vec3& colour) {
        // Declared before anything is attached, so it outlives the renderer's use of it on every
        // way out of this function.
        test::OffscreenContext context(1280, 720);
        if (!context.Ok()) return false;
        engine::RenderSystem& renderer = *world->GetSystem<engine::RenderSystem>();
        if (!renderer.AttachGraphics(1280, 720)) return false;
        // Steps are needed for a frame to be drawn before the capture. They also move the game on,
        // so two readings can be compared only where the scene holds still.
        world.Step(2);
        const std::shared_ptr<engine::Texture> picture = renderer.CaptureScreen();
        // The renderer lets go of the context before `context` is destroyed on return. The picture
        // is held by its own pointer and is read afterwards.
        renderer.DetachGraphics();
        // Fractions become pixels by truncation: (0.5, 0.5) reads pixel (640, 360). A fraction of
        // 1 would land one past the last column or row, so callers pass points inside the screen.
        // Dividing by 255 brings each channel to the range 0 to 1.
        colour = glm::vec3(picture->GetPixel(static_cast<int>(viewport.x * 1280), static_cast<int>(viewport.y * 720))) /
                 255.0f;
        return true;
    }
};

TEST_F(SocialMenuScreensTest, TheTrophyOpensTheSocialMenuWithTheSignInLayoutWhenSignedOut) {
    EnterMenu();
    // Counted after the menu is up, so requests sent while entering it do not matter; only those
    // caused by opening the social menu would change the number.
    const size_t requests = world.Http().Requests().size();
    Tap("Leaderboards");
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("InnerSocialMenu"));
    engine::SceneObject* notConnected = Find("NotConnected");
    ASSERT_NE(notConnected, nullptr);
    EXPECT_TRUE(notConnected->IsActiveInHierarchy()) << "signed out, the friends page asks the player to sign in";
    EXPECT_EQ(world.Http().Requests().size(), requests) << "nothing is asked of the backend while signed out";
    // This platform has no social sign-in and no games service: the page says so and offers no dead buttons.
    EXPECT_EQ(TextOf("Friends Page/NotConnected/Message"),
              game::LocalisationManager::Text(game::SocialPageBase::kNoSignInText));
    EXPECT_FALSE(Find("GamesLeaderboards")->IsActiveInHierarchy());
    EXPECT_FALSE(Find("GamesAchievements")->IsActiveInHierarchy());
    Shoot("social-menu");
    // The gifts and top-run pages say it alike, with the network's picture over the same message, as the player
    // swipes through the tabs.
    const auto signedOut = [&](std::string_view page, std::string_view part) {
        // Builds paths such as "Gifts Page/NotConnected/Icon". The page has to be in the path
        // because the pages share the names of their parts.
        return test::FindPath(root->GetSceneObject(), std::string(page) + " Page/NotConnected/" + std::string(part));
    };
    // The friends page's message is the reference position, taken while that page is in front and
    // before the tabs move.
    const glm::vec3 message = signedOut("Friends", "Message")->GetTransform().GetPosition();
    for (std::string_view page : {"Gifts", "TopRuns"}) {
        TapPath("InnerSocialMenu/Tabs/Wheel/" + std::string(page));
        // Positions are compared exactly below, so the swipe must have come to rest before they
        // are read.
        world.StepSeconds(1.5);
        engine::SceneObject* icon = signedOut(page, "Icon");
        ASSERT_NE(icon, nullptr) << page;
        EXPECT_TRUE(icon->IsActiveInHierarchy()) << page;
        EXPECT_EQ(signedOut(page, "Message")->GetTransform().GetPosition(), message) << page;
    }
    Tap("Back");
    EXPECT_FALSE(Shows("InnerSocialMenu"));

    // Where a sign-in exists, a signed-out player is asked to sign in.
    world->GetPlatform().socialSignIn = std::make_unique<AvailableSignIn>();
    // The setup is run again by hand so that the page chooses its message with the new sign-in in
    // place. The menu is already closed by now, but its page can still be found and set up.
    Find("Friends Page")->FindComponent<game::SocialPageBase>()->_SetupMenu();
    EXPECT_EQ(TextOf("Friends Page/NotConnected/Message"),
              game::LocalisationManager::Text(game::SocialPageBase::kSignInText));
}

}  // namespace

namespace {

// Gifts differ only in their identifier, which lets a test tell which one left the list. Each has
// its own sender object, so removing one gift's sender leaves the others alone.
std::shared_ptr<game::TamNetClient::Rumblerun2::Gifting::GiftBulletin> CoinGift(const std::string& id) {
    auto gift = std::make_shared<game::TamNetClient::Rumblerun2::Gifting::GiftBulletin>();
    gift->Identifier = id;
    gift->GiftType = std::string("MysteryBox_Coin");
    gift->Quantity = 300;
    gift->Sender = std::make_shared<game::TamNetClient::UserAccount::Common::BasicSocialUserInformation>();
    gift->Sender->DisplayName = std::string("Ann");
    return gift;
}

TEST_F(SocialMenuScreensTest, AFriendsGiftOpensOnTheGiftBoxAndLeavesTheList) {
    EnterMenu();
    game::FacebookLoginManager* login = game::FacebookLoginManager::Singleton().Get();
    ASSERT_NE(login, nullptr);
    // Set before the menu opens, so that the gifts page lists its gifts instead of asking for a
    // sign-in.
    login->facebookConnectedAuthToken = "signed-in";
    game::BulletinManager* bulletins = game::BulletinManager::Instance().Get();
    ASSERT_NE(bulletins, nullptr);
    bulletins->giftList = {CoinGift("g1"), CoinGift("g2")};
    game::SocialMenu* menu = game::SocialMenu::Instance().Get();
    menu->ShowMenuWithTarget("Gifts");
    world.StepSeconds(3);
    ASSERT_NE(menu->ActiveScreen(), nullptr);
    // The active screen is the tab "Gifts", while the window it opens is the separate object
    // "Gifts Page", checked below.
    EXPECT_EQ(menu->ActiveScreen()->GetSceneObject().GetName(), "Gifts");
    // The list was assigned directly, which announces nothing, so the event that follows a real
    // load is raised here for the page to build its entries.
    bulletins->OnBulletinsLoaded.Raise();
    world.Step();
    ASSERT_TRUE(Find("Gifts Page")->IsActiveInHierarchy()) << "the wheel opened the gifts window";
    ASSERT_NE(Find("GiftEntry_1"), nullptr);
    EXPECT_EQ(TextOf("Text"), "Ann sent you a gift!");
    Shoot("social-gifts");

    int32_t coins = 0;
    // The balance is read before opening, so the check holds whatever amount the save starts with.
    game::SaveStore::Get("Currency_Coins", coins);
    Tap("Open Gift");
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Shows("GiftBoxInternal"));
    // The box stands where the camera that draws the menu sees it.
    const engine::SceneObject* stage = game::VrokController::Instance()->m_CutsceneMysteryBox.Get();
    ASSERT_NE(stage, nullptr) << "the scene gives the player the box stage";
    const engine::SceneObject* box = stage->FindChild("GiftBox");
    ASSERT_TRUE(box && box->IsActiveInHierarchy());
    const auto* paint = box->FindComponent<engine::MeshRenderer>();
    EXPECT_TRUE(paint && paint->GetSharedMaterial()) << "a mesh without a material draws nothing";
    const engine::Camera* view = game::CutsceneManager::Instance()->CutsceneCamera();
    ASSERT_NE(view, nullptr);
    // The result's x and y are fractions of the view and z is the depth in front of the camera,
    // hence the comparison with the near plane. The box must stand in the middle 60% of the view
    // both ways.
    const glm::vec3 seen = view->WorldToViewportPoint(box->GetTransform().GetPosition());
    EXPECT_GT(seen.z, view->GetNearClipPlane()) << "in front of the camera";
    EXPECT_TRUE(seen.x > 0.2f && seen.x < 0.8f && seen.y > 0.2f && seen.y < 0.8f) << seen.x << ", " << seen.y;
    // The picture through the scene's own cameras: the box stands over the gift list and under the page's buttons,
    // so hiding it changes what is seen where it stands.
    if (camera) camera->GetSceneObject().SetActive(false);
    Shoot("social-gift-box", test::kThreeShapes);
    glm::vec3 middle(0), extents(0);
    ASSERT_TRUE(paint->GetWorldBounds(middle, extents));
    // The centre of the mesh's bounds is sampled rather than the object's origin, which need not
    // lie on the visible shape.
    const glm::vec3 onScreen = view->WorldToViewportPoint(middle);
    glm::vec3 withBox(0), withoutBox(0);
    // Without a graphics context the comparison is skipped. Once the first reading works, the
    // second one has to work too.
    if (PixelAt(onScreen, withBox)) {
        // `box` points to a const object, so the child is looked up again to switch it off and on.
        stage->FindChild("GiftBox")->SetActive(false);
        ASSERT_TRUE(PixelAt(onScreen, withoutBox));
        stage->FindChild("GiftBox")->SetActive(true);
        // Distance between two RGB colours with channels from 0 to 1. A change of 0.3 is about 77
        // of 255 in a single channel, or about 45 in all three at once.
        EXPECT_GT(glm::distance(withBox, withoutBox), 0.3f) << "the box is seen, not covered by the list beneath";
    }
    if (camera) camera->GetSceneObject().SetActive(true);
    Tap("Open");
    world.StepSeconds(2);
    Shoot("social-gift-open");
    int32_t after = 0;
    game::SaveStore::Get("Currency_Coins", after);
    EXPECT_EQ(after, coins + 300);
    Tap("Continue");
    world.Step(3);
    EXPECT_FALSE(Shows("GiftBoxInternal"));
    // Only the opened gift, the first in the list, is gone; the second waits for its own turn.
    ASSERT_EQ(bulletins->giftList.size(), 1u);
    EXPECT_EQ(bulletins->giftList.front()->Identifier.value_or(""), "g2");
}

}  // namespace

namespace {

// One tap moves the page one state on, from the intro through Score and Counting to Complete, and
// a fourth tap closes it.
TEST_F(SocialMenuScreensTest, LastWeeksTopRunCountsUpAndShowsItsMedalOneTapAStep) {
    EnterMenu();
    game::TopRunResults& results = *game::TopRunResults::Instance();
    results.ShowMenu(4200, 7, "Gold");
    world.Step(2);
    ASSERT_TRUE(Shows("TopRunResultsInternal"));
    EXPECT_EQ(TextOf("Intro Group/Week"), "Week 7");
    int32_t week = 0;
    // The week is already in the save while the intro is showing, before any tap, so leaving the
    // page early does not bring the same results back.
    game::SaveStore::Get("TopRunWeek", week);
    EXPECT_EQ(week, 7) << "last week's results are offered once";
    Shoot("top-run-intro");

    TapPath("TopRunResultsInternal/Tap");
    EXPECT_EQ(results.CurrentState(), game::TopRunResults::State::Score);
    TapPath("TopRunResultsInternal/Tap");
    EXPECT_EQ(results.CurrentState(), game::TopRunResults::State::Counting);
    TapPath("TopRunResultsInternal/Tap");  // cuts the count short
    EXPECT_EQ(results.CurrentState(), game::TopRunResults::State::Complete);
    // The tap during the count jumps straight to the final score, written with a thousands
    // separator: 4200 becomes "4,200".
    EXPECT_EQ(TextOf("Counter/Value"), "4,200");
    EXPECT_EQ(TextOf("Medal Group/Medal"), "You won Gold last week!");
    world.StepSeconds(1);  // the character's slide ends and the medal joins it
    EXPECT_NE(results.MedalInstance(), nullptr);
    if (camera) camera->GetSceneObject().SetActive(false);  // through the scene's own cameras
    Shoot("top-run-complete");
    if (camera) camera->GetSceneObject().SetActive(true);

    TapPath("TopRunResultsInternal/Tap");
    EXPECT_FALSE(Shows("TopRunResultsInternal"));
    // Closing the page must also let go of the medal made for it.
    EXPECT_EQ(results.MedalInstance(), nullptr);
}

TEST_F(SocialMenuScreensTest, SeveralGiftsOpenOneAfterAnotherAndLeaveTheList) {
    EnterMenu();
    game::BulletinManager& bulletins = *game::BulletinManager::Instance();
    bulletins.giftList = {CoinGift("g1"), CoinGift("g2")};
    // Leaves the second gift without a sender, to exercise the fallback name further down.
    bulletins.giftList[1]->Sender.reset();
    const int32_t coins = Stored("Currency_Coins");
    game::GiftBoxRewardPage::OpenMenu(bulletins.giftList, true);
    world.Step(4);
    ASSERT_TRUE(Shows("GiftBoxReward"));
    EXPECT_EQ(TextOf("ManagedLabel GiftBoxRewardReward"), "A gift from a friend!");
    EXPECT_EQ(TextOf("GiftBoxReward/Count"), "1 of 2");
    EXPECT_EQ(TextOf("Sender/Name"), "Ann");
    Shoot("gift-rewards-first");

    Tap("ManagedSprite GiftBoxRewardCollect Reward");
    // The coins are in the save right after the tap, with no step between. The count that follows
    // is display only, so cutting it off would not lose the reward.
    EXPECT_EQ(Stored("Currency_Coins"), coins + 300);
    EXPECT_FALSE(Showing("ManagedSprite GiftBoxReward TapContinue")) << "the prize is still counting";
    world.StepSeconds(1.5f);
    EXPECT_EQ(TextOf("ManagedLabel GiftBoxRewardReward"), "+300 Coins") << "the prize has counted up";
    Shoot("gift-rewards-opened");
    Tap("ManagedSprite GiftBoxReward TapContinue");
    world.Step();
    EXPECT_EQ(TextOf("GiftBoxReward/Count"), "2 of 2");
    EXPECT_EQ(TextOf("Sender/Name"), "An old friend") << "a gift without a sender";

    Tap("ManagedSprite GiftBoxRewardCollect Reward");
    world.StepSeconds(1.5f);
    // Both gifts have been paid by now: 300 + 300 = 600 above the starting balance.
    EXPECT_EQ(Stored("Currency_Coins"), coins + 600);
    Tap("ManagedSprite GiftBoxReward TapContinue");
    world.Step(2);
    EXPECT_FALSE(Shows("GiftBoxReward"));
    EXPECT_TRUE(bulletins.giftList.empty()) << "opened gifts leave the list";
    EXPECT_TRUE(Shows("MainMenu"));
}

TEST_F(SocialMenuScreensTest, AFriendsGiftRequestQueuesItsPopupOnTheMainMenu) {
    EnterMenu();
    auto asking = std::make_shared<game::TamNetClient::UserAccount::Common::BasicSocialUserInformation>();
    asking->DisplayName = std::string("Bea");
    // The queue speaks on the main menu once the player has made a run since the game started.
    game::MessageManager& messages = *game::MessageManager::Instance();
    messages.OnNewRunStarted();
    // The run is reported and the trigger reset before the message is created, so the queue is
    // ready to show it on the steps that follow.
    messages.ResetTriggerEvent();
    game::GiftRequestPopup::CreateMessage(asking);
    world.Step(3);
    ASSERT_TRUE(Shows("GiftRequest"));
    EXPECT_EQ(TextOf("GiftRequest/Window/Content/Subtitle"), "Bea would love a gift from you!");
    // `asking` carries a display name and no picture, so the popup must hide the face instead of
    // showing an empty one.
    EXPECT_FALSE(Showing("Face")) << "no picture until one arrives";
    Shoot("gift-request");
    TapPath("GiftRequest/Window/Content/Ok");
    EXPECT_FALSE(Shows("GiftRequest"));
}

}  // namespace
