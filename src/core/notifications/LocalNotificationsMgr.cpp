/*
 * Schedules daily challenge reminders through the platform's notification service when the game
 * pauses or quits, and looks after a separate, stored list of plug-in notifications. At start the
 * stored list is loaded, cancelled record by record and saved empty; later pause events create
 * reminders and resume events clear the plug-in list again. The two routes share no records:
 * CancelAll acts on the service, ClearLocalNotifications on the plug-in's list. Times are worked
 * out in local ticks and converted to the system clock just before the service gets them.
 */
#include "core/notifications/LocalNotificationsMgr.h"

#include <chrono>

#include "core/debug/WispcatHelper.h"
#include "core/notifications/LocalNotificationsAndroid.h"
#include "core/random/Random_Shuffle.h"
#include "core/wispcat/Wispcat.h"
#include "engine/json/Json.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Strings.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

// The id counter, the pending list and the two selectors are left out: they are run-time state,
// filled from the settings, by OnStarted or while scheduling.
DESCRIBE(LocalNotificationsMgr, engine::Component) {
    FIELD(debugNotification);
    FIELD(idleDays);
    FIELD(idleHour);
    FIELD(idleMinute);
    FIELD(idleTextIds);
    FIELD(challengeDays);
    FIELD(challengeHour);
    FIELD(challengeMinute);
    FIELD(dailyChallengeTextIds);
    FIELD(androidNotificationSound);
    FIELD(iosNotificationSound);
    METHOD(CreateLocalNotifications);
    METHOD(ClearLocalNotifications);
    METHOD(Test);
}

namespace {
constexpr std::string_view kProductName = "Rumble Run";
constexpr std::string_view kDailyChannel = "daily";
constexpr std::string_view kDebugChannel = "debug";
constexpr int kLastHourOfTheFirstWord = 23;
// Lies outside the reminders' ids, 1 to 7, so the debug notification and the reminders never share
// an id.
constexpr int32_t kDebugNotificationId = 100;

struct ReminderText {
    std::string_view title;
    std::string_view body;
};
constexpr ReminderText kFrench{"Les défis quotidiens sont disponibles !",
                               "Termine le défi du jour et gagne une récompense"};
constexpr ReminderText kEnglish{"New Daily Challenge Available!", "Complete the daily challenge and receive a reward"};

engine::Notifications* Service() {
    return engine::World::Get().GetPlatform().notifications.get();
}

engine::WallClock& Clock() {
    return engine::World::Get().GetWallClock();
}

/// Local ticks as a moment of the system clock.
std::chrono::system_clock::time_point FromLocalTicks(int64_t localTicks) {
    // With an offset of two hours, 20:00 local becomes 18:00 UTC. The offset is looked up for the
    // given moment, not for the present one. Subtracting the Unix epoch then gives the count that
    // system_clock starts from.
    const int64_t utc = localTicks - Clock().UtcOffsetTicks(localTicks);
    const std::chrono::duration<int64_t, std::ratio<1, engine::kTicksPerSecond>> sinceEpoch(utc -
                                                                                            engine::kUnixEpochTicks);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

// The offset is added to the ticks themselves, so Hour and the time of day read from the result
// are local.
engine::DateTime LocalNow() {
    const int64_t utc = Clock().UtcTicks();
    return engine::DateTime(utc + Clock().UtcOffsetTicks(utc), engine::DateTimeKind::Local);
}

std::optional<engine::DateTime> DailyWordExpiry() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    if (!letters) return std::nullopt;
    return letters->WordExpiryTime();
}

// Gives an empty string when there is no localisation manager, which makes the reminders fall back
// to English.
std::string CurrentLanguageCode() {
    const LocalisationManager* texts = LocalisationManager::Instance().Get();
    return texts ? texts->CurrentLanguage() : std::string();
}

void RegisterChannel(engine::Notifications& service, std::string_view id, std::string_view name,
                     std::string_view description) {
    service.RegisterChannel({std::string(id), std::string(name), std::string(description),
                             engine::NotificationChannel::kDefaultImportance});
}

// Accepts a number stored either as a JSON number or as a string, so 12 and "12" both give 12.
std::optional<int32_t> DecimalOf(const engine::Json& value) {
    return engine::Strings::ParseInt(value.IsString() ? value.AsString() : value.Dump());
}

/// The stored list, or none when it is not an array of JSON texts of complete records.
std::optional<std::vector<LocalNotificationsMgr::NotificationData>> ParseLegacyList(std::string_view text) {
    const std::optional<engine::Json> outer = engine::Json::Parse(text);
    if (!outer || !outer->IsArray()) return std::nullopt;
    std::vector<LocalNotificationsMgr::NotificationData> list;
    for (const engine::Json& element : outer->AsArray()) {
        // Each element is normally a string that itself contains JSON, the form SaveNotifications
        // writes, so it is parsed a second time. A plain object is accepted too, by way of its
        // dump.
        const std::optional<engine::Json> record =
            engine::Json::Parse(element.IsString() ? element.AsString() : element.Dump());
        if (!record || !record->IsObject()) return std::nullopt;
        const std::optional<int32_t> id = DecimalOf((*record)["id"]);
        const std::optional<int32_t> minutes = DecimalOf((*record)["minutes"]);
        // One bad record rejects the whole list, so the caller never gets part of it. An empty
        // array is valid and gives an empty list.
        if (!id || !minutes) return std::nullopt;
        list.push_back({*id, *minutes, (*record)["body"].AsString(), (*record)["title"].AsString(),
                        (*record)["sound"].AsString()});
    }
    return list;
}
}  // namespace

