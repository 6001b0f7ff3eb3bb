#pragma once

#include <chrono>
#include <string>

#include "engine/device/LocalNotifications.h"
#include "services/notification/NotificationStrategy.h"

namespace Brenmoor::Notification {

// Schedules the reminders that invite the player back, on the app's one notification channel of the
// device's local-notification service. Holds no state: the channel and the schedule live in the service.
// Each public operation first makes sure the channel exists.
class NotificationService {
  public:
    NotificationService() = delete;

    // Cancels what was scheduled when the strategy asks, then schedules one notification per day offset of
    // its type, each at the current time plus that many days.
    static void CreateFromStrategy(const Models::NotificationStrategy& notificationStrategy);
    // Schedules one notification on the app's channel.
    static void CreateNotification(const std::string& title, const std::string& text,
                                   std::chrono::system_clock::time_point sendTime);
    static void CancelAll();

  private:
    // The app's channel, built afresh on every use; told apart from others by its id.
    static rw::NotificationChannel GetAndroidChannel();
    static void EnsureChannel();
};

}  // namespace Brenmoor::Notification
