/*
 * Runs the player's save store against a real settings folder on disk and checks typed values,
 * counters, balances, colours, purchases and the moment a write is committed. The fixture empties
 * a temporary folder and installs a settings service on it before a test makes a User. Tests write
 * through User, step the world by frames, then read back either through User, which gives the
 * value in memory, or through second settings opened on the same folder, which give what was
 * committed. IsDirty tells the two states apart: it is true while a write still waits for its
 * commit.
 */
#include "core/save/User.h"

#include <filesystem>
#include <limits>
#include <utility>

#include "core/CoreTest.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/settings/Settings.h"

namespace {

using game::User;

class UserTest : public test::CoreTest {
protected:
    // The folder is emptied before settings open on it, since a run that was killed may have left
    // files under the same process id. The service must be in place before a test makes a User.
    UserTest() {
        std::filesystem::remove_all(m_Folder);
        settings = &world->SetService(std::make_unique<engine::Settings>(m_Folder));
    }
    ~UserTest() override { std::filesystem::remove_all(m_Folder); }

    /// What a fresh start would read from disk.
    std::optional<int32_t> OnDisk(std::string_view key) { return engine::Settings(m_Folder).GetInt(key); }

    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the name and rely on the cleaning before and after each of them.
    std::filesystem::path m_Folder = std::filesystem::temp_directory_path() / ("rr-user-" + std::to_string(::getpid()));
    // The world took ownership of the service; this pointer lets a test prepare an older save
    // before User exists.
    engine::Settings* settings = nullptr;
};

// Each output starts with something other than its default, so the test sees that a failed read
// overwrites it. The defaults differ by type: a missing int64_t gives -1, where int32_t and float
// give 0, and a missing colour gives white.
TEST_F(UserTest, ReadsGiveDefaultsForAbsentKeys) {
    User& user = world.Make<User>();
    int32_t i = 7;
    int64_t l = 7;
    float f = 7;
    bool b = true;
    std::string s = "x";
    engine::Color c{0, 0, 0, 0};
    EXPECT_FALSE(user.GetSetting("none", i));
    EXPECT_FALSE(user.GetSetting("none", l));
    EXPECT_FALSE(user.GetSetting("none", f));
    EXPECT_FALSE(user.GetSetting("none", b));
    EXPECT_FALSE(user.GetSetting("none", s));
    EXPECT_FALSE(user.GetSetting("none", c));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(f, 0);
    EXPECT_FALSE(b);
    EXPECT_EQ(s, "");
    EXPECT_EQ(c, engine::Color::kWhite);
}

TEST_F(UserTest, WritesReadBackByKind) {
    User& user = world.Make<User>();
    // A character pointer converts to bool by a standard conversion, which overload resolution
    // prefers to building a string type, so the text overload has to win here by an exact match or
    // its like.
    user.SetSetting("text", "hello");  // a literal must not store a bool
    // 2 to the power 40 has 32 zero bits at the bottom, so a store that narrowed it to int32_t
    // would read back 0.
    user.SetSetting("long", int64_t{1} << 40);
    user.SetSetting("flag", true);
    std::string s;
    int64_t l = 0;
    bool b = false;
    EXPECT_TRUE(user.GetSetting("text", s));
    EXPECT_EQ(s, "hello");
    EXPECT_TRUE(user.GetSetting("long", l));
    EXPECT_EQ(l, int64_t{1} << 40);
    EXPECT_TRUE(user.GetSetting("flag", b));
    EXPECT_TRUE(b);
}

TEST_F(UserTest, CountersAndClearing) {
    User& user = world.Make<User>();
    world.Step();
    // An absent counter counts as 0, so adding 5 gives 5.
    EXPECT_EQ(user.IncrementSetting("coins", 5), 5);
    user.SetSetting("three", 3);
    world.Step();

    // Spending 4 out of 3 is refused with -1 and leaves the 3 in place, which the next spend
    // brings to exactly 0. A result of 0 is therefore a success, and callers must test for -1.
    EXPECT_EQ(user.DecrementSetting("three", 4), -1);
    EXPECT_FALSE(user.IsDirty()) << "a refused spend writes nothing";
    EXPECT_EQ(user.DecrementSetting("three", 3), 0);
    int32_t value = -5;
    EXPECT_TRUE(user.GetSetting("three", value));
    EXPECT_EQ(value, 0);
    world.Step();

    // ClearSetting reports whether the key existed and leaves the store clean if it did not, while
    // DeleteKey marks the store dirty even for an absent key.
    EXPECT_FALSE(user.ClearSetting("absent"));
    EXPECT_FALSE(user.IsDirty());
    user.DeleteKey("absent");
    EXPECT_TRUE(user.IsDirty());
    EXPECT_TRUE(user.ClearSetting("coins"));
    EXPECT_FALSE(user.GetSetting("coins", value));

    user.SetSetting("big", INT32_MAX);
    // INT32_MAX + 1 is 2147483648, which wraps to INT32_MIN. Balances go through AddToBalance,
    // which stops at the limit.
    EXPECT_EQ(user.IncrementSetting("big", 1), INT32_MIN) << "sums wrap";

    // Taking away a negative amount that would pass the largest balance is refused too, never stored negative.
    user.SetSetting("rich", 2000000000);
    // Commits the 2000000000, so that the dirty check below speaks of the refused call alone.
    world.Step();
    // 2000000000 less -2000000000 is 4000000000, above the limit of 2147483647, so it is refused.
    // Taking away -5 gives 2000000005, which still fits and is stored.
    EXPECT_EQ(user.DecrementSetting("rich", -2000000000), -1);
    EXPECT_FALSE(user.IsDirty());
    EXPECT_EQ(user.DecrementSetting("rich", -5), 2000000005);
}

// A grant from a server that lies, or from a stored reply gone bad, can be below zero or near the largest count:
// a balance neither drops nor wraps round to a debt.
TEST_F(UserTest, AGrantNeverTakesABalanceAwayNorWrapsIt) {
    User& user = world.Make<User>();
    const struct {
        int32_t before;
        int32_t grant;
        int32_t after;
    } cases[] = {
        {50, 25, 75},
        {50, -9000000, 50},
        {50, 0, 50},
        {INT32_MAX - 10, 2000000000, INT32_MAX},
        {0, INT32_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.grant);
        user.SetSetting("coins", c.before);
        // Commits the starting value first. The dirty flag then shows whether the grant itself
        // wrote: 25 onto 50 does, while 0 and -9000000 leave both the 50 and the store untouched.
        // INT32_MAX - 10 plus 2000000000 stops at INT32_MAX.
        world.Step();
        EXPECT_EQ(user.AddToBalance("coins", c.grant), c.after);
        int32_t stored = 0;
        user.GetSetting("coins", stored);
        EXPECT_EQ(stored, c.after);
        EXPECT_EQ(user.IsDirty(), c.grant > 0);
    }
}

TEST_F(UserTest, ColoursKeepTheirBytesAndLoseAlpha) {
    EXPECT_EQ(User::ColorToString({1, 128 / 255.0f, 0, 1}), "RGBA(255, 128, 0, 255)");
    // Parts are held to the range 0 to 1 before scaling to bytes, so 2 gives 255 and -1 gives 0,
    // while 0.5 gives 127.5 and rounds to 128.
    EXPECT_EQ(User::ColorToString({0.5f, 2, -1, 0.5f}), "RGBA(128, 255, 0, 128)") << "127.5 rounds to even";

    User& user = world.Make<User>();
    // The colour parts are whole 255ths, so they pass through bytes without loss. Alpha goes in as
    // 0.5 and comes back as 1.
    user.SetSetting("tint", engine::Color(64 / 255.0f, 32 / 255.0f, 16 / 255.0f, 0.5f));
    engine::Color read;
    EXPECT_TRUE(user.GetSetting("tint", read));
    EXPECT_EQ(read, engine::Color(64 / 255.0f, 32 / 255.0f, 16 / 255.0f, 1));

    user.SetSetting("broken", "RGBA(a, b, c, d)");
    // The return value says only that the key exists. Text that does not parse still returns true,
    // with white as the value and a warning that names the key.
    EXPECT_TRUE(user.GetSetting("broken", read));
    EXPECT_EQ(read, engine::Color::kWhite);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "broken"));

    // Read as they are written, part by part: stray blanks and brackets go, a fourth part is ignored.
    const std::pair<const char*, engine::Color> texts[] = {
        {"RGBA(1,2,3)", engine::Color(1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 1)},
        {"  RGBA( 2 55 , 0 ,0 ,9)) ", engine::Color(1, 0, 0, 1)},
        {"RGBA(000000000000000000000000000000000000000255, 0, 0)", engine::Color(1, 0, 0, 1)},
        {"RGBA(1, 2)", engine::Color::kWhite},
    };
    for (const auto& [text, colour] : texts) {
        // In the second text the blank inside "2 55" is dropped and the part reads 255, while the
        // 9 counts for nothing. The long run of zeros shows that a part may have many digits as
        // long as its value is small. Two parts are too few and give white.
        user.SetSetting("typed", text);
        EXPECT_TRUE(user.GetSetting("typed", read));
        EXPECT_EQ(read, colour) << text;
    }
}

