#pragma once

#include "engine/device/LocalNotifications.h"

namespace rw {

// Channels and notifications kept in memory only: the fallback before the real service is opened, and the
// base of the stored and recording services.
class MemoryLocalNotifications : public LocalNotifications {
  public:
    std::vector<NotificationChannel> Channels() override { return _channels; }
    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Send(const Notification& notification, const std::string& channelId) override;
    void CancelAll() override { _scheduled.clear(); }
    std::vector<ScheduledNotification> Scheduled() override { return _scheduled; }

  protected:
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    int32_t _nextId = 1;
};

}  // namespace rw
