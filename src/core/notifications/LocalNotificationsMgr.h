#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/time/DateTime.h"

namespace game {

/// Reminds the player of the new daily challenge while the game is in the background: on every pause and at
/// quit it replaces the scheduled reminders by seven new ones, one a day from the daily word's expiry. It also
/// empties the list of notifications that older versions scheduled through the plug-in.
class LocalNotificationsMgr final : public SingletonComponent<LocalNotificationsMgr> {
    DESCRIBED(LocalNotificationsMgr);

public:
    /// A notification scheduled through the plug-in.
    struct NotificationData {
        int32_t id = 0;
        /// From the moment of scheduling.
        int32_t minutes = 0;
        std::string body;
        std::string title;
        std::string sound;
    };

    /// The plug-in's notifications, as stored.
    struct Notifications {
        std::vector<NotificationData> notifications;
    };

    /// Hands out text keys in a shuffled order, shuffling again after each round.
    struct RandomTextSelector {
        explicit RandomTextSelector(std::vector<std::string> keys);
        /// The next key, or none for an empty list.
        std::optional<std::string> GetNextTextId();
        /// The next key's text in the current language, or none.
        std::optional<std::string> GetNextTextLocalised();

        std::vector<std::string> textIds;
        int32_t id = 0;
    };

    static constexpr int32_t kMaxNotifications = 20;
    static constexpr int kDailyReminders = 7;
    static constexpr std::string_view kStoredSettingsKey_Notifications =
        "com.brackwell.localnotifications.notifications";

    void OnStarted() override;
    void OnApplicationQuit() override;

    /// True schedules the reminders, false empties the plug-in's list.
    void ApplicationPause(bool isPaused);
    /// Replaces every scheduled notification by the daily reminders (and the debug one when asked for).
    void CreateLocalNotifications();
    /// The seven reminders from `expiry`, the daily word's expiry time; none while the first word runs (hour 23).
    void ScheduleDailyReminders(const engine::DateTime& expiry);
    /// Cancels and empties the plug-in's list.
    void ClearLocalNotifications();
    void LoadNotifications();
    void SaveNotifications();
    void Test();
    bool HasCreatedNotitifications() const { return nextNotificationId > 0; }
    const std::string& GetDefaultSound() const { return androidNotificationSound; }

    /// Schedules a plug-in notification at a time of day `dayOffset` days ahead; -1 takes the next free id.
    void CreateNotification(std::string_view message, int32_t dayOffset, int32_t timeHours, int32_t timeMinutes,
                            int32_t notificationId = -1);
    void CreateNotificationNative(NotificationData data);
    /// Throws std::runtime_error once every id is taken.
    int32_t GetNextNotificationId();

    bool debugNotification = false;
    std::vector<int32_t> idleDays{1, 2, 3, 7, 14, 21};
    int32_t idleHour = 8;
    int32_t idleMinute = 55;
    std::vector<std::string> idleTextIds;
    std::vector<int32_t> challengeDays{2, 3};
    int32_t challengeHour = 20;
    int32_t challengeMinute = 0;
    std::vector<std::string> dailyChallengeTextIds;
    std::string androidNotificationSound = "push_notification.mp3";
    std::string iosNotificationSound = "push_notification.wav";
    int32_t nextNotificationId = 0;
    Notifications pendingNotifications;
    std::optional<RandomTextSelector> idleTextSelector;
    std::optional<RandomTextSelector> challengeTextSelector;
};

}  // namespace game
