/*
 * Turns a strategy into dated local notifications. CreateFromStrategy maps the type to day offsets
 * and calls CreateNotification for each, which sends to the channel whose id GetAndroidChannel
 * derives from the product name. EnsureChannel compares that id with the registered ones, so
 * repeated calls register nothing new.
 */
#include "services/notification/NotificationService.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/device/Device.h"

namespace Brenmoor::Notification {
namespace {
using Models::NotificationStrategyTypes;

std::vector<int> DayOffsets(NotificationStrategyTypes type) {
    switch (type) {
        case NotificationStrategyTypes::SHORT:
            return {1, 3, 7};
        case NotificationStrategyTypes::LONG:
            return {3, 7, 30};
        case NotificationStrategyTypes::MIXED:
            return {1, 3, 7, 14, 30};
    }
    // A value outside the enumeration gives no offsets, so nothing is scheduled for it.
    return {};
}

std::string Lowercase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

void NotificationService::CreateFromStrategy(const Models::NotificationStrategy& notificationStrategy) {
    EnsureChannel();
    // Must come before the loop, or it would remove the notifications just scheduled.
    if (notificationStrategy.CancelExisting) CancelAll();
    for (int days : DayOffsets(notificationStrategy.Type)) {
        // Days are counted as 24 hours each: SHORT gives 24, 72 and 168 hours from now. Across a
        // summer time change the local hour therefore shifts.
        const auto sendTime = std::chrono::system_clock::now() + std::chrono::hours(24 * days);
        CreateNotification(notificationStrategy.Title, notificationStrategy.Text, sendTime);
    }
}

void NotificationService::CreateNotification(const std::string& title, const std::string& text,
                                             std::chrono::system_clock::time_point sendTime) {
    EnsureChannel();
    rw::Device::Notifications().Send(rw::Notification{title, text, sendTime}, GetAndroidChannel().id);
}

void NotificationService::CancelAll() {
    EnsureChannel();
    rw::Device::Notifications().CancelAll();
}

rw::NotificationChannel NotificationService::GetAndroidChannel() {
    const std::string product = rw::AppInfo::productName();
    rw::NotificationChannel channel;
    // Only the case changes and spaces stay: "My Game" gives "my gamechannel". A new product name
    // means a new channel.
    channel.id = Lowercase(product) + "channel";
    channel.name = product + "Channel";
    channel.description = product + " notifications";
    channel.importance = rw::NotificationChannel::IMPORTANCE_DEFAULT;
    channel.lockScreenVisibility = rw::NotificationChannel::VISIBILITY_PRIVATE;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern.clear();
    return channel;
}

void NotificationService::EnsureChannel() {
    const rw::NotificationChannel channel = GetAndroidChannel();
    rw::LocalNotifications& service = rw::Device::Notifications();
    const std::vector<rw::NotificationChannel> registered = service.Channels();
    // Only the id is compared, so a channel already registered is not registered again when its
    // other settings differ.
    const bool known = std::any_of(registered.begin(), registered.end(),
                                   [&](const rw::NotificationChannel& c) { return c.id == channel.id; });
    if (!known) service.RegisterChannel(channel);
}

}  // namespace Brenmoor::Notification
