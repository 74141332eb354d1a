#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {

/// A channel that local notifications are sent on.
struct NotificationChannel {
    static constexpr int kDefaultImportance = 3;

    std::string id;
    std::string name;
    std::string description;
    int importance = kDefaultImportance;
};

/// A notification that the device shows at `fireTime`, while the game is in the background.
struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

/// The device's local notifications.
class Notifications {
public:
    virtual ~Notifications() = default;
    /// Adds the channel, or replaces the one with its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
    /// Schedules the notification, replacing one with the same id; false when its channel is not registered.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    /// The notifications still to fire, in the order they were scheduled.
    virtual std::vector<LocalNotification> Scheduled() const = 0;
};

}  // namespace engine
