/*
 * Checks how TamNetTime keeps the gap between the device clock and the backend's clock, and how it
 * converts between date-times and epoch milliseconds with or without that gap. A fixture pins the
 * wall clock, so the expected values are exact numbers. TamNetTime is called through static
 * functions, yet its gap belongs to the current world and is backed by that world's settings. The
 * first read loads the stored text, while setting a different gap writes and saves it, so a test
 * that needs a first read builds a new world.
 */
#include <gtest/gtest.h>

#include "backend/clock/TamNetTime.h"
#include "engine/settings/Settings.h"
#include "engine/time/FixedWallClock.h"
#include "support/TestWorld.h"

using game::TamNetTime;

namespace {

constexpr int64_t kDeviceMillis = 1'583'020'800'000;  // 2020-03-01 00:00:00 UTC

// Sets the clock half a millisecond past kDeviceMillis. There are 10'000 ticks to a millisecond,
// so the extra 5'000 are a remainder that must not show in results counted in milliseconds.
struct ClockFixture {
    ClockFixture() {
        world->SetWallClock(std::make_unique<engine::FixedWallClock>(
            engine::kUnixEpochTicks + kDeviceMillis * 10'000 + 5'000, world.Clock()));
    }
    test::TestWorld world;
};

}  // namespace

TEST(TamNetTimeTest, SynchronisingStoresTheDifferenceAndCorrectsNow) {
    ClockFixture f;
    EXPECT_EQ(TamNetTime::ServerDeltaMillis(), 0);
    EXPECT_EQ(TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), true), kDeviceMillis);

    TamNetTime::SynchroniseWithServerTime(kDeviceMillis - 1250);
    EXPECT_EQ(f.world->GetSettings().GetText(TamNetTime::CACHED_DELTA_KEY), std::optional<std::string>("-1250"));
    EXPECT_FALSE(f.world->GetSettings().IsDirty()) << "saved at once";
    EXPECT_EQ(TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), true), kDeviceMillis - 1250);
    EXPECT_EQ(TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), false), kDeviceMillis)
        << "the device's own time, whatever the difference";
    EXPECT_EQ(TamNetTime::EpochToDateTime(0, true), engine::DateTime::UnixEpoch().AddMilliseconds(-1250));
    EXPECT_EQ(TamNetTime::EpochToDateTime(0, false), engine::DateTime::UnixEpoch());

    // The unrelated entry marks the settings dirty. A save would clear that mark, as the check
    // after synchronising shows, so finding it still set proves that passing -1250 again saved
    // nothing.
    f.world->GetSettings().SetText("Other", "x");
    TamNetTime::SetServerDeltaMillis(-1250);
    EXPECT_TRUE(f.world->GetSettings().IsDirty()) << "the same difference is not written again";
}

TEST(TamNetTimeTest, TheStoredDifferenceLoadsOnTheFirstReadOfEachWorld) {
    {
        ClockFixture f;
        f.world->GetSettings().SetText(TamNetTime::CACHED_DELTA_KEY, "300");
        EXPECT_EQ(TamNetTime::ServerDeltaMillis(), 300);
        f.world->GetSettings().SetText(TamNetTime::CACHED_DELTA_KEY, "900");
        EXPECT_EQ(TamNetTime::ServerDeltaMillis(), 300) << "read once a run";
    }
    ClockFixture f;
    TamNetTime::SetServerDeltaMillis(0);  // a write is not the first read
    // Text that does not parse counts as no difference rather than as a failure.
    f.world->GetSettings().SetText(TamNetTime::CACHED_DELTA_KEY, "not a number");
    EXPECT_EQ(TamNetTime::ServerDeltaMillis(), 0);
}

