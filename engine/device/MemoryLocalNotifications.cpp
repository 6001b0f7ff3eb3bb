/*
 * Keeps channels unique by id and appends each sent notification to a list under a fresh id.
 */
#include "engine/device/MemoryLocalNotifications.h"

namespace rw {

void MemoryLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& existing : _channels) {
        // A known id takes only the new name and description; its other settings, such as
        // importance, stay as first registered.
        if (existing.id == channel.id) {
            existing.name = channel.name;
            existing.description = channel.description;
            return;
        }
    }
    _channels.push_back(channel);
}

// The channel id is stored without checking that such a channel is registered.
int32_t MemoryLocalNotifications::Send(const Notification& notification, const std::string& channelId) {
    // Ids stop at the top of their range rather than wrap.
    const int32_t id = _nextId;
    if (_nextId < INT32_MAX) ++_nextId;
    _scheduled.push_back(ScheduledNotification{id, channelId, notification});
    return id;
}

}  // namespace rw
