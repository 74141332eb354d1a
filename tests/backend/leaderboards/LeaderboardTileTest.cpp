#include <gtest/gtest.h>

#include "backend/clock/TamNetTime.h"
#include "backend/leaderboards/RunCountLeaderboardTile.h"
#include "core/save/User.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace game;
using namespace game::TamNetClient;

namespace {

constexpr const char* kPicture = "http://pictures/ann.png";
constexpr int64_t kHourMilliseconds = 3'600'000;

std::shared_ptr<Leaderboards::Standard::LeaderboardEntry> EntryOf(const char* name) {
    auto entry = std::make_shared<Leaderboards::Standard::LeaderboardEntry>();
    entry->User = std::make_shared<UserAccount::Common::BasicSocialUserInformation>();
    entry->User->DisplayName = name;
    entry->User->ImageUrl = kPicture;
    entry->Score = 42;
    return entry;
}

std::string Png() {
    engine::Texture image(2, 3);
    image.SetPixel(0, 0, {255, 0, 0, 10});
    return image.EncodeToPng();
}

// The list page that runs the rows' downloads.
class ListPage : public engine::Component {
    DESCRIBED(ListPage);
};
DESCRIBE(ListPage, engine::Component) {}

struct TileFixture {
    test::TestWorld world;
    LeaderboardTile& tile = world.Make<LeaderboardTile>("Row");
    ListPage& page = world.Make<ListPage>("Page");
};

void InitRow(LeaderboardTile& tile, const std::shared_ptr<Leaderboards::Standard::LeaderboardEntry>& entry,
             engine::Component* runner) {
    tile.Init(entry, "1", {}, {}, {}, {}, runner);
}

}  // namespace

TEST(LeaderboardTileTest, ARowShowsItsNameAndMedal) {
    Leaderboards::Standard::LeaderboardEntry mine;
    mine.IsMe = true;
    EXPECT_EQ(LeaderboardTile::DisplayNameFor(mine), "Me");
    mine.IsMe = false;
    EXPECT_EQ(LeaderboardTile::DisplayNameFor(mine), "");
    EXPECT_EQ(LeaderboardTile::DisplayNameFor(*EntryOf("Ann")), "Ann");

    const std::optional<engine::Color> gold = LeaderboardTile::MedalColour("Gold");
    ASSERT_TRUE(gold);
    EXPECT_FLOAT_EQ(gold->g, 0.843f);
    EXPECT_FALSE(LeaderboardTile::MedalColour("Tin")) << "another medal keeps the authored colour";
    EXPECT_FALSE(LeaderboardTile::MedalColour(std::nullopt));
}

TEST(LeaderboardTileTest, ADownloadedPictureIsKeptByTheTileAsAnOpaqueCopy) {
    TileFixture f;
    f.world.Http().QueueOk(kPicture, Png());
    InitRow(f.tile, EntryOf("Ann"), nullptr);
    f.world.Step(3);
    const std::shared_ptr<engine::Texture>& picture = f.tile.LoadedProfilePic();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetName(), "ProfilePic_Ann");
    EXPECT_EQ(picture->GetWidth(), 2);
    EXPECT_EQ(picture->GetHeight(), 3);
    EXPECT_FALSE(picture->HasMipMaps());
    EXPECT_EQ(picture->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));

    // A row that already carries a picture starts no download.
    auto withImage = EntryOf("Bo");
    withImage->Image = picture;
    InitRow(f.tile, withImage, &f.page);
    EXPECT_EQ(f.world.Http().Requests().size(), 1u);

    f.world.Http().QueueError("http://pictures/bad.png", "404");
    auto broken = EntryOf("Cy");
    broken->User->ImageUrl = "http://pictures/bad.png";
    InitRow(f.tile, broken, &f.page);
    f.world.Step(3);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Log,
                                       "[UI] Error downloading image at url:http://pictures/bad.png  error: 404"));
}

// Whoever runs the download, a tile gone before it ends releases the request and keeps nothing.
TEST(LeaderboardTileTest, ATileDestroyedDuringItsDownloadReleasesTheRequest) {
    for (const bool runByPage : {false, true}) {
        SCOPED_TRACE(runByPage ? "run by the page" : "run by the tile");
        TileFixture f;
        InitRow(f.tile, EntryOf("Ann"), runByPage ? &f.page : nullptr);
        f.world.Step();
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&f.tile.GetSceneObject()));
        f.world.Step(2);
        f.world.Http().QueueOk(kPicture, Png());
        f.world.Step(3);
        ASSERT_EQ(f.world.Http().Requests().size(), 1u);
        EXPECT_TRUE(f.world.Http().Requests()[0].cancelled);
        EXPECT_EQ(f.world->ExceptionCount(), 0);
        EXPECT_TRUE(
            f.world.Log().Contains(engine::LogLevel::Warning, "[UI]Destroying textures from leaderboard tile."));
    }
}

TEST(LeaderboardTileTest, AFriendCanBePokedADayAfterTheLastPokeAndCollectedFromAtFiftyRuns) {
    test::TestWorld world;
    world.Make<User>("User");
    EXPECT_TRUE(RunCountLeaderboardTile::CanPoke("f1", true)) << "never poked";
    EXPECT_FALSE(RunCountLeaderboardTile::CanPoke("f1", false)) << "no poke handler";
    const int64_t now = TamNetTime::UtcNow().ToUnixMilliseconds();
    User::Instance()->SetSetting(RunCountLeaderboardTile::LastPokeKey("f1"), now - kHourMilliseconds);
    User::Instance()->SetSetting(RunCountLeaderboardTile::LastPokeKey("f2"), now - 25 * kHourMilliseconds);
    EXPECT_FALSE(RunCountLeaderboardTile::CanPoke("f1", true));
    EXPECT_TRUE(RunCountLeaderboardTile::CanPoke("f2", true));

    EXPECT_TRUE(RunCountLeaderboardTile::CanCollect(50));
    EXPECT_FALSE(RunCountLeaderboardTile::CanCollect(49));
    EXPECT_FLOAT_EQ(RunCountLeaderboardTile::RunProgress(49), 0.98f);
    EXPECT_EQ(RunCountLeaderboardTile::CollectButtonName("f1"), "Collect_f1");
}
