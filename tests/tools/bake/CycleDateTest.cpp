/*
 * Checks how a repeating cycle of days yields the date on which its current round began, first for
 * moments passed in directly, then through the YAML form, where SOURCE_DATE_EPOCH supplies the
 * moment.
 */
#include "bake/CycleDate.h"

#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include "bake/BakeError.h"
#include "engine/time/DateTime.h"

namespace {

using bake::CalendarDate;
using bake::CycleDate;

int64_t Seconds(int year, int month, int day, int hour = 0) {
    return engine::DateTime(year, month, day, hour).ToUnixSeconds();
}

TEST(CycleDateTest, TheStartIsTheFirstDayOfTheCycleThatHoldsTheMoment) {
    const CalendarDate from{2026, 1, 5};
    struct Case {
        int64_t now;
        CalendarDate start;
    };
    // With 21 days from 5 January, the first round lasts through 25 January and the next opens on
    // the 26th. 28 December is 17 rounds, or 357 days, after the start. A moment before the start
    // yields the start itself.
    for (const Case& c : {Case{Seconds(2026, 1, 5), {2026, 1, 5}}, Case{Seconds(2026, 1, 25, 23), {2026, 1, 5}},
                          Case{Seconds(2026, 1, 26), {2026, 1, 26}}, Case{Seconds(2026, 12, 29, 12), {2026, 12, 28}},
                          Case{Seconds(2025, 12, 1), {2026, 1, 5}}}) {
        const CalendarDate start = CycleDate::CurrentStart(from, 21, c.now);
        EXPECT_EQ(start.year, c.start.year) << c.now;
        EXPECT_EQ(start.month, c.start.month) << c.now;
        EXPECT_EQ(start.day, c.start.day) << c.now;
    }
}

TEST(CycleDateTest, TheBakeHonoursSourceDateEpochAndRefusesBadDates) {
    ::setenv("SOURCE_DATE_EPOCH", std::to_string(Seconds(2026, 2, 20)).c_str(), 1);
    const engine::Json date = CycleDate::Read(YAML::Load("{from: 2026-01-05, days: 21}"), "Scenes/Game.yaml");
    ::unsetenv("SOURCE_DATE_EPOCH");
    // Two rounds, 42 days after 5 January, give 16 February, the last start before the 20th.
    EXPECT_EQ(date["Year"].AsInt(), 2026);
    EXPECT_EQ(date["Month"].AsInt(), 2);
    EXPECT_EQ(date["Day"].AsInt(), 16);
    for (const char* bad : {"{from: 2026-13-05, days: 21}", "{from: 2026-01-05, days: 0}", "{from: 2026-01-05}",
                            "{from: 2026-01-05, days: 21, extra: 1}"}) {
        EXPECT_THROW(CycleDate::Read(YAML::Load(bad), "Scenes/Game.yaml"), bake::BakeError) << bad;
    }
}

}  // namespace
