/*
 * Checks the two ways of scheduling local notifications: the engine's notification service, and an
 * older plugin path that keeps its own list of records in the settings. The fixture fixes the wall
 * clock and puts an in-memory service into the platform, so the tests can read back fire times,
 * channels and titles. The manager starts on the first world step, when it loads the stored plugin
 * list; settings, platform name and activity must therefore be in place before Start. Rescheduling
 * replaces earlier notifications instead of adding to them.
 */
#include "core/notifications/LocalNotificationsMgr.h"

#include "core/CoreTest.h"
#include "core/notifications/LocalNotificationsAndroid.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/PlatformServices.h"
#include "engine/settings/Settings.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/WallClock.h"
#include "ui/localisation/LocalisationManager.h"

namespace {

using game::LocalNotificationsAndroid;
using game::LocalNotificationsMgr;

constexpr std::string_view kKey = LocalNotificationsMgr::kStoredSettingsKey_Notifications;

/// Noon on 2027-01-05 in a zone one hour ahead, with the notifications kept in memory.
class LocalNotificationsMgrTest : public test::CoreTest {
protected:
    LocalNotificationsMgrTest() {
        // The zone offset is given in ticks: 11:00 UTC plus one hour makes it 12:00 local. The
        // clock also takes the world's clock, so its time moves on as frames are stepped.
        const int64_t oneHour = 3600 * engine::kTicksPerSecond;
        const engine::DateTime noonUtc(2027, 1, 5, 11, 0, 0, 0, engine::DateTimeKind::Utc);
        world->SetWallClock(std::make_unique<engine::FixedWallClock>(noonUtc.Ticks(), world.Clock(), oneHour));
        auto notifications = std::make_unique<engine::DesktopNotifications>();
        // The platform takes ownership on the next line; this plain pointer is kept for the tests
        // to look inside and stays valid until the service is replaced.
        m_Notifications = notifications.get();
        world->GetPlatform().notifications = std::move(notifications);
    }

    LocalNotificationsMgr& Start() {
        auto& manager = world.Make<LocalNotificationsMgr>("Notifications");
        // One step lets the manager run its start code before the test uses it. It also moves the
        // clock slightly past noon, which the minute counts and fire times below have to allow
        // for.
        world.Step();
        return manager;
    }

    // Turns a UTC time in January 2027 into the type of a notification's fire time. Tests state
    // local times to the manager and compare in UTC, so 8:00 local is written as 7:00 here.
    static std::chrono::system_clock::time_point Utc(int day, int hour, int minute) {
        const engine::DateTime utc(2027, 1, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
        return std::chrono::system_clock::from_time_t(utc.ToUnixSeconds());
    }

    engine::DesktopNotifications* m_Notifications = nullptr;
};

TEST_F(LocalNotificationsMgrTest, SevenDailyRemindersFromTheWordsExpiry) {
    LocalNotificationsMgr& manager = Start();
    const engine::DateTime tomorrowEight(2027, 1, 6, 8, 0, 0, 0, engine::DateTimeKind::Local);
    manager.CreateLocalNotifications();  // registers the channel
    manager.ScheduleDailyReminders(tomorrowEight);
    // The second, identical call must not double the reminders: seven are expected, not fourteen.
    manager.ScheduleDailyReminders(tomorrowEight);
    const auto scheduled = m_Notifications->Scheduled();
    ASSERT_EQ(scheduled.size(), 7u);
    for (size_t d = 0; d < scheduled.size(); ++d) {
        // One reminder a day at the same time: d = 0 gives 6 January 07:00 UTC, which is 8:00
        // local, and d = 6 gives 12 January.
        EXPECT_EQ(scheduled[d].fireTime, Utc(6 + static_cast<int>(d), 7, 0)) << d;
        EXPECT_EQ(scheduled[d].channelId, "daily");
        EXPECT_EQ(scheduled[d].title, "New Daily Challenge Available!");
        EXPECT_EQ(scheduled[d].largeIcon, "icon_large");
    }

    manager.CreateLocalNotifications();
    EXPECT_TRUE(m_Notifications->Scheduled().empty()) << "cancelled, and no daily word to follow";
    // This expiry falls on the clock's own local day, unlike the one above, which falls on the
    // next day.
    manager.ScheduleDailyReminders(engine::DateTime(2027, 1, 5, 23, 59, 59, 0, engine::DateTimeKind::Local));
    EXPECT_TRUE(m_Notifications->Scheduled().empty()) << "none while the first word runs";
}

TEST_F(LocalNotificationsMgrTest, RemindersAreInFrenchOnlyWhileTheGameSpeaksFrench) {
    LocalNotificationsMgr& manager = Start();
    auto& texts = world.Make<game::LocalisationManager>("Localisation");
    const engine::DateTime tomorrowEight(2027, 1, 6, 8, 0, 0, 0, engine::DateTimeKind::Local);
    // Brazilian Portuguese stands for a language without reminder texts of its own, and gets the
    // English title.
    for (const auto& [language, title] : {std::pair{"fr", "Les défis quotidiens sont disponibles !"},
                                          std::pair{"pt_br", "New Daily Challenge Available!"}}) {
        texts.LoadLocalisation(language);
        // Cancels the reminders left from the previous language, so that the first one scheduled
        // belongs to the language just loaded.
        manager.CreateLocalNotifications();
        manager.ScheduleDailyReminders(tomorrowEight);
        ASSERT_FALSE(m_Notifications->Scheduled().empty());
        EXPECT_EQ(m_Notifications->Scheduled().front().title, title) << language;
    }
}

TEST_F(LocalNotificationsMgrTest, TheDebugCheckBoxAddsAOneMinuteNotification) {
    LocalNotificationsMgr& manager = Start();
    manager.debugNotification = true;
    // Pausing the application is what triggers the scheduling; the test doesn't call
    // CreateLocalNotifications itself.
    manager.ApplicationPause(true);
    const auto scheduled = m_Notifications->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].channelId, "debug");
    EXPECT_EQ(scheduled[0].title, "1 MINUTE TEST NOTIFICATION!");
    // The clock started at 11:00 UTC, so the target is 11:01. The tolerance of one second absorbs
    // the frame that Start has already run.
    EXPECT_NEAR(std::chrono::duration<double>(scheduled[0].fireTime - Utc(5, 11, 1)).count(), 0, 1);
    // Two channels are registered although only the debug one has a notification.
    EXPECT_EQ(m_Notifications->Channels().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "[LocalNotifications] Adding notifications"));
}

