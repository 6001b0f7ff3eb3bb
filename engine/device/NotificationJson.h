#pragma once

#include <nlohmann/json.hpp>

#include "engine/device/LocalNotifications.h"

namespace rw {

// The JSON forms of channels and scheduled notifications, shared by the stored file and the command
// line. A scheduled notification carries its fire time twice: "fireTime" in local ISO 8601 for people and
// "fireTimeMs" (milliseconds since 1970 UTC) for reading back. The readers throw nlohmann::json::exception
// on a missing field or a field of the wrong kind, and std::out_of_range on a number that is not whole or
// does not fit its field.
nlohmann::json ToJson(const NotificationChannel& channel);
nlohmann::json ToJson(const ScheduledNotification& scheduled);
NotificationChannel ChannelFromJson(const nlohmann::json& json);
ScheduledNotification ScheduledFromJson(const nlohmann::json& json);
// A notification id: a whole number of 32 bits.
int32_t IdFromJson(const nlohmann::json& json);

}  // namespace rw
