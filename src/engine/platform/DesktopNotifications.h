#pragma once
#include "engine/platform/Notifications.h"

namespace engine {

/// A desktop shows nothing while the game is closed: the notifications are kept in memory, so the game's schedule
/// can be seen and tested.
class DesktopNotifications : public Notifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() const override { return m_Channels; }
    bool Schedule(const LocalNotification& notification) override;
    void CancelAll() override { m_Scheduled.clear(); }
    std::vector<LocalNotification> Scheduled() const override { return m_Scheduled; }

private:
    std::vector<NotificationChannel> m_Channels;
    std::vector<LocalNotification> m_Scheduled;
};

}  // namespace engine
