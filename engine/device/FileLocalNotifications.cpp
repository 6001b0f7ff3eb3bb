#include "engine/device/FileLocalNotifications.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/device/DataFiles.h"
#include "engine/device/MessageLine.h"
#include "engine/device/NotificationJson.h"

namespace rw {
namespace {
const nlohmann::json& ArrayAt(const nlohmann::json& json, const char* key) {
    const nlohmann::json& value = json.at(key);
    if (!value.is_array()) throw std::runtime_error(std::string(key) + " is not a list");
    return value;
}
// A byte of a title or text that is not UTF-8 is saved as U+FFFD instead of failing the write.
std::string Dump(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

FileLocalNotifications::FileLocalNotifications(std::filesystem::path file, std::ostream& messages)
    : _file(std::move(file)), _messages(&messages) {
    Load();
}

void FileLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    MemoryLocalNotifications::RegisterChannel(channel);
    Save();
}

int32_t FileLocalNotifications::Send(const Notification& notification, const std::string& channelId) {
    // The base call comes first because it assigns the id and changes the state that Save writes.
    const int32_t id = MemoryLocalNotifications::Send(notification, channelId);
    Save();
    return id;
}

void FileLocalNotifications::CancelAll() {
    MemoryLocalNotifications::CancelAll();
    Save();
}

void FileLocalNotifications::Load() {
    std::error_code ec;
    if (std::filesystem::symlink_status(_file, ec).type() == std::filesystem::file_type::not_found) return;
    try {
        if (const auto what = NotAPlainFile(_file)) throw std::runtime_error("it is " + *what);
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(OpenPlainFile(_file), &std::fclose);
        if (!in) throw std::runtime_error("it cannot be read");
        struct stat info {};
        if (::fstat(::fileno(in.get()), &info) != 0) throw std::runtime_error("it cannot be read");
        if (info.st_size > MAX_BYTES)
            throw std::runtime_error("it is " + std::to_string(info.st_size) + " bytes, more than the " +
                                     std::to_string(MAX_BYTES) + " a reminder file may hold");
        // Parsed as it is read, never held whole as text.
        const nlohmann::json json = nlohmann::json::parse(in.get());
        std::vector<NotificationChannel> channels;
        for (const auto& c : ArrayAt(json, "channels"))
            channels.push_back(ChannelFromJson(c));
        std::vector<ScheduledNotification> scheduled;
        for (const auto& s : ArrayAt(json, "scheduled"))
            scheduled.push_back(ScheduledFromJson(s));
        int64_t nextId = IdFromJson(json.at("nextId"));
        for (const auto& s : scheduled)
            nextId = std::max<int64_t>(nextId, int64_t{s.id} + 1);
        _channels = std::move(channels);
        _scheduled = std::move(scheduled);
        _nextId = static_cast<int32_t>(std::min<int64_t>(nextId, INT32_MAX));
    } catch (const std::exception& error) {
        const std::filesystem::path aside = MoveAside(_file);
        const std::string kept = aside.empty()
                                     ? "it could not be moved aside and will be replaced at the next change"
                                     : "it was kept as " + aside.string();
        SayOneLine(*_messages, "rollway: the reminder file " + _file.string() + " could not be read (" +
                                   error.what() + "); " + kept + ", and the reminders start empty");
    }
}

void FileLocalNotifications::Save() {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : _channels)
        channels.push_back(ToJson(c));
    std::vector<std::string> scheduled;
    size_t bytes = 0;
    for (const auto& s : _scheduled) {
        scheduled.push_back(Dump(ToJson(s)));
        bytes += scheduled.back().size() + 2;
    }
    // Past the cap the oldest notifications give way; the channels always stay.
    const std::string head =
        "{\"channels\":" + Dump(channels) + ",\"nextId\":" + std::to_string(_nextId) + ",\"scheduled\":[";
    size_t dropped = 0;
    while (dropped < scheduled.size() && head.size() + bytes + 3 > static_cast<size_t>(MAX_BYTES))
        bytes -= scheduled[dropped++].size() + 2;
    _scheduled.erase(_scheduled.begin(), _scheduled.begin() + static_cast<std::ptrdiff_t>(dropped));
    std::string text = head;
    for (size_t i = dropped; i < scheduled.size(); ++i)
        text += (i > dropped ? ",\n" : "\n") + scheduled[i];
    text += "]}\n";

    std::string why;
    if (WriteFileAtomically(_file, text, &why) || _toldUnsaved) return;
    _toldUnsaved = true;
    SayOneLine(*_messages, "rollway: the reminders could not be saved in " + _file.string() + " (" + why +
                               "); they are kept for this run only");
}

}  // namespace rw