LocalNotificationsMgr::RandomTextSelector::RandomTextSelector(std::vector<std::string> keys)
    : textIds(std::move(keys)) {
    Random_Shuffle::Shuffle(std::span(textIds));
}

std::optional<std::string> LocalNotificationsMgr::RandomTextSelector::GetNextTextId() {
    // Must come first: with no keys, the code below would shuffle nothing and then read element 0
    // of an empty vector.
    if (textIds.empty()) return std::nullopt;
    // The counter is the position of the next key. With three keys, calls one to three return
    // positions 0, 1 and 2; the fourth finds 3, shuffles and starts again at 0. The first key of a
    // new round can equal the last of the old one.
    if (id >= static_cast<int32_t>(textIds.size())) {
        id = 0;
        Random_Shuffle::Shuffle(std::span(textIds));
    }
    return textIds[static_cast<size_t>(id++)];
}

std::optional<std::string> LocalNotificationsMgr::RandomTextSelector::GetNextTextLocalised() {
    // Uses up a key just as GetNextTextId does, so mixed calls to the two share one round.
    const std::optional<std::string> key = GetNextTextId();
    if (!key) return std::nullopt;
    return LocalisationManager::Text(*key);
}

void LocalNotificationsMgr::OnStarted() {
    // Loading must come before clearing: clearing cancels the records held in memory and then
    // saves an empty list, so the other order would overwrite the stored records before they could
    // be cancelled.
    LoadNotifications();
    ClearLocalNotifications();
    if (GameController* controller = GameController::Instance().Get()) {
        controller->PauseCallback().Add(this, &LocalNotificationsMgr::ApplicationPause);
    }
    // Each selector shuffles its own copy, so the configured lists keep their order.
    idleTextSelector.emplace(idleTextIds);
    challengeTextSelector.emplace(dailyChallengeTextIds);
    // The toggle's callback holds a reference and checks it on use instead of capturing a bare
    // pointer, as the toggle may be used after this component has gone.
    engine::Ref<LocalNotificationsMgr> self(this);
    Wispcat::AddToggle(WispcatHelper::ToggleId_LocalNotificationTest, "Debug Local Notifications", debugNotification,
                       [self](bool state) {
                           if (LocalNotificationsMgr* manager = self.Get()) manager->debugNotification = state;
                       });
}

