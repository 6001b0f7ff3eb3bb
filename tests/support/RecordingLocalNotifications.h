/*
 * Logs which call was made, then hands it to the in-memory base, which does the storing and
 * supplies the results. A test can thus check the stored state as well as the order, such as a
 * cancel before a send.
 */
#pragma once

#include <vector>

#include "engine/device/MemoryLocalNotifications.h"

namespace rw {

// Keeps channels and notifications in memory and remembers the order of the calls, for tests.
class RecordingLocalNotifications final : public MemoryLocalNotifications {
  public:
    enum class Call { ListChannels, RegisterChannel, Send, CancelAll };

    std::vector<NotificationChannel> Channels() override {
        // Logged before it is forwarded, so merely asking for the list adds an entry too.
        calls.push_back(Call::ListChannels);
        return MemoryLocalNotifications::Channels();
    }
    void RegisterChannel(const NotificationChannel& channel) override {
        calls.push_back(Call::RegisterChannel);
        MemoryLocalNotifications::RegisterChannel(channel);
    }
    int32_t Send(const Notification& notification, const std::string& channelId) override {
        calls.push_back(Call::Send);
        return MemoryLocalNotifications::Send(notification, channelId);
    }
    void CancelAll() override {
        calls.push_back(Call::CancelAll);
        MemoryLocalNotifications::CancelAll();
    }

    std::vector<Call> calls;
};

}  // namespace rw