TEST_F(LocalNotificationsMgrTest, AStoredPluginListIsCancelledAndEmptiedAtStart) {
    world->GetPlatform().device.platform = "Android";
    std::vector<std::string> calls;
    // Stands in for the Android activity. Each plugin call is flattened to the method name
    // followed by its text and int32 arguments, in order, so a whole call can be compared as one
    // string.
    LocalNotificationsAndroid::SetCurrentActivity(
        [&](std::string_view method, const std::vector<LocalNotificationsAndroid::Arg>& args) {
            std::string call(method);
            for (const auto& arg : args) {
                if (const auto* text = std::get_if<std::string>(&arg)) call += " " + *text;
                if (const auto* number = std::get_if<int32_t>(&arg)) call += " " + std::to_string(*number);
            }
            calls.push_back(call);
        });
    // The stored form is a JSON array of strings, each of which is itself the JSON text of one
    // record; hence the escaped quotes. The second record has its id and minutes as text, and they
    // must be read as 1 and 9.
    world->GetSettings().SetText(
        kKey, R"(["{\"id\":0,\"minutes\":5,\"body\":\"b0\",\"title\":\"t0\",\"sound\":\"s\"}",)"
              R"("{\"id\":\"1\",\"minutes\":\"9\",\"body\":\"b1\",\"title\":\"t1\",\"sound\":\"s\"}"])");
    Start();
    // The activity is handed over before the first cancellation, and each cancellation passes id,
    // minutes, body, title and sound of its record.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetMainActivity", "CancelNotification 0 5 b0 t0 s",
                                               "CancelNotification 1 9 b1 t1 s"}));
    // The emptied list is written back, so the next start won't cancel the same records again.
    EXPECT_EQ(world->GetSettings().GetText(kKey), "[]");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "[LocalNotifications] Loaded 2 notifications"));
}

TEST_F(LocalNotificationsMgrTest, MissingEmptyOrBrokenListsLoadEmpty) {
    LocalNotificationsMgr& manager = Start();
    // Besides text that isn't JSON, this includes a well-formed record whose id can't be read as a
    // number. The manager is already started, so each value is loaded by an explicit call.
    for (const char* stored : {"", "not json", R"(["{\"id\":\"x\"}"])"}) {
        world->GetSettings().SetText(kKey, stored);
        manager.LoadNotifications();
        EXPECT_TRUE(manager.pendingNotifications.notifications.empty()) << stored;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be read"));
}

TEST_F(LocalNotificationsMgrTest, PluginSchedulingHandsOutTwentyIds) {
    LocalNotificationsMgr& manager = Start();
    // The arguments after the message are days ahead, hour and minute. It is just past noon, so
    // 9:00 today has gone by and the message is dropped, yet it still uses up an id.
    manager.CreateNotification("past", 0, 9, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Ignored message as it is in the past:0d 9h 0m Message:past"));
    manager.CreateNotification("later", 1, 12, 30);
    ASSERT_EQ(manager.pendingNotifications.notifications.size(), 1u);
    const auto& record = manager.pendingNotifications.notifications[0];
    // From just after noon to 12:30 tomorrow is slightly less than 24 h 30 min; truncating to
    // whole minutes gives 1440 + 29 = 1469.
    EXPECT_EQ(record.minutes, 24 * 60 + 29) << "a frame past noon, the part minute dropped";
    EXPECT_EQ(record.sound, "push_notification.mp3");
    EXPECT_TRUE(manager.HasCreatedNotitifications());
    manager.SaveNotifications();
    // The quotes are searched for with their backslashes because each record is stored as a string
    // inside the array.
    EXPECT_NE(world->GetSettings().GetText(kKey).value_or("").find(R"({\"id\":1,\"minutes\":1469,\"body\":\"later\")"),
              std::string::npos)
        << "the past one took id 0";

    while (manager.nextNotificationId < LocalNotificationsMgr::kMaxNotifications) manager.GetNextNotificationId();
    EXPECT_THROW(manager.GetNextNotificationId(), std::runtime_error);
}

TEST(RandomTextSelectorTest, CyclesThroughEveryKeyEachRound) {
    test::TestWorld world;
    LocalNotificationsMgr::RandomTextSelector selector({"a", "b", "c"});
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) seen.push_back(*selector.GetNextTextId());
    // The order within a round is random, so each group of three is sorted on its own. Sorting all
    // six together would hide a key that came twice in one round and was absent from the other.
    std::sort(seen.begin(), seen.begin() + 3);
    std::sort(seen.begin() + 3, seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    // With no keys there is nothing to select, and the result is empty instead of an error.
    EXPECT_FALSE(LocalNotificationsMgr::RandomTextSelector({}).GetNextTextId());
}

}  // namespace
