#include "core/records/TimespanExtension.h"

#include <gtest/gtest.h>

#include "core/records/DateTimeProperty.h"
#include "core/records/SerializableDictionary.h"

namespace {

using engine::TimeSpan;
using namespace game::TimespanExtension;

TEST(TimespanExtensionTest, ReadableTexts) {
    EXPECT_EQ(ToReadableString(TimeSpan(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(ToReadableString(TimeSpan(0, 0, 0, 59)), "00:00:59");
    EXPECT_EQ(ToReadableString(TimeSpan(0, 100, 0, 5)), "100:00:05");
    EXPECT_EQ(ToReadableStringWithDays(TimeSpan(0, 23, 59, 59)), "23:59:59");
    EXPECT_EQ(ToReadableStringWithDays(TimeSpan(1, 0, 0, 0)), "") << "no localisation manager";
    EXPECT_EQ(ToReadableAgeString(TimeSpan(548, 0, 0, 0)), "2");
    EXPECT_EQ(ToReadableAgeString(TimeSpan(547, 0, 0, 0)), "1");
    EXPECT_EQ(ToReadableAgeString(TimeSpan()), "0");
}

TEST(TimespanExtensionTest, DatePropertyEpoch) {
    const game::DateTimeProperty date(engine::DateTime(1970, 1, 2));
    EXPECT_EQ(date.GetEpoch(), 86400);
}

TEST(TimespanExtensionTest, DictionaryRoundTripsThroughItsLists) {
    game::SerializableDictionary<std::string, int> dictionary;
    dictionary["a"] = 1;
    dictionary["b"] = 2;
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.keys, (std::vector<std::string>{"a", "b"}));
    dictionary.clear();
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.at("b"), 2);
    dictionary.values.pop_back();
    EXPECT_THROW(dictionary.OnAfterDeserialize(), std::runtime_error);
}

}  // namespace