void LocalNotificationsMgr::OnApplicationQuit() {
    // The counter rises just when GetNextNotificationId hands out an id, not when reminders are
    // scheduled. Quitting after a pause therefore schedules them again, which is harmless because
    // the old ones are cancelled first.
    if (nextNotificationId <= 0) CreateLocalNotifications();
}

void LocalNotificationsMgr::ApplicationPause(bool isPaused) {
    if (isPaused) {
        CreateLocalNotifications();
    } else {
        ClearLocalNotifications();
    }
}

void LocalNotificationsMgr::CreateLocalNotifications() {
    engine::Log::Info("[LocalNotifications] Adding notifications");
    engine::Notifications* service = Service();
    if (!service) return;
    // Without this, every pause would add to what is already scheduled. It also runs before the
    // expiry is known, so if there is no letter manager, or the first word is still running, the
    // old reminders go and no new ones replace them.
    service->CancelAll();
    if (debugNotification) {
        RegisterChannel(*service, kDebugChannel, "Debug channel", "Debug Notifications");
        engine::LocalNotification debug;
        debug.id = kDebugNotificationId;
        debug.channelId = kDebugChannel;
        debug.title = "1 MINUTE TEST NOTIFICATION!";
        debug.body = "it is one minute since something happened";
        debug.fireTime = FromLocalTicks(LocalNow().Ticks() + engine::TimeSpan::kTicksPerMinute);
        service->Schedule(debug);
    }
    RegisterChannel(*service, kDailyChannel, "Dailychallenge channel", "Daily Notifications");
    if (const std::optional<engine::DateTime> expiry = DailyWordExpiry()) ScheduleDailyReminders(*expiry);
}

void LocalNotificationsMgr::ScheduleDailyReminders(const engine::DateTime& expiry) {
    engine::Notifications* service = Service();
    if (!service || expiry.Hour() == kLastHourOfTheFirstWord) return;
    for (int d = 0; d < kDailyReminders; ++d) {
        // Just the exact code "fr" selects French; any other language, or none, gets English.
        const ReminderText& text = CurrentLanguageCode() == "fr" ? kFrench : kEnglish;
        engine::LocalNotification reminder;
        reminder.id = d + 1;
        reminder.channelId = kDailyChannel;
        reminder.title = text.title;
        reminder.body = text.body;
        reminder.smallIcon = "icon_small";
        reminder.largeIcon = "icon_large";
        // An expiry on the 10th at 00:00 gives ids 1 to 7, firing on the 10th to the 16th at
        // 00:00. Each day is converted separately, with the offset looked up for its own ticks.
        reminder.fireTime = FromLocalTicks(expiry.Ticks() + d * engine::TimeSpan::kTicksPerDay);
        service->Schedule(reminder);
    }
}

// Leaves the service's reminders alone, so those scheduled at the last pause stay in place after a
// resume until the next CreateLocalNotifications.
void LocalNotificationsMgr::ClearLocalNotifications() {
    engine::Log::Info("[LocalNotifications] Clearing all notifications");
    for (const NotificationData& record : pendingNotifications.notifications) {
        LocalNotificationsAndroid::CancelNotification(record.id, record.minutes, record.body, record.title,
                                                      record.sound);
    }
    pendingNotifications.notifications.clear();
    // Ids can start again from 0 because every record that held one has just been cancelled.
    nextNotificationId = 0;
    SaveNotifications();
}

void LocalNotificationsMgr::LoadNotifications() {
    const std::string text = engine::World::Get().GetSettings().GetText(kStoredSettingsKey_Notifications).value_or("");
    // Emptied first, so a missing or unreadable text leaves no old records behind.
    pendingNotifications.notifications.clear();
    if (!text.empty()) {
        if (auto list = ParseLegacyList(text)) {
            pendingNotifications.notifications = std::move(*list);
        } else {
            engine::Log::Warning("[LocalNotifications] The stored notifications could not be read; starting empty");
        }
    }
    engine::Log::Info("[LocalNotifications] Loaded {} notifications", pendingNotifications.notifications.size());
}

