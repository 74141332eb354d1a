/*
 * Pins down the insertion-ordered map through its public calls: walking, lookup, removal, refusal
 * of duplicates, clearing and copying. KeysOf turns a walk into a vector, so that a whole order is
 * compared in one expectation. The last test also reads this thread's allocation count on both
 * sides of a refill, which ties reuse of storage to a number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/containers/OrderedMap.h"
#include "engine/platform/AllocationCounter.h"

namespace {

std::vector<std::string> KeysOf(const engine::OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, WalksInInsertionOrderAndRemovingKeepsTheRestFindable) {
    engine::OrderedMap<std::string, int> map;
    // Each value is the size before its own insertion: zebra 0, apple 1, mango 2, kiwi 3. After a
    // removal the value still tells which entry a lookup really reached.
    for (const char* key : {"zebra", "apple", "mango", "kiwi"}) map.Add(key, static_cast<int>(map.size()));
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"zebra", "apple", "mango", "kiwi"}));

    EXPECT_TRUE(map.Remove(std::string_view("apple")));
    EXPECT_FALSE(map.Remove(std::string_view("apple")));
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"zebra", "mango", "kiwi"}));
    // The entries after the removed one moved down: each must still be found under its own key.
    ASSERT_NE(map.Find(std::string_view("mango")), nullptr);
    EXPECT_EQ(*map.Find(std::string_view("mango")), 2);
    EXPECT_EQ(*map.Find(std::string_view("kiwi")), 3);
    EXPECT_EQ(map.At(2).first, "kiwi");

    // A key that was removed counts as new and goes to the end, not back to its old second place.
    map.Add("apple", 9);
    EXPECT_EQ(KeysOf(map).back(), "apple");
}

TEST(OrderedMapTest, AKeyThatIsPresentIsRefusedAndTheMapStaysAsItWas) {
    engine::OrderedMap<std::string, int> map;
    map.Add("coin", 1);
    EXPECT_THROW(map.Add("coin", 2), std::invalid_argument);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(*map.Find(std::string_view("coin")), 1);

    map.Clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.Contains(std::string_view("coin")));
    map.Add("coin", 3);
    EXPECT_EQ(*map.Find(std::string_view("coin")), 3);
}

TEST(OrderedMapTest, ARefillAfterAClearReusesTheStorageAndFindsOnlyTheNewKeys) {
    // Keys are views of literals, so adding one copies no text and any allocation counted below
    // would be the map's own.
    engine::OrderedMap<std::string_view, int> map;
    const std::vector<std::string_view> first{"day/straight", "day/bend-left", "day/bend-right", "night/ramp"};
    for (std::string_view key : first) map.Add(key, 1);
    const engine::OrderedMap<std::string_view, int> copy = map;
    map.Clear();

    const int64_t before = engine::AllocationCounter::ThisThreadCount();
    // Three entries fit in the room that four took before the clear.
    for (std::string_view key : {"bridge/span", "day/straight", "night/tunnel"}) map.Add(key, 2);
    EXPECT_EQ(engine::AllocationCounter::ThisThreadCount() - before, 0);

    EXPECT_EQ(map.size(), 3u);
    EXPECT_FALSE(map.Contains(std::string_view("night/ramp")));
    EXPECT_EQ(*map.Find(std::string_view("day/straight")), 2);
    EXPECT_EQ(map.At(2).first, "night/tunnel");
    EXPECT_EQ(copy.size(), 4u) << "a copy keeps its entries whatever its source does later";
    EXPECT_EQ(*copy.Find(std::string_view("night/ramp")), 1);
}

}  // namespace
