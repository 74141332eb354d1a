#include <gtest/gtest.h>

#include "meta/social/SocialMenu.h"
#include "store/prompts/FacebookLoginManager.h"
#include "support/GameScreens.h"

namespace {

class SocialMenuScreensTest : public test::GameScreens {};

TEST_F(SocialMenuScreensTest, TheTrophyOpensTheSocialMenuWithTheSignInLayoutWhenSignedOut) {
    EnterMenu();
    const size_t requests = world.Http().Requests().size();
    Tap("Leaderboards");
    world.StepSeconds(1);
    ASSERT_TRUE(Shows("InnerSocialMenu"));
    engine::SceneObject* notConnected = Find("NotConnected");
    ASSERT_NE(notConnected, nullptr);
    EXPECT_TRUE(notConnected->IsActiveInHierarchy()) << "signed out, the friends page asks the player to sign in";
    EXPECT_EQ(world.Http().Requests().size(), requests) << "nothing is asked of the backend while signed out";
    Shoot("social-menu");
    Tap("Back");
    EXPECT_FALSE(Shows("InnerSocialMenu"));
}

}  // namespace