TEST_F(UserTest, ReadsOfEveryKindAllocateNothing) {
    User& user = world.Make<User>();
    user.SetSetting("text", "a name longer than any short-string buffer holds");
    user.SetSetting("tint", engine::Color::kRed);
    user.SetSetting("count", 3);
    user.SetSetting("long", int64_t{1} << 40);
    user.SetSetting("flag", true);
    user.SetSetting("ratio", 0.5f);
    std::string text;
    // The stored text has 48 characters, so with this room reserved the assignment needs no new
    // block.
    text.reserve(64);
    engine::Color tint;
    int32_t count = 0;
    int64_t big = 0;
    bool flag = false;
    float ratio = 0;
    ASSERT_TRUE(user.GetSetting("tint", tint));  // the first colour read sizes its buffer

    // The count is kept per thread, so work on other threads cannot disturb the comparison. The
    // reads that follow include a failed one, which must not allocate either.
    const int64_t before = engine::AllocationCounter::ThisThreadCount();
    EXPECT_TRUE(user.GetSetting("text", text));
    EXPECT_TRUE(user.GetSetting("tint", tint));
    EXPECT_TRUE(user.GetSetting("count", count));
    EXPECT_TRUE(user.GetSetting("long", big));
    EXPECT_TRUE(user.GetSetting("flag", flag));
    EXPECT_TRUE(user.GetSetting("ratio", ratio));
    EXPECT_FALSE(user.GetSetting("absent", count));
    EXPECT_EQ(engine::AllocationCounter::ThisThreadCount(), before);
    EXPECT_EQ(tint, engine::Color::kRed);
}

