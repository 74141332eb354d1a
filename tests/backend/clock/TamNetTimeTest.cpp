#include <gtest/gtest.h>

#include "backend/clock/TamNetTime.h"
#include "engine/settings/Settings.h"
#include "engine/time/FixedWallClock.h"
#include "support/TestWorld.h"

using game::TamNetTime;

namespace {

constexpr int64_t kDeviceMillis = 1'583'020'800'000;  // 2020-03-01 00:00:00 UTC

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
    f.world->GetSettings().SetText(TamNetTime::CACHED_DELTA_KEY, "not a number");
    EXPECT_EQ(TamNetTime::ServerDeltaMillis(), 0);
}

TEST(TamNetTimeTest, DayBoundsAreMidnightAndOneSecondBeforeTheNext) {
    ClockFixture f;
    const engine::DateTime noon(2020, 3, 1, 12, 34, 56, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(TamNetTime::GetStartOfDay(noon), kDeviceMillis);
    EXPECT_EQ(TamNetTime::GetEndOfDay(noon), kDeviceMillis + 86'399'000);
}
