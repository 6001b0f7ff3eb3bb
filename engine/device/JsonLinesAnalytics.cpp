#include "engine/device/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/device/DataFiles.h"
#include "engine/device/LocalTime.h"
#include "engine/device/MessageLine.h"

namespace rw {
namespace {

// How much of the end of the file is checked at open: many events, and far longer than any one.
constexpr int64_t CHECKED_BYTES = 64 << 10;

// The last `count` bytes of the open file (all of it when shorter), or nothing when it cannot be read.
std::optional<std::string> ReadTail(int fd, int64_t size, int64_t count) {
    const int64_t start = size > count ? size - count : 0;
    std::string tail(static_cast<size_t>(size - start), '\0');
    size_t done = 0;
    while (done < tail.size()) {
        const ssize_t n =
            ::pread(fd, tail.data() + done, tail.size() - done, static_cast<off_t>(start + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return tail;
}

// What is wrong with the end of a log, or nothing when it is sound. `fromStart` tells whether `tail` is
// the whole file; otherwise its first line is a part of a line and is not judged.
std::optional<std::string> TailProblem(const std::string& tail, bool fromStart) {
    // A text after a NUL would read as a sound line to a reader that stops at the NUL.
    if (tail.find('\0') != std::string::npos) return "it holds NUL bytes";
    if (tail.empty()) return std::nullopt;
    if (tail.back() != '\n') return "its last line is cut short";
    size_t start = 0;
    if (!fromStart) {
        start = tail.find('\n') + 1;
        if (start == tail.size()) return "its last line is longer than any event";
    }
    while (start < tail.size()) {
        const size_t end = tail.find('\n', start);
        if (end > start) {
            const auto event =
                nlohmann::json::parse(tail.begin() + static_cast<std::ptrdiff_t>(start),
                                      tail.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
            if (!event.is_object()) return "a line is not a JSON object";
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Why the file at `file` cannot be appended to as it stands, or nothing. A file past ROTATE_BYTES is cut
// to its newest whole lines on the way.
std::optional<std::string> CheckAndRotate(const std::filesystem::path& file) {
    if (const auto what = NotAPlainFile(file)) return "it is " + *what;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Absent, or out of reach (the folder cannot be used): there is nothing to judge, and appending will
    // tell.
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is not a plain file";
    } else {
        const int64_t size = info.st_size;
        const bool rotate = size > JsonLinesAnalytics::ROTATE_BYTES;
        const std::optional<std::string> tail =
            ReadTail(fd, size, rotate ? JsonLinesAnalytics::KEPT_BYTES : CHECKED_BYTES);
        if (!tail) {
            problem = "it cannot be read";
        } else {
            const bool fromStart = static_cast<int64_t>(tail->size()) == size;
            problem = TailProblem(*tail, fromStart);
            // The newest whole lines replace the file; should that fail, it is simply appended to.
            if (!problem && rotate) WriteFileAtomically(file, tail->substr(tail->find('\n') + 1));
        }
    }
    ::close(fd);
    return problem;
}

// Texts come from the game as they are; a byte that is not UTF-8 becomes U+FFFD instead of failing the write.
std::string Line(const nlohmann::json& event) {
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Now() {
    return FormatLocalTime(std::chrono::system_clock::now());
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::ostream& messages)
    : _file(std::move(file)), _messages(&messages) {
    const std::optional<std::string> problem = CheckAndRotate(_file);
    if (!problem) return;
    const std::filesystem::path aside = MoveAside(_file);
    const std::string kept = aside.empty()
                                 ? "it could not be moved aside, and new events are added to it"
                                 : "it was kept as " + aside.string() + " and a new one was started";
    SayOneLine(messages, "rollway: the analytics file " + _file.string() + " could not be read (" + *problem +
                             "); " + kept);
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (_fd >= 0) ::close(_fd);
}

void JsonLinesAnalytics::GameStarted(const std::string& level) {
    Append(Line({{"event", "game_started"}, {"time", Now()}, {"level", level}}));
}

void JsonLinesAnalytics::GameFinished(bool completed, float score, const std::string& level,
                                      const Properties& extraProperties) {
    Append(Line({{"event", "game_finished"},
                 {"time", Now()},
                 {"completed", completed},
                 {"score", score},
                 {"level", level},
                 {"extraProperties", extraProperties}}));
}

void JsonLinesAnalytics::Append(const std::string& line) {
    if (_fd < 0) {
        std::error_code ec;
        if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
        _fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (_fd < 0) return Dropped(std::strerror(errno));
    }
    // One write per event: the line reaches the file whole, at its end, even beside another writer.
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Dropped(n < 0 ? std::strerror(errno) : "nothing more could be written");
        done += static_cast<size_t>(n);
    }
}

void JsonLinesAnalytics::Dropped(const std::string& why) {
    if (_toldDropped) return;
    _toldDropped = true;
    SayOneLine(*_messages, "rollway: events cannot be added to the analytics file " + _file.string() + " (" +
                               why + "); they are dropped this run");
}

}  // namespace rw
