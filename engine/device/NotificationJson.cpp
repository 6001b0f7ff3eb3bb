#include "engine/device/NotificationJson.h"

#include "engine/device/LocalTime.h"

namespace rw {

nlohmann::json ToJson(const NotificationChannel& channel) {
    return {
        {"id", channel.id},
        {"name", channel.name},
        {"description", channel.description},
        {"importance", channel.importance},
        {"lockScreenVisibility", channel.lockScreenVisibility},
        {"canBypassDnd", channel.canBypassDnd},
        {"canShowBadge", channel.canShowBadge},
        {"enableLights", channel.enableLights},
        {"enableVibration", channel.enableVibration},
        {"vibrationPattern", channel.vibrationPattern},
    };
}

nlohmann::json ToJson(const ScheduledNotification& scheduled) {
    const auto& n = scheduled.notification;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(n.fireTime.time_since_epoch());
    return {
        {"id", scheduled.id}, {"channel", scheduled.channelId},          {"title", n.title},
        {"text", n.text},     {"fireTime", FormatLocalTime(n.fireTime)}, {"fireTimeMs", ms.count()},
    };
}

NotificationChannel ChannelFromJson(const nlohmann::json& json) {
    NotificationChannel c;
    c.id = json.at("id").get<std::string>();
    c.name = json.at("name").get<std::string>();
    c.description = json.at("description").get<std::string>();
    c.importance = json.at("importance").get<int>();
    c.lockScreenVisibility = json.at("lockScreenVisibility").get<int>();
    c.canBypassDnd = json.at("canBypassDnd").get<bool>();
    c.canShowBadge = json.at("canShowBadge").get<bool>();
    c.enableLights = json.at("enableLights").get<bool>();
    c.enableVibration = json.at("enableVibration").get<bool>();
    c.vibrationPattern = json.at("vibrationPattern").get<std::vector<int64_t>>();
    return c;
}

ScheduledNotification ScheduledFromJson(const nlohmann::json& json) {
    ScheduledNotification s;
    s.id = json.at("id").get<int32_t>();
    s.channelId = json.at("channel").get<std::string>();
    s.notification.title = json.at("title").get<std::string>();
    s.notification.text = json.at("text").get<std::string>();
    const auto ms = std::chrono::milliseconds(json.at("fireTimeMs").get<int64_t>());
    s.notification.fireTime = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(ms));
    return s;
}

}  // namespace rw
