#pragma once

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/KeyValueStore.h"
#include "engine/device/LocalNotifications.h"

// Device services that write one byte to a pipe just before each change they pass on: 'b' before several
// store writes made as one unit (the win's), 'w' before a single one, 'n' before a change to the reminders. A
// parent process reads them to kill its child in the middle of a write.
inline void Announce(int fd, char what) {
    if (fd >= 0) (void)!::write(fd, &what, 1);
}

class AnnouncingStore final : public rw::KeyValueStore {
  public:
    AnnouncingStore(std::unique_ptr<rw::KeyValueStore> inner, int fd) : _inner(std::move(inner)), _fd(fd) {}

    int32_t GetInt(const std::string& key, int32_t d) override { return _inner->GetInt(key, d); }
    float GetFloat(const std::string& key, float d) override { return _inner->GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) override {
        return _inner->GetString(key, d);
    }
    void SetInt(const std::string& key, int32_t v) override {
        Announce(_fd, 'w');
        _inner->SetInt(key, v);
    }
    void SetFloat(const std::string& key, float v) override {
        Announce(_fd, 'w');
        _inner->SetFloat(key, v);
    }
    void SetString(const std::string& key, const std::string& v) override {
        Announce(_fd, 'w');
        _inner->SetString(key, v);
    }
    void SetAll(const std::vector<Change>& changes) override {
        Announce(_fd, changes.size() > 1 ? 'b' : 'w');
        _inner->SetAll(changes);
    }
    std::vector<Entry> List() override { return _inner->List(); }
    bool Remove(const std::string& key) override {
        Announce(_fd, 'w');
        return _inner->Remove(key);
    }
    void Clear() override {
        Announce(_fd, 'w');
        _inner->Clear();
    }

  private:
    std::unique_ptr<rw::KeyValueStore> _inner;
    int _fd;
};

class AnnouncingNotifications final : public rw::LocalNotifications {
  public:
    AnnouncingNotifications(std::unique_ptr<rw::LocalNotifications> inner, int fd)
        : _inner(std::move(inner)), _fd(fd) {}

    std::vector<rw::NotificationChannel> Channels() override { return _inner->Channels(); }
    void RegisterChannel(const rw::NotificationChannel& channel) override {
        Announce(_fd, 'n');
        _inner->RegisterChannel(channel);
    }
    int32_t Send(const rw::Notification& notification, const std::string& channelId) override {
        Announce(_fd, 'n');
        return _inner->Send(notification, channelId);
    }
    void CancelAll() override {
        Announce(_fd, 'n');
        _inner->CancelAll();
    }
    std::vector<rw::ScheduledNotification> Scheduled() override { return _inner->Scheduled(); }

  private:
    std::unique_ptr<rw::LocalNotifications> _inner;
    int _fd;
};