TEST_F(UserTest, AWriteIsOnDiskAtTheEndOfItsFrameAndOneCommitServesMany) {
    User& user = world.Make<User>();
    world.Step();  // the starting gems' commit
    user.SetSetting("a", 1);
    user.SetSetting("b", 2);
    // The write is so far only in memory: settings opened afresh on the folder do not find it. A
    // single step then puts both keys on disk.
    EXPECT_EQ(OnDisk("a"), std::nullopt);
    world.Step();
    EXPECT_EQ(OnDisk("a"), 1);
    EXPECT_EQ(OnDisk("b"), 2);
    EXPECT_FALSE(user.IsDirty());
}

TEST_F(UserTest, WritesDuringARunWaitForTheFirstFrameThatEndsOutsideIt) {
    bool inEndless = false;
    // The lambda refers to the local variable, so the test starts and ends a run by assigning it.
    User::SetEndlessQuery([&inEndless] { return inEndless; });
    User& user = world.Make<User>();
    world.Step();

    inEndless = true;
    user.SetSetting("coins", 10);
    // Three frames show that the write is held for as long as the run lasts and not merely put off
    // by one frame. The dirty flag stays set, which is what lets the first step after the run
    // commit it.
    world.Step(3);
    EXPECT_EQ(OnDisk("coins"), std::nullopt) << "nothing is written while the run lasts";
    EXPECT_TRUE(user.IsDirty());

    inEndless = false;
    world.Step();
    EXPECT_EQ(OnDisk("coins"), 10);
    user.SetSetting("coins", 11);  // a write in a menu is on disk after that frame
    world.Step();
    EXPECT_EQ(OnDisk("coins"), 11);
}

TEST_F(UserTest, StartingGemsGoToANewPlayerOnce) {
    world.Make<User>();
    int32_t gems = 0;
    bool given = false;
    User::Instance()->GetSetting("Currency_Gems", gems);
    User::Instance()->GetSetting("GivenInitialCurrency", given);
    EXPECT_EQ(gems, 5);
    EXPECT_TRUE(given);
    world.Step();
    EXPECT_EQ(OnDisk("Currency_Gems"), 5) << "a first start commits at the end of its first frame";

    // A second User on the same settings stands in for a restart. It finds GivenInitialCurrency
    // already set; gems granted again on top would read 10.
    engine::SceneObject::DestroyImmediate(&User::Instance()->GetSceneObject());
    world.Make<User>();
    User::Instance()->GetSetting("Currency_Gems", gems);
    EXPECT_EQ(gems, 5);
}

TEST_F(UserTest, APlayerWhoHasPlayedGetsNoGems) {
    // This must be stored before the User is made, because the starting gems are decided while it
    // is created. Such a player gets the GivenInitialCurrency mark without the gems, so
    // Currency_Gems stays absent.
    settings->SetBool("FirstRunComplete", true);
    User& user = world.Make<User>();
    int32_t gems = 0;
    bool given = false;
    EXPECT_FALSE(user.GetSetting("Currency_Gems", gems));
    EXPECT_TRUE(user.GetSetting("GivenInitialCurrency", given));
    EXPECT_TRUE(given);
}

