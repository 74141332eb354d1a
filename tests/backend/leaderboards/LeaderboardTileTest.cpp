/*
 * Checks how a leaderboard row turns an entry into widget state: texts, colours, medal, picture,
 * and the collect, runs and poke parts of a friend's row. The fixture builds a tile in a simulated
 * world and hangs widgets on it as child objects; a test then calls Init, steps the world so that
 * a download can proceed, and reads the widgets back. Pictures come from replies queued by
 * address. The rules for names, medals, poking and collecting are also called directly as static
 * functions.
 */
#include <gtest/gtest.h>

#include "backend/clock/TamNetTime.h"
#include "backend/leaderboards/RunCountLeaderboardTile.h"
#include "core/save/User.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/badges/BadgeComponent.h"
#include "support/TestWorld.h"
#include "ui/counters/ClippedProgressBar.h"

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

// Width and height differ, so an image loaded with the two swapped would be noticed. The one pixel
// set has an alpha of 10, which the test of the opaque copy expects to become 255.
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

template <class W>
engine::Ref<W> Part(engine::Component& row, std::string_view name) {
    return engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&row.GetSceneObject()))
        ->AddComponent<W>();
}

// A row with every widget that a tile shows.
template <class Tile>
struct RowFixture {
    RowFixture() {
        tile.m_PlayerPos = Part<engine::Label>(tile, "Position");
        tile.m_ProfilePicture = Part<engine::TextureWidget>(tile, "Picture");
        tile.m_PlayerName = Part<engine::Label>(tile, "Name");
        tile.m_ResultLabel = Part<engine::Label>(tile, "Value");
        tile.m_Award = Part<engine::Sprite>(tile, "Medal");
        tile.m_BackgroundSprite = Part<engine::Sprite>(tile, "Background");
    }

    // Has to stay the first member: members are initialised in the order of their declaration, and
    // the tile and the page are both made from this world.
    test::TestWorld world;
    Tile& tile = world.Make<Tile>("Row");
    ListPage& page = world.Make<ListPage>("Page");
};
using TileFixture = RowFixture<LeaderboardTile>;

glm::vec4 Rgba(engine::Color colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

// For tests in which position and colours do not matter. With a null runner the tile runs the
// download itself, otherwise the given component does.
void InitRow(LeaderboardTile& tile, const std::shared_ptr<Leaderboards::Standard::LeaderboardEntry>& entry,
             engine::Component* runner) {
    tile.Init(entry, "1", {}, {}, {}, {}, runner);
}

}  // namespace

TEST(LeaderboardTileTest, ARowShowsItsNameAndMedal) {
    // No User is assigned, so this entry covers the fallbacks: the localised text for the player's
    // own row and an empty name for another's.
    Leaderboards::Standard::LeaderboardEntry mine;
    mine.IsMe = true;
    EXPECT_EQ(LeaderboardTile::DisplayNameFor(mine), "MISSING TEXT - Me") << "the localised text of Me";
    mine.IsMe = false;
    EXPECT_EQ(LeaderboardTile::DisplayNameFor(mine), "");
    EXPECT_EQ(LeaderboardTile::DisplayNameFor(*EntryOf("Ann")), "Ann");

    const std::optional<engine::Color> gold = LeaderboardTile::MedalColour("Gold");
    ASSERT_TRUE(gold);
    EXPECT_FLOAT_EQ(gold->g, 0.843f);
    EXPECT_FALSE(LeaderboardTile::MedalColour("Tin")) << "another medal keeps the authored colour";
    EXPECT_FALSE(LeaderboardTile::MedalColour(std::nullopt));
}