TEST(TamNetTimeTest, DayBoundsAreMidnightAndOneSecondBeforeTheNext) {
    ClockFixture f;
    const engine::DateTime noon(2020, 3, 1, 12, 34, 56, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(TamNetTime::GetStartOfDay(noon), kDeviceMillis);
    // A day has 86'400'000 ms, and one second less gives 23:59:59.000, not the last millisecond of
    // the day.
    EXPECT_EQ(TamNetTime::GetEndOfDay(noon), kDeviceMillis + 86'399'000);
}

// No difference, however absurd, and no stamp makes an operation throw or overflow: date-times stop at the ends
// of the calendar. A device clock on the calendar's last day still reads.
TEST(TamNetTimeTest, NoDifferenceOrStampOverflowsOrThrows) {
    ClockFixture f;
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();
    for (const int64_t delta : {kLowest, kHighest, int64_t{0}}) {
        SCOPED_TRACE(delta);
        TamNetTime::SetServerDeltaMillis(delta);
        const engine::DateTime now = TamNetTime::UtcNow();
        EXPECT_EQ(now.Kind(), engine::DateTimeKind::Utc);
        for (const int64_t stamp : {kLowest, kHighest, int64_t{0}}) {
            EXPECT_NO_THROW(TamNetTime::EpochToDateTime(stamp, true));
            EXPECT_NO_THROW(TamNetTime::EpochToDateTime(stamp, false));
        }
        EXPECT_NO_THROW(TamNetTime::DateTimeToEpoch(engine::DateTime::MaxValue(), false));
        EXPECT_NO_THROW(TamNetTime::DateTimeToEpoch(engine::DateTime::MinValue(), false));
        EXPECT_NO_THROW(TamNetTime::GetEndOfDay(now));
    }
    // The highest stamp stops at the calendar's last whole millisecond, which lies 9'999 ticks
    // before its last tick. The lowest needs no such allowance, because the calendar starts on a
    // whole millisecond.
    EXPECT_EQ(TamNetTime::EpochToDateTime(kHighest, false), engine::DateTime::MaxValue().AddTicks(-9'999));
    EXPECT_EQ(TamNetTime::EpochToDateTime(kLowest, false), engine::DateTime::MinValue());
    // The device time is positive, so subtracting it from the lowest int64_t would leave the
    // type's range.
    TamNetTime::SynchroniseWithServerTime(kLowest);
    EXPECT_EQ(TamNetTime::ServerDeltaMillis(), kLowest) << "saturates instead of wrapping";

    f.world->SetWallClock(std::make_unique<engine::FixedWallClock>(engine::DateTime::kMaxTicks, f.world.Clock()));
    // Clears the extreme difference left by the step above, so that the year below comes from the
    // clock alone.
    TamNetTime::SetServerDeltaMillis(0);
    EXPECT_EQ(TamNetTime::UtcNow().Year(), 9000) << "a clock past its span reads as its end";
    EXPECT_NO_THROW(TamNetTime::UtcNow().AddYears(1));
}

// A difference stored by an earlier backend reply, or for a device clock since set right, that puts the corrected
// clock where no backend's clock could be is dropped rather than obeyed on every start.
TEST(TamNetTimeTest, AStoredDifferenceNoClockCouldReadIsDropped) {
    struct Case {
        const char* stored;
        int64_t kept;
    };
    // 10^15 ms is about 31,700 years, far past the calendar's end, so it is dropped, while a gap
    // of one day (86'400'000 ms) is plausible and stays.
    for (const Case& c : {Case{"1000000000000000", 0}, Case{"-9223372036854775808", 0}, Case{"9223372036854775807", 0},
                          Case{"-1250", -1250}, Case{"86400000", 86'400'000}}) {
        SCOPED_TRACE(c.stored);
        ClockFixture f;
        f.world->GetSettings().SetText(TamNetTime::CACHED_DELTA_KEY, c.stored);
        // This read is what drops the stored entry, so the check for the key has to follow it. A
        // kept value of 0 also means that the key must be gone.
        EXPECT_EQ(TamNetTime::ServerDeltaMillis(), c.kept);
        EXPECT_EQ(f.world->GetSettings().Has(TamNetTime::CACHED_DELTA_KEY), c.kept != 0);
        EXPECT_NO_THROW(TamNetTime::UtcNow());
    }
}
