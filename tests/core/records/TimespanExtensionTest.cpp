/*
 * Covers small time and storage helpers: time spans as text, a date's Unix epoch, and a dictionary
 * that is serialised as two parallel lists. Spans of a day or more need a text from the
 * localisation manager, so one test builds a content folder with its own string file.
 */
#include "core/records/TimespanExtension.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/records/DateTimeProperty.h"
#include "core/records/SerializableDictionary.h"
#include "engine/platform/PlatformServices.h"
#include "support/TestWorld.h"
#include "ui/localisation/LocalisationManager.h"

namespace {

using engine::TimeSpan;
using namespace game::TimespanExtension;

TEST(TimespanExtensionTest, ReadableTexts) {
    // Days are folded into the hours: 1 day and 2 hours read as 26. The hour field can grow past
    // two digits.
    EXPECT_EQ(ToReadableString(TimeSpan(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(ToReadableString(TimeSpan(0, 0, 0, 59)), "00:00:59");
    EXPECT_EQ(ToReadableString(TimeSpan(0, 100, 0, 5)), "100:00:05");
    EXPECT_EQ(ToReadableStringWithDays(TimeSpan(0, 23, 59, 59)), "23:59:59");
    EXPECT_EQ(ToReadableStringWithDays(TimeSpan(1, 0, 0, 0)), "") << "no localisation manager";
    // Years are rounded to the nearest: 548 days is just over one and a half years, 547 just
    // under.
    EXPECT_EQ(ToReadableAgeString(TimeSpan(548, 0, 0, 0)), "2");
    EXPECT_EQ(ToReadableAgeString(TimeSpan(547, 0, 0, 0)), "1");
    EXPECT_EQ(ToReadableAgeString(TimeSpan()), "0");
}

TEST(TimespanExtensionTest, ADayOrMoreReadsTheLocalisedDaysText) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rr-timespan-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Strings");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // manager reads it.
    std::ofstream(folder / "Strings" / "en.json") << R"({"Days": "Within {0} Days"})";
    {
        test::TestWorld::Options options;
        options.contentFolder = folder.string();
        test::TestWorld world(options);
        // The region is dropped: "en_GB" finds en.json.
        world->GetPlatform().device.languageCode = "en_GB";
        world.Make<game::LocalisationManager>("Localisation").Init();
        EXPECT_EQ(ToReadableStringWithDays(TimeSpan(1, 0, 0, 0)), "Within 1 Days");
        // Only whole days are inserted; the 23 hours are cut off, not rounded up.
        EXPECT_EQ(ToReadableStringWithDays(TimeSpan(3, 23, 0, 0)), "Within 3 Days");
        EXPECT_EQ(ToReadableStringWithDays(TimeSpan(0, 23, 59, 59)), "23:59:59");
    }
    std::filesystem::remove_all(folder);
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
    // Empties the map but not the key and value lists, from which it is rebuilt.
    dictionary.clear();
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.at("b"), 2);
    // Two keys against one value can't be paired, so loading throws.
    dictionary.values.pop_back();
    EXPECT_THROW(dictionary.OnAfterDeserialize(), std::runtime_error);
}

}  // namespace