TEST(LeaderboardTileTest, ARowShowsItsEntryInTheColoursOfItsKind) {
    // Four different colours, so that text and background swapped, or the player's own colours
    // given to another row, cannot pass unnoticed.
    const engine::Color fg{0.1f, 0.2f, 0.3f}, bg{0.4f, 0.5f, 0.6f}, meFg{0.7f, 0.8f, 0.9f}, meBg{1, 0.5f, 0};
    struct Case {
        bool isMe;
        bool decorated;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        TileFixture f;
        std::shared_ptr<Leaderboards::Standard::LeaderboardEntry> entry = EntryOf("Ann");
        if (c.decorated) {
            // Init is handed the base type, so the tile can learn of the medal only from the
            // entry's dynamic type.
            auto medalled = std::make_shared<Rumblerun2::LeaderboardOverride::DecoratedLeaderboardEntry>();
            medalled->User = entry->User;
            medalled->Score = entry->Score;
            medalled->MedalType = "Bronze";
            entry = medalled;
        }
        entry->IsMe = c.isMe;
        // Starts in the opposite of the expected state, so Init has to switch the medal off for
        // the plain row and on for the medalled one; a tile that left it alone would fail both
        // cases.
        f.tile.m_Award->GetSceneObject().SetActive(!c.decorated);
        f.tile.Init(entry, "7", bg, fg, meBg, meFg, &f.page);
        EXPECT_EQ(f.tile.m_PlayerName->GetText(), "Ann");
        EXPECT_EQ(f.tile.m_ResultLabel->GetText(), "42");
        EXPECT_EQ(f.tile.m_PlayerPos->GetText(), "7");
        EXPECT_EQ(f.tile.m_PlayerName->GetColour(), Rgba(c.isMe ? meFg : fg));
        EXPECT_EQ(f.tile.m_PlayerPos->GetColour(), Rgba(c.isMe ? meFg : fg));
        EXPECT_EQ(f.tile.m_BackgroundSprite->GetColour(), Rgba(c.isMe ? meBg : bg));
        EXPECT_EQ(f.tile.m_Award->GetSceneObject().IsActiveSelf(), c.decorated) << "only a medalled row shows one";
        if (c.decorated) EXPECT_EQ(f.tile.m_Award->GetColour(), glm::vec4(0.804f, 0.498f, 0.196f, 1));
    }
}

TEST(LeaderboardTileTest, ADownloadedPictureIsShownAndKeptByTheTileAsAnOpaqueCopy) {
    TileFixture f;
    f.world.Http().QueueOk(kPicture, Png());
    InitRow(f.tile, EntryOf("Ann"), nullptr);
    f.world.Step(3);
    const std::shared_ptr<engine::Image>& picture = f.tile.LoadedProfilePic();
    ASSERT_TRUE(picture);
    EXPECT_EQ(f.tile.m_ProfilePicture->GetImage(), picture);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Height(), 3);
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) EXPECT_EQ(picture->At(x, y).w, 255) << x << "," << y;
    }

    // A row that already carries a picture shows it and starts no download.
    auto withImage = EntryOf("Bo");
    // EntryOf has also set an address, so it is the image already present that prevents a
    // download. The count of requests stays at 1, the one made for Ann.
    withImage->Image = std::make_shared<engine::Image>(4, 4);
    InitRow(f.tile, withImage, &f.page);
    EXPECT_EQ(f.world.Http().Requests().size(), 1u);
    EXPECT_EQ(f.tile.m_ProfilePicture->GetImage(), withImage->Image);

    f.world.Http().QueueError("http://pictures/bad.png", "404");
    auto broken = EntryOf("Cy");
    broken->User->ImageUrl = "http://pictures/bad.png";
    InitRow(f.tile, broken, &f.page);
    f.world.Step(3);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Log,
                                       "[UI] Error downloading image at url:http://pictures/bad.png  error: 404"));

    // Without a picture widget nothing is loaded.
    f.tile.m_ProfilePicture = nullptr;
    InitRow(f.tile, EntryOf("Di"), nullptr);
    f.world.Step(3);
    EXPECT_EQ(f.world.Http().Requests().size(), 2u);
}