TEST_F(UserTest, ADebtInADamagedSaveReadsAsNone) {
    // Marks an older player, which keeps the starting gems from covering up the damaged gem
    // balance.
    settings->SetBool("FirstRunComplete", true);
    settings->SetInt("Currency_Coins", -500);
    settings->SetInt("Currency_Gems", std::numeric_limits<int32_t>::min());
    settings->SetInt("Boost_Skateboard", -3);
    settings->SetInt("Boost_BoostStart", 2);
    User& user = world.Make<User>();
    for (const auto& [key, expected] : {std::pair{"Currency_Coins", 0}, std::pair{"Currency_Gems", 0},
                                        std::pair{"Boost_Skateboard", 0}, std::pair{"Boost_BoostStart", 2}}) {
        // Starts at -1 so that an output left untouched cannot pass for a balance of 0.
        int32_t balance = -1;
        user.GetSetting(key, balance);
        EXPECT_EQ(balance, expected) << key;
    }
    // If the debt of -500 still counted, 100 more would leave -400.
    EXPECT_EQ(user.AddToBalance("Currency_Coins", 100), 100) << "a grant is not eaten by the debt";
    world.Step();
    // Nothing here grants or spends gems, yet 0 reaches the disk, so the correction is saved and
    // not just applied to the value read.
    EXPECT_EQ(OnDisk("Currency_Gems"), 0);
}

TEST_F(UserTest, PurchasesAreKeptInOrderAndStoredAsJson) {
    User& user = world.Make<User>();
    // The list is loaded on demand: it has no value until the first check or purchase asks for it,
    // and from then on it has one even when nothing is owned.
    EXPECT_FALSE(user.PurchaseList().has_value());
    EXPECT_FALSE(user.CheckPurchase(490));
    ASSERT_TRUE(user.PurchaseList().has_value());

    // The item is bought twice, here and after 492, yet the stored text holds 490 once.
    EXPECT_FALSE(user.Purchase(490));
    user.Purchase(492);
    user.Purchase(490);
    std::string stored;
    user.GetSetting("OwnedItems", stored);
    EXPECT_EQ(stored, R"({"Items":[490,492]})");
    EXPECT_TRUE(user.CheckPurchase(492));
    // An id of 0 is an item like the others, not a mark for none.
    user.Purchase(0);
    EXPECT_TRUE(user.CheckPurchase(0));
}

TEST_F(UserTest, APurchaseByNameLooksTheItemUp) {
    User::SetItemIdLookup([](std::string_view name) -> std::optional<int32_t> {
        if (name == "Skateboard") return 492;
        if (name == "Hoodie") return 77;
        return std::nullopt;
    });
    User& user = world.Make<User>();
    EXPECT_FALSE(user.CheckPurchase("Skateboard")) << "nothing owned yet";
    user.Purchase(492);
    EXPECT_TRUE(user.CheckPurchase("Skateboard"));
    // Hoodie resolves to 77, which is not owned, and NoSuchItem resolves to nothing; both answer
    // false.
    EXPECT_FALSE(user.CheckPurchase("Hoodie"));
    EXPECT_FALSE(user.CheckPurchase("NoSuchItem"));
    // Without a lookup the name no longer leads to 492, though that id is still owned.
    User::SetItemIdLookup(nullptr);
    EXPECT_FALSE(user.CheckPurchase("Skateboard")) << "without a store no item has a name";
}

TEST_F(UserTest, StoredPurchasesLoadAndMalformedOnesCountAsNone) {
    settings->SetText("OwnedItems", R"({"Items":[7,9]})");
    User& user = world.Make<User>();
    EXPECT_TRUE(user.CheckPurchase(9));
    EXPECT_EQ(*user.PurchaseList(), (std::vector<int32_t>{7, 9}));

    // Numbers that are no 32-bit id: converting them would be undefined, or would wrap to another item's id.
    for (const char* bad : {"not json", R"({"Other":[1]})", R"({"Items":["x"]})", "[1,2]", R"({"Items":[1e300]})",
                            R"({"Items":[-1e300]})", R"({"Items":[4294967297]})", R"({"Items":[2.5]})"}) {
        // Drops the list held in memory so that the next check parses the text just stored.
        // Without it, the 7 and 9 loaded above would answer throughout.
        user.m_PurchaseList.reset();
        user.SetSetting("OwnedItems", bad);
        // The check asks for 1 because 4294967297 is 2 to the power 32 plus 1 and would wrap to
        // that id.
        EXPECT_FALSE(user.CheckPurchase(1)) << bad;
        EXPECT_TRUE(user.PurchaseList()->empty()) << bad;
    }
}

TEST_F(UserTest, BestScoreReadsThroughTheInstance) {
    // The static call works before a User exists and then gives 0.
    EXPECT_EQ(User::BestScore(), 0);
    world.Make<User>().SetSetting("BestScore", 1234);
    EXPECT_EQ(User::BestScore(), 1234);
}

}  // namespace
