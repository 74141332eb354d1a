#include "core/save/SaveWrite.h"

#include <gtest/gtest.h>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "support/TestWorld.h"

namespace {

namespace SaveStore = game::SaveStore;
namespace SaveWrite = game::SaveWrite;

int32_t Stored(std::string_view key) {
    int32_t value = 0;
    SaveStore::Get(key, value);
    return value;
}

// Early writers reach the save store before the player's store exists, and go through it (so that the frame's
// commit writes them) once it does.
TEST(SaveWrite, GoesStraightToTheStoreUntilThePlayersStoreExistsThenThroughIt) {
    test::TestWorld world;
    SaveWrite::Set("Early", int32_t{3});
    EXPECT_EQ(Stored("Early"), 3);
    SaveWrite::Delete("Early");
    EXPECT_FALSE(SaveStore::Has("Early"));

    game::User& user = world.Make<game::User>();
    user.TryCommitChanges();
    ASSERT_FALSE(user.IsDirty());
    SaveWrite::Set("Later", int32_t{4});
    EXPECT_EQ(Stored("Later"), 4);
    EXPECT_TRUE(user.IsDirty());

    user.TryCommitChanges();
    SaveWrite::Delete("Later");
    EXPECT_FALSE(SaveStore::Has("Later"));
    EXPECT_TRUE(user.IsDirty());
}

}  // namespace