// Whoever runs the download, a tile or picture widget gone before it ends releases the request and keeps nothing.
TEST(LeaderboardTileTest, ATileOrWidgetDestroyedDuringItsDownloadReleasesTheRequest) {
    struct Case {
        const char* name;
        bool runByPage;
        bool widgetOnly;
    };
    for (const Case c : {Case{"tile, run by the tile", false, false}, Case{"tile, run by the page", true, false},
                         Case{"widget, run by the page", true, true}}) {
        SCOPED_TRACE(c.name);
        TileFixture f;
        InitRow(f.tile, EntryOf("Ann"), c.runByPage ? &f.page : nullptr);
        // One frame gets the request under way. With no reply queued yet it stays open, so the
        // destruction below falls in the middle of the download.
        f.world.Step();
        engine::SceneObject& gone = c.widgetOnly ? f.tile.m_ProfilePicture->GetSceneObject() : f.tile.GetSceneObject();
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&gone));
        f.world.Step(2);
        // The reply is queued only after the destruction, so a request still listening would now
        // deliver its picture to an object that is gone.
        f.world.Http().QueueOk(kPicture, Png());
        f.world.Step(3);
        ASSERT_EQ(f.world.Http().Requests().size(), 1u);
        EXPECT_TRUE(f.world.Http().Requests()[0].cancelled);
        EXPECT_EQ(f.world->ExceptionCount(), 0);
        // Here the tile lives on and can be asked what it kept. In the other cases it has been
        // destroyed itself, so its log line is checked instead.
        if (c.widgetOnly) {
            EXPECT_FALSE(f.tile.LoadedProfilePic()) << "nothing kept for a widget that is gone";
        } else {
            EXPECT_TRUE(
                f.world.Log().Contains(engine::LogLevel::Warning, "[UI]Destroying textures from leaderboard tile."));
        }
    }
}

