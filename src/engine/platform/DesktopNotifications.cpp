/*
 * Keeps channels and notifications in two lists, with ids as keys. Nothing here fires a
 * notification or drops it once its time has passed. A channel has to be registered before a
 * notification that names it can be scheduled.
 */
#include "engine/platform/DesktopNotifications.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto found = std::ranges::find(m_Channels, channel.id, &NotificationChannel::id);
    if (found == m_Channels.end()) {
        m_Channels.push_back(channel);
    } else {
        *found = channel;
    }
}

bool DesktopNotifications::Schedule(const LocalNotification& notification) {
    if (std::ranges::find(m_Channels, notification.channelId, &NotificationChannel::id) == m_Channels.end()) {
        Log::Warning("[Notifications] no channel {} for notification {}", notification.channelId, notification.id);
        return false;
    }
    // Erasing and appending, not overwriting in place, keeps the list in scheduling order: with
    // ids 1 and 2 listed, scheduling 1 again leaves 2, 1.
    const auto found = std::ranges::find(m_Scheduled, notification.id, &LocalNotification::id);
    if (found != m_Scheduled.end()) m_Scheduled.erase(found);
    m_Scheduled.push_back(notification);
    return true;
}

}  // namespace engine
