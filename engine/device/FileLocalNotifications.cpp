/*
 * Adds a JSON file to the in-memory notification service. The constructor loads the file into the
 * base class's members, and each changing call first lets the base class update them, then writes
 * the entire state out again. Loading is all or nothing: any exception from reading, parsing or
 * converting ends in one handler that moves the file aside and reports it.
 */
#include "engine/device/FileLocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/device/DataFiles.h"
#include "engine/device/MessageLine.h"
#include "engine/device/NotificationJson.h"

namespace rw {
namespace {
// A missing key makes at() throw, and a value of another type throws here, so both reach the
// handler in Load. Without the check, iterating over an object or a single value would be
// accepted.
const nlohmann::json& ArrayAt(const nlohmann::json& json, const char* key) {
    const nlohmann::json& value = json.at(key);
    if (!value.is_array()) throw std::runtime_error(std::string(key) + " is not a list");
    return value;
}
}  // namespace

FileLocalNotifications::FileLocalNotifications(std::filesystem::path file, std::ostream& messages)
    : _file(std::move(file)) {
    Load(messages);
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

void FileLocalNotifications::Load(std::ostream& messages) {
    std::error_code ec;
    // An absent file is the normal first start, so it leaves everything empty without a message.
    if (std::filesystem::symlink_status(_file, ec).type() == std::filesystem::file_type::not_found) return;
    try {
        if (const auto what = NotAPlainFile(_file)) throw std::runtime_error("it is " + *what);
        const std::optional<std::string> text = ReadWholeFile(_file);
        if (!text) throw std::runtime_error("it cannot be read");
        const nlohmann::json json = nlohmann::json::parse(*text);
        // Entries are gathered in locals and moved into the members only after everything has
        // converted, so a bad entry near the end leaves no half-loaded state.
        std::vector<NotificationChannel> channels;
        for (const auto& c : ArrayAt(json, "channels"))
            channels.push_back(ChannelFromJson(c));
        std::vector<ScheduledNotification> scheduled;
        for (const auto& s : ArrayAt(json, "scheduled"))
            scheduled.push_back(ScheduledFromJson(s));
        int64_t nextId = IdFromJson(json.at("nextId"));
        // The counter is raised past every loaded id: a stored nextId of 3 with ids 1 and 7
        // becomes 8. The sum is done in 64 bits because adding 1 to the largest 32-bit id would
        // overflow.
        for (const auto& s : scheduled)
            nextId = std::max<int64_t>(nextId, int64_t{s.id} + 1);
        _channels = std::move(channels);
        _scheduled = std::move(scheduled);
        _nextId = static_cast<int32_t>(std::min<int64_t>(nextId, INT32_MAX));
    } catch (const std::exception& error) {
        const std::filesystem::path aside = MoveAside(_file);
        // An empty path means the move failed, so the old file still stands under its name until
        // the next Save.
        const std::string kept = aside.empty()
                                     ? "it could not be moved aside and will be replaced at the next change"
                                     : "it was kept as " + aside.string();
        SayOneLine(messages, "rollway: the reminder file " + _file.string() + " could not be read (" +
                                 error.what() + "); " + kept + ", and the reminders start empty");
    }
}

void FileLocalNotifications::Save() {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : _channels)
        channels.push_back(ToJson(c));
    nlohmann::json scheduled = nlohmann::json::array();
    for (const auto& s : _scheduled)
        scheduled.push_back(ToJson(s));
    // The counter is stored too, so numbering continues from it after a restart even when the list
    // is empty.
    const nlohmann::json json = {{"channels", channels}, {"scheduled", scheduled}, {"nextId", _nextId}};
    // A byte of a title or text that is not UTF-8 is saved as U+FFFD instead of failing the write.
    WriteFileAtomically(_file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace rw