// A friend's row: the player's own row has no buttons, others show the bar below 50 runs and the collect button
// from 50, named for the friend's badge path, and the poke button while a poke is allowed.
TEST(LeaderboardTileTest, AFriendsRowShowsCollectOrRunsAndPokeAsItsCounterAllows) {
    struct RunRow : RowFixture<RunCountLeaderboardTile> {
        RunRow() {
            // CanPoke depends on the last poke kept in the User's settings, so a User is made
            // before Init decides about the poke button.
            world.Make<User>("User");
            collect = engine::SceneObject::Create("Collect", engine::Ref<engine::SceneObject>(&tile.GetSceneObject()));
            tile.m_CollectButton = collect->AddComponent<engine::Button>();
            badge = collect->AddComponent<BadgeComponent>().Get();
            tile.m_RunsPanel =
                engine::SceneObject::Create("Runs", engine::Ref<engine::SceneObject>(&tile.GetSceneObject()));
            tile.m_Progress = Part<ClippedProgressBar>(tile, "Bar");
            tile.m_Poke = Part<engine::Button>(tile, "Poke");
            tile.m_RunCountLabel = Part<engine::Label>(tile, "Count");
        }
        engine::Ref<engine::SceneObject> collect;
        BadgeComponent* badge = nullptr;
    };
    struct Case {
        const char* name;
        bool isMe;
        int32_t runs;
        bool collectShown;
        bool runsShown;
        bool pokeShown;
    };
    // 50 and 49 lie on the two sides of the limit. The own row has 60 runs, which would be enough
    // to collect, so it shows that IsMe outranks the count.
    for (const Case c :
         {Case{"own row", true, 60, false, false, false}, Case{"fifty runs", false, 50, true, false, true},
          Case{"forty-nine runs", false, 49, false, true, true}}) {
        SCOPED_TRACE(c.name);
        RunRow f;
        auto entry = EntryOf("Ann");
        // Becomes the end of the collect object's name and of the badge path: "Collect_" and "ann"
        // give "Collect_ann". The renaming is expected even when the button is hidden.
        entry->User->Identifier = "ann";
        entry->IsMe = c.isMe;
        int collected = 0;
        int poked = 0;
        f.tile.Init(entry, c.runs, 3, {}, {}, [&collected] { ++collected; }, [&poked] { ++poked; }, &f.page);
        EXPECT_EQ(f.tile.m_PlayerPos->GetText(), "3. ");
        EXPECT_EQ(f.tile.m_ResultLabel->GetText(), "42");
        EXPECT_EQ(f.collect->GetName(), "Collect_ann");
        EXPECT_EQ(f.badge->BadgeIdentifier, "Collect_ann");
        EXPECT_EQ(f.collect->IsActiveSelf(), c.collectShown);
        EXPECT_EQ(f.tile.m_RunsPanel->IsActiveSelf(), c.runsShown);
        EXPECT_EQ(f.tile.m_Poke->GetSceneObject().IsActiveSelf(), c.pokeShown);
        // Both actions are run even when their button is hidden. A handler left bound to a hidden
        // button would raise its counter, so hiding the button alone would not pass.
        engine::BoundAction::Run(f.tile.m_CollectButton->onClick, f.tile.m_CollectButton);
        engine::BoundAction::Run(f.tile.m_Poke->onClick, f.tile.m_Poke);
        EXPECT_EQ(collected, c.collectShown ? 1 : 0) << "the collect handler is bound only when collecting is open";
        EXPECT_EQ(poked, c.pokeShown ? 1 : 0);
        // The bar is read one frame after Init. 49 of 50 runs give 49 / 50 = 0.98.
        f.world.Step();
        if (c.runsShown) EXPECT_FLOAT_EQ(f.tile.m_Progress->value(), 0.98f);
    }

    RunRow f;
    auto entry = EntryOf("Ann");
    // 60 runs are enough to collect; RefreshUI(0) then has to switch the same row back to the runs
    // panel with an empty bar, without another Init.
    f.tile.Init(entry, 60, 1, {}, {}, [] {}, {}, &f.page);
    EXPECT_FALSE(f.tile.m_Poke->GetSceneObject().IsActiveSelf()) << "without a poke handler";
    f.tile.RefreshUI(0);
    f.world.Step();
    EXPECT_FALSE(f.collect->IsActiveSelf());
    EXPECT_TRUE(f.tile.m_RunsPanel->IsActiveSelf());
    EXPECT_EQ(f.tile.m_Progress->value(), 0);
}

TEST(LeaderboardTileTest, AFriendCanBePokedADayAfterTheLastPokeAndCollectedFromAtFiftyRuns) {
    test::TestWorld world;
    world.Make<User>("User");
    EXPECT_TRUE(RunCountLeaderboardTile::CanPoke("f1", true)) << "never poked";
    EXPECT_FALSE(RunCountLeaderboardTile::CanPoke("f1", false)) << "no poke handler";
    const int64_t now = TamNetTime::UtcNow().ToUnixMilliseconds();
    User::Instance()->SetSetting(RunCountLeaderboardTile::LastPokeKey("f1"), now - kHourMilliseconds);
    // 25 hours are 90,000,000 ms, more than the 86,400,000 ms of a day, so f2 may be poked, while
    // one hour is too short for f1. With such margins the time that passes during the test does
    // not matter.
    User::Instance()->SetSetting(RunCountLeaderboardTile::LastPokeKey("f2"), now - 25 * kHourMilliseconds);
    EXPECT_FALSE(RunCountLeaderboardTile::CanPoke("f1", true));
    EXPECT_TRUE(RunCountLeaderboardTile::CanPoke("f2", true));

    EXPECT_TRUE(RunCountLeaderboardTile::CanCollect(50));
    EXPECT_FALSE(RunCountLeaderboardTile::CanCollect(49));
    EXPECT_FLOAT_EQ(RunCountLeaderboardTile::RunProgress(49), 0.98f);
    EXPECT_EQ(RunCountLeaderboardTile::CollectButtonName("f1"), "Collect_f1");
}
