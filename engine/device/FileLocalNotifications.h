#pragma once

#include <filesystem>
#include <iostream>

#include "engine/device/MemoryLocalNotifications.h"

namespace rw {

// The desktop's local-notification service: channels and scheduled notifications kept in one JSON file,
// rewritten whole after every change, so they outlive the program as on a phone. A file that cannot be
// read or parsed, or a link or a folder in its place, is moved aside (see MoveAside) with one line on
// `messages` naming where it was kept, and the service starts empty. A link is never followed. When the
// file cannot be written the service goes on in memory.
class FileLocalNotifications final : public MemoryLocalNotifications {
  public:
    static constexpr const char* FILE_NAME = "notifications.json";

    explicit FileLocalNotifications(std::filesystem::path file, std::ostream& messages = std::cerr);

    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Send(const Notification& notification, const std::string& channelId) override;
    void CancelAll() override;

  private:
    void Load(std::ostream& messages);
    void Save();

    std::filesystem::path _file;
};

}  // namespace rw
