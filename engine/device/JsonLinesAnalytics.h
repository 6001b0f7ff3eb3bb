#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/device/AnalyticsSink.h"

namespace rw {

// The desktop's analytics: each event appended to a file as one JSON object on its own line, and flushed
// at once so that a kill right after loses nothing. A file that cannot be read, or holds a line that is not
// a JSON object, is moved aside (see MoveAside) when the sink opens, and a new file is started. When the
// file cannot be written the events are dropped.
class JsonLinesAnalytics final : public AnalyticsSink {
  public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void GameStarted(const std::string& level) override;
    void GameFinished(bool completed, float score, const std::string& level,
                      const Properties& extraProperties) override;

  private:
    void Append(const std::string& line);

    std::filesystem::path _file;
    std::FILE* _out = nullptr;
};

}  // namespace rw
