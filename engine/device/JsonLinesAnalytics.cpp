#include "engine/device/JsonLinesAnalytics.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device/DataFiles.h"
#include "engine/device/LocalTime.h"

namespace rw {
namespace {
bool IsJsonLines(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object()) return false;
    }
    return true;
}

// Texts come from the game as they are; a byte that is not UTF-8 becomes U+FFFD instead of failing the write.
std::string Line(const nlohmann::json& event) {
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Now() {
    return FormatLocalTime(std::chrono::system_clock::now());
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : _file(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    const std::optional<std::string> text = ReadWholeFile(_file);
    if (!text || !IsJsonLines(*text)) MoveAside(_file);
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (_out) std::fclose(_out);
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
    if (!_out) {
        std::error_code ec;
        if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
        _out = std::fopen(_file.c_str(), "ab");
        if (!_out) return;
    }
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), _out);
    std::fflush(_out);
}

}  // namespace rw
