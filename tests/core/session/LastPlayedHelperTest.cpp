/*
 * Checks when a return to the game counts as a new session and which label an absence gets. A
 * check waits until the analytics facade exists, then compares the wall clock with the stored
 * time, and stores a new time on a first launch or after a long enough absence. m_LogActive is
 * true while a check is under way. Tests make an absence by moving the clock and sending a pause
 * and a resume.
 */
#include "core/session/LastPlayedHelper.h"

#include "core/CoreTest.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/User.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"

namespace {

using game::LastPlayedHelper;

constexpr int64_t kMinute = engine::TimeSpan::kTicksPerMinute;
constexpr int64_t kStart = engine::kUnixEpochTicks + 1'000'000 * engine::kTicksPerSecond;

/// A save store, the analytics facade and a wall clock that the test moves.
class LastPlayedHelperTest : public test::CoreTest {
protected:
    LastPlayedHelperTest() {
        auto clock = std::make_unique<engine::FixedWallClock>(kStart, world.Clock(), 0);
        // The world takes ownership of the clock on the next line, so the pointer must be taken
        // first.
        m_Clock = clock.get();
        world->SetWallClock(std::move(clock));
        m_User = &world.Make<game::User>("User");
    }

    // The minutes count from kStart, not from the previous resume. The two frames at the end give
    // the check time to finish.
    void Resume(int64_t minutesLater) {
        m_Clock->Set(kStart + minutesLater * kMinute);
        world->SendApplicationPause(true);
        world->SendApplicationPause(false);
        world.Step(2);
    }

    int64_t Stored() {
        int64_t ticks = 0;
        m_User->GetSetting(LastPlayedHelper::PREFS_KEY, ticks);
        return ticks;
    }

    engine::FixedWallClock* m_Clock = nullptr;
    game::User* m_User = nullptr;
};

TEST_F(LastPlayedHelperTest, WaitsForTheFacadeThenCountsOnlyLongAbsences) {
    auto& helper = world.Make<LastPlayedHelper>("LastPlayed");
    world.Step(3);
    EXPECT_TRUE(helper.m_LogActive) << "no analytics facade yet";
    EXPECT_FALSE(game::SaveStore::Has(LastPlayedHelper::PREFS_KEY));

    game::MetricsManager::Init(game::MetricsManager::LoggingMode::Silent);
    world.Step(2);
    EXPECT_FALSE(helper.m_LogActive);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "[SessionTime]First launch detected"));
    const int64_t first = Stored();
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(kStart), 60.0 * engine::kTicksPerSecond);

    // Three minutes fall short, so the stored time stays that of the first launch. The absence of
    // six is measured from there as well and passes the threshold.
    Resume(3);
    EXPECT_EQ(Stored(), first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "under the threshold to be considerd a new session."));
    Resume(6);
    EXPECT_GT(Stored(), first);
}

TEST_F(LastPlayedHelperTest, AResumeDuringACheckStartsNoSecond) {
    auto& helper = world.Make<LastPlayedHelper>("LastPlayed");
    world.Step();
    // The first check is still waiting for the facade, so this resume finds it active. Two waiting
    // checks would each log a first launch once the facade appears.
    world->SendApplicationPause(false);
    world.Step();
    EXPECT_EQ(helper.m_LogActive, true);
    game::MetricsManager::Init(game::MetricsManager::LoggingMode::Silent);
    world.Step(2);
    int firstLaunches = 0;
    for (const auto& entry : log.Entries()) firstLaunches += entry.text.find("First launch") != std::string::npos;
    EXPECT_EQ(firstLaunches, 1);
}

TEST(LastPlayedHelperBucketTest, Buckets) {
    const std::pair<int32_t, const char*> cases[] = {
        {6 * 60, "Within 12 Hours"},          {12 * 60, "Within 12 Hours"}, {13 * 60, "Within 1 Days"},
        {24 * 60, "Within 2 Days"},           {30 * 60, "Within 2 Days"},   {156 * 60, "Within 7 Days"},
        {7 * 24 * 60, "Greater than 1 Week"},
    };
    // Twelve hours exactly stay within the first bucket, but 24 hours already count as within 2
    // days. 156 hours are six and a half days, and 10080 minutes, exactly a week, count as
    // greater.
    for (const auto& [minutes, bucket] : cases) EXPECT_EQ(LastPlayedHelper::_GetBucketForInterval(minutes), bucket);
}

}  // namespace
