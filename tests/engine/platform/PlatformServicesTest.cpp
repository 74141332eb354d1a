/*
 * Pins down how the desktop's platform services behave where no real service stands behind them.
 * Games, push and advert calls must still answer their callbacks, with a result that says why
 * nothing happened. Notifications and analytics do keep or log what they are given, so their rules
 * on channels, ids and parameter counts are tested through what can be read back.
 */
#include <gtest/gtest.h>

#include "engine/log/Logger.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/PlatformServices.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

TEST(PlatformServices, TheDesktopFormsAnswerThatTheyCannot) {
    PlatformServices services = PlatformServices::Desktop();

    EXPECT_FALSE(services.gamesService->IsSignedIn());
    std::vector<ServiceResult> results;
    // Results are read straight after the calls with no waiting, so each callback has to run
    // before its call returns.
    const auto record = [&](ServiceResult result) { results.push_back(result); };
    services.gamesService->SignIn(record);
    services.gamesService->UnlockAchievement("first_run", record);
    services.gamesService->IncrementAchievement("runner", 5, record);
    services.gamesService->SubmitScore("best_score", 1200, record);
    // Only the sign-in itself is Unavailable; the calls that need an account answer NotSignedIn.
    EXPECT_EQ(results, (std::vector<ServiceResult>{ServiceResult::Unavailable, ServiceResult::NotSignedIn,
                                                   ServiceResult::NotSignedIn, ServiceResult::NotSignedIn}));
    bool loaded = false;
    services.gamesService->LoadScores("best_score", LeaderboardScope::FriendsOnly,
                                      [&](ServiceResult result, const std::vector<LeaderboardScore>& scores) {
                                          // Stays false if the callback is never run, so one flag
                                          // checks the call, the result and the empty list.
                                          loaded = result == ServiceResult::NotSignedIn && scores.empty();
                                      });
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(services.gamesService->IsSignedIn()) << "a failed sign-in leaves it signed out";

    EXPECT_FALSE(services.socialSignIn->IsSignedIn());
    EXPECT_TRUE(services.socialSignIn->Token().empty());

    EXPECT_FALSE(services.push->IsAvailable());
    std::string pushError;
    services.push->Register([&](const PushRegistration::Result& result) { pushError = result.error; });
    EXPECT_FALSE(pushError.empty());
    EXPECT_TRUE(services.push->Token().empty());

    AdvertResult shown = AdvertResult::Unknown;
    int shows = 0;
    EXPECT_FALSE(services.adverts->IsAvailable(AdvertType::RewardedVideo));
    // Counts the calls as well as keeping the result, because a caller waiting on an advert must
    // be answered exactly once, even when there is none to show.
    services.adverts->Show(AdvertType::RewardedVideo, [&](AdvertResult result) {
        shown = result;
        ++shows;
    });
    EXPECT_EQ(shown, AdvertResult::NotReady);
    EXPECT_EQ(shows, 1);

    EXPECT_GT(services.device.processorCount, 0);
    EXPECT_GT(services.device.memoryMiB, 0);
}

TEST(PlatformServices, NotificationsNeedTheirChannelAndReplaceBySameId) {
    auto notifications = PlatformServices::Desktop().notifications;
    // A day ahead, so that nothing falls due while the test runs.
    const auto at = std::chrono::system_clock::now() + std::chrono::hours(24);
    EXPECT_FALSE(notifications->Schedule({.id = 1, .channelId = "daily", .title = "New", .fireTime = at}));
    notifications->RegisterChannel({.id = "daily", .name = "Dailychallenge channel"});
    // Registering a known id again must not add a second channel.
    notifications->RegisterChannel({.id = "daily", .name = "renamed"});
    ASSERT_EQ(notifications->Channels().size(), 1u);
    EXPECT_EQ(notifications->Channels()[0].importance, NotificationChannel::kDefaultImportance);
    EXPECT_TRUE(notifications->Schedule({.id = 1, .channelId = "daily", .title = "first", .fireTime = at}));
    EXPECT_TRUE(notifications->Schedule({.id = 2, .channelId = "daily", .title = "second", .fireTime = at}));
    // Id 1 is scheduled twice. The later one replaces the earlier and goes to the end, so the list
    // is "second", "again" and index 1 holds the new title.
    EXPECT_TRUE(notifications->Schedule({.id = 1, .channelId = "daily", .title = "again", .fireTime = at}));
    const auto scheduled = notifications->Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[1].title, "again");
    notifications->CancelAll();
    EXPECT_TRUE(notifications->Scheduled().empty());
    EXPECT_EQ(notifications->Channels().size(), 1u) << "cancelling keeps the channels";
}

TEST(PlatformServices, AnalyticsRefusesMoreThanTenParametersAndLogsOnlyWhenAsked) {
    Logger logger;
    CapturedLog log(logger);
    Logger::SetCurrent(&logger);
    DesktopAnalytics analytics;
    AnalyticsParameters ten;
    // Ten parameters, p0 to p9, are the most that is accepted; p10 goes one over.
    for (int i = 0; i < 10; ++i) ten.emplace_back(fmt::format("p{}", i), int64_t{i});
    AnalyticsParameters eleven = ten;
    eleven.emplace_back("p10", std::string("x"));

    EXPECT_EQ(analytics.CustomEvent("GamePlay", "Run_Stats", ten), AnalyticsResult::Dropped);
    // The count is checked even while logging is off: ten are Dropped, but eleven are refused as
    // TooManyParameters.
    EXPECT_EQ(analytics.CustomEvent("GamePlay", "Run_Stats", eleven), AnalyticsResult::TooManyParameters);
    EXPECT_TRUE(log.Entries().empty());

    analytics.SetToLog(true);
    EXPECT_EQ(analytics.CustomEvent("Misc", "ShowMenu", {{"PageName", std::string("Shop")}, {"Gems", true}}),
              AnalyticsResult::Recorded);
    // Text values are quoted, and a boolean is written as True with a capital.
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Misc / ShowMenu PageName=\"Shop\" Gems=True"));
    analytics.Transaction("gems_100", 0.99, "EUR", "secret-receipt", "secret-signature");
    EXPECT_TRUE(log.Contains(LogLevel::Log, "gems_100"));
    // The product may appear in the log, but the receipt and signature passed with it must not.
    EXPECT_FALSE(log.Contains(LogLevel::Log, "secret"));
    // The logger is local to this test, so the global pointer has to be cleared before it goes out
    // of scope.
    Logger::SetCurrent(nullptr);
}

}  // namespace
