#pragma once

#include <filesystem>
#include <iostream>

#include "engine/device/MemoryLocalNotifications.h"

namespace rw {

// The desktop's local-notification service: channels and scheduled notifications kept in one JSON file,
// rewritten whole after every change, so they outlive the program as on a phone. A file that cannot be
// read or parsed, or a link or a folder in its place, is moved aside (see MoveAside) with one line on
// `messages` naming where it was kept, and the service starts empty; so is a file past MAX_BYTES, which
// only a fault could have grown, so a start never reads more. A link is never followed. When the file
// cannot be written the service goes on in memory, with one line on `messages` the first time. A file
// written never passes MAX_BYTES: the oldest scheduled notifications give way.
class FileLocalNotifications final : public MemoryLocalNotifications {
  public:
    static constexpr const char* FILE_NAME = "notifications.json";
    // Thousands of notifications; the game keeps a handful.
    static constexpr int64_t MAX_BYTES = int64_t{1} << 20;

    explicit FileLocalNotifications(std::filesystem::path file, std::ostream& messages = std::cerr);

    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Send(const Notification& notification, const std::string& channelId) override;
    void CancelAll() override;

  private:
    void Load();
    void Save();

    std::filesystem::path _file;
    std::ostream* _messages;
    bool _toldUnsaved = false;
};

}  // namespace rw
