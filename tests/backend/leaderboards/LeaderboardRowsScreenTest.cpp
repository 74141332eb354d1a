/*
 * Drives the friends page through the running game's menu and checks what its rows show. The test
 * enters the menu, marks the player as signed in, opens the friends window and then hands the page
 * ready-made leaderboard entries and run counters, so no leaderboard reply is needed. Pictures
 * still go through the fake HTTP layer and must be queued first. Helpers build the entries, the
 * picture data and the label lookups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/leaderboards/LeaderboardMessages.h"
#include "core/save/SaveStore.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/social/FriendsPage.h"
#include "meta/social/SocialMenu.h"
#include "store/prompts/FacebookLoginManager.h"
#include "support/GameScreens.h"

namespace {

using namespace game::TamNetClient;
using Entry = Leaderboards::Standard::LeaderboardEntry;
using Counter = Rumblerun2::LeaderboardOverride::FriendRunCounter;

// The picture address is built from the id and has to match the one queued in the test, or the
// download finds no answer.
std::shared_ptr<UserAccount::Common::BasicSocialUserInformation> Player(const std::string& id,
                                                                        const std::string& name) {
    auto user = std::make_shared<UserAccount::Common::BasicSocialUserInformation>();
    user->Identifier = id;
    user->DisplayName = name;
    user->ImageUrl = "http://pictures/" + id + ".png";
    return user;
}

std::shared_ptr<Entry> Row(const std::string& id, const std::string& name, int32_t score, bool isMe = false) {
    auto entry = std::make_shared<Entry>();
    entry->User = Player(id, name);
    entry->Score = score;
    entry->IsMe = isMe;
    return entry;
}

std::shared_ptr<Counter> Runs(const std::string& id, int32_t count) {
    auto counter = std::make_shared<Counter>();
    counter->User = Player(id, id);
    counter->Count = count;
    return counter;
}

// Gives a plain 32 by 32 image as PNG data, so the page has to decode it as it would a real
// download.
std::string Face(glm::u8vec4 colour) {
    engine::Texture face(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) face.SetPixel(x, y, colour);
    }
    return face.EncodeToPng();
}

// A missing object and a missing label both give "(no label)", so a comparison fails with readable
// text instead of a null access.
std::string RowText(const engine::SceneObject& row, std::string_view part) {
    const engine::SceneObject* object = row.Find(part);
    const engine::Label* label = object ? object->FindComponent<engine::Label>() : nullptr;
    return label ? label->GetText() : std::string("(no label)");
}

class LeaderboardRowsScreenTest : public test::GameScreens {};

// The friends page with a signed-in player: one row per friend laid out from the row template, each showing its
// position, picture, name and score, with either the runs bar or the collect button, and a poke that a tap sends.
TEST_F(LeaderboardRowsScreenTest, TheFriendsPageShowsARowPerFriendAndAPokeIsTapped) {
    EnterMenu();
    game::FacebookLoginManager* login = game::FacebookLoginManager::Singleton().Get();
    ASSERT_NE(login, nullptr);
    // Set before the menu opens, so that the page already meets a signed-in player when it
    // appears.
    login->facebookConnectedAuthToken = "signed-in";
    game::SocialMenu::Instance()->ShowMenuWithTarget("Friends");
    world.StepSeconds(3);
    engine::SceneObject* pageObject = Find("Friends Page");
    ASSERT_NE(pageObject, nullptr);
    ASSERT_TRUE(pageObject->IsActiveInHierarchy()) << "the wheel opened the friends window";
    game::FriendsPage* page = pageObject->FindComponent<game::FriendsPage>();
    ASSERT_NE(page, nullptr);

    world.Http().QueueOk("http://pictures/ann.png", Face({240, 150, 60, 255}));
    world.Http().QueueOk("http://pictures/bob.png", Face({90, 160, 230, 255}));
    // Counters belong to rows by the user's identifier, not by position: Bob is third among the
    // rows but second among the counters, and the player's own row has none.
    page->_GenerateFriendsLeaderboardContent(
        {Row("ann", "Ann", 15200), Row("me", "", 9800, true), Row("bob", "Bob", 4100)},
        {Runs("ann", 50), Runs("bob", 12)});
    world.StepSeconds(1);

    engine::SceneObject* first = Find("LBEntry_0");
    ASSERT_NE(first, nullptr);
    // Row objects are numbered from 0 in the order given, while the position shown starts at 1.
    EXPECT_EQ(RowText(*first, "Position"), "1. ");
    EXPECT_EQ(RowText(*first, "Text"), "Ann");
    EXPECT_EQ(RowText(*first, "Value"), "15200");
    EXPECT_EQ(RowText(*Find("LBEntry_1"), "Text"), "Me") << "the player's own row without a name";
    ASSERT_NE(Find("Collect_ann"), nullptr);
    EXPECT_TRUE(Find("Collect_ann")->IsActiveInHierarchy()) << "fifty runs open the collect button";
    // Find also returns inactive objects, so existence and visibility are checked separately.
    ASSERT_NE(Find("Collect_bob"), nullptr);
    EXPECT_FALSE(Find("Collect_bob")->IsActiveInHierarchy()) << "twelve runs show the bar instead";
    engine::SceneObject* face = first->Find("Avatar")->Find("Picture");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->FindComponent<engine::TextureWidget>()->GetImage()) << "the downloaded picture shows";
    Shoot("social-friends-rows");

    engine::SceneObject* bob = Find("LBEntry_2");
    ASSERT_NE(bob, nullptr);
    engine::SceneObject* poke = bob->Find("Poke");
    ASSERT_NE(poke, nullptr);
    ASSERT_TRUE(poke->IsActiveInHierarchy()) << "a friend never poked can be poked";
    // Rows share one template, so each can have a child called "Poke". Tap goes by name, and the
    // new name makes sure that Bob's button is the one hit.
    poke->SetName("Poke bob");
    Tap("Poke bob");
    EXPECT_FALSE(poke->IsActiveInHierarchy()) << "a poke hides the button";
    // The key carries the friend's id, so each friend has a separate stamp. Starting from -1 and
    // asking for more than 0 rules out both an entry that was never written and a zero one.
    int64_t stamp = -1;
    game::SaveStore::Get("LastPoke-bob", stamp);
    EXPECT_GT(stamp, 0);
}

}  // namespace