void LocalNotificationsMgr::SaveNotifications() {
    engine::Json list = engine::Json::MakeArray();
    for (const NotificationData& record : pendingNotifications.notifications) {
        engine::Json object = engine::Json::MakeObject();
        object.Set("id", record.id);
        object.Set("minutes", record.minutes);
        object.Set("body", record.body);
        object.Set("title", record.title);
        object.Set("sound", record.sound);
        // Pushes the record as text, not as an object, to keep the doubly encoded form that
        // ParseLegacyList expects.
        list.Push(object.Dump());
    }
    engine::World::Get().GetSettings().SetText(kStoredSettingsKey_Notifications, list.Dump());
    engine::Log::Info("[LocalNotifications] Saved {} notifications", pendingNotifications.notifications.size());
}

void LocalNotificationsMgr::Test() {
    ClearLocalNotifications();
    CreateLocalNotifications();
}

void LocalNotificationsMgr::CreateNotification(std::string_view message, int32_t dayOffset, int32_t timeHours,
                                               int32_t timeMinutes, int32_t notificationId) {
    // The id is taken before the time is checked, so a message ignored as past still uses one up.
    if (notificationId == -1) notificationId = GetNextNotificationId();
    const engine::DateTime now = LocalNow();
    const int64_t timeOfDay = now.Ticks() % engine::TimeSpan::kTicksPerDay;
    // Minutes from today's midnight to the target, less the time already gone today. At 18:30, day
    // 0 at 20:00 gives 1200 - 1110 = 90 minutes; day 1 at 8:55 gives 1975 - 1110 = 865; day 0 at
    // 8:55 gives -575 and is ignored. The 64-bit factors keep large offsets from overflowing.
    const int64_t delay =
        (int64_t{dayOffset} * 24 * 60 + int64_t{timeHours} * 60 + timeMinutes) * engine::TimeSpan::kTicksPerMinute -
        timeOfDay;
    if (delay < 0) {
        engine::Log::Info("[LocalNotifications] Ignored message as it is in the past:{}d {}h {}m Message:{}", dayOffset,
                          timeHours, timeMinutes, message);
        return;
    }
    const engine::DateTime shownAt(now.Ticks() + delay, engine::DateTimeKind::Local);
    const int64_t utc = Clock().UtcTicks();
    const engine::TimeSpan offset(Clock().UtcOffsetTicks(utc));
    engine::Log::Info(
        "[LocalNotifications] Creating local notification ID:{} for day:{} hour:{} minute:{} will be shown at: {} with "
        "message: {} ",
        notificationId, dayOffset, timeHours, timeMinutes, shownAt.ToString("H:mm:ss zzz dd/MM/yy ", offset), message);
    NotificationData data;
    data.id = notificationId;
    // Whole minutes, rounded down but at least 1: a delay of 30 seconds becomes 1 minute, and so
    // does one of 90 seconds.
    data.minutes = static_cast<int32_t>(std::max<int64_t>(1, delay / engine::TimeSpan::kTicksPerMinute));
    data.body = message;
    data.title = kProductName;
    data.sound = androidNotificationSound;
    CreateNotificationNative(std::move(data));
}

void LocalNotificationsMgr::CreateNotificationNative(NotificationData data) {
    // Lets callers that build their own record leave the sound empty and get the default.
    if (data.sound.empty()) data.sound = androidNotificationSound;
    LocalNotificationsAndroid::ScheduleNotification(data.id, data.minutes, data.body, data.title, data.sound);
    // The record is remembered so that ClearLocalNotifications can cancel it later with the same
    // values. The move comes last because the call above still reads the record.
    pendingNotifications.notifications.push_back(std::move(data));
}

int32_t LocalNotificationsMgr::GetNextNotificationId() {
    // Ids run from 0 to 19, so the twenty-first request without a clear in between throws. Ids
    // that callers choose themselves are not counted.
    if (nextNotificationId >= kMaxNotifications) {
        throw std::runtime_error(
            "Maximum local notification indexes reached. Add more to kMaxNotification or reduce your usage!");
    }
    return nextNotificationId++;
}

}  // namespace game
