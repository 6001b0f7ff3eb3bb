#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// A category of notifications the user can tune on the device, told apart by id.
struct NotificationChannel {
    static constexpr int IMPORTANCE_DEFAULT = 3;
    static constexpr int VISIBILITY_PRIVATE = 0;

    std::string id;
    std::string name;
    std::string description;
    int importance = IMPORTANCE_DEFAULT;
    int lockScreenVisibility = VISIBILITY_PRIVATE;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
};

// What a notification shows and when.
struct Notification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
};

struct ScheduledNotification {
    int32_t id = 0;
    std::string channelId;
    Notification notification;
};

// The device's local-notification service: it keeps channels and scheduled notifications beyond the life
// of the program and shows each notification at its fire time.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;

    // Every registered channel, in the order of registration.
    virtual std::vector<NotificationChannel> Channels() = 0;
    // Adds the channel. A channel whose id is already registered keeps its settings and takes only the new
    // name and description, as a phone does.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification on the channel; returns its id.
    virtual int32_t Send(const Notification& notification, const std::string& channelId) = 0;
    // Cancels every notification of the program, scheduled ones included.
    virtual void CancelAll() = 0;
    // Everything scheduled, in the order it was sent.
    virtual std::vector<ScheduledNotification> Scheduled() = 0;
};

}  // namespace rw
