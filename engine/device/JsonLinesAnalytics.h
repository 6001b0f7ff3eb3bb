#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>

#include "engine/device/AnalyticsSink.h"

namespace rw {

// The desktop's analytics: each event appended to a file as one JSON object on its own line, and written
// at once so that a kill right after loses nothing. Opening reads only the end of the file: when that end
// is not sound (a last line cut short, NUL bytes, a line that is not a JSON object), or a link or a folder
// stands in the file's place, it is moved aside (see MoveAside) with one line on `messages` and a new file
// is started. A link is never followed. A file grown past ROTATE_BYTES is cut, when the sink opens, to its
// newest whole lines within KEPT_BYTES, so it never slows a start down. When the file cannot be written
// the events are dropped, with one line on `messages` the first time.
class JsonLinesAnalytics final : public AnalyticsSink {
  public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr int64_t ROTATE_BYTES = int64_t{8} << 20;
    static constexpr int64_t KEPT_BYTES = int64_t{2} << 20;

    explicit JsonLinesAnalytics(std::filesystem::path file, std::ostream& messages = std::cerr);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void GameStarted(const std::string& level) override;
    void GameFinished(bool completed, float score, const std::string& level,
                      const Properties& extraProperties) override;

  private:
    void Append(const std::string& line);
    void Dropped(const std::string& why);

    std::filesystem::path _file;
    std::ostream* _messages;
    int _fd = -1;
    bool _toldDropped = false;
};

}  // namespace rw
