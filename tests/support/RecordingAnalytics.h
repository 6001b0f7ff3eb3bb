/*
 * Turns each analytics call into one entry of a single list, so a test can check both what was
 * reported and in which order starts and finishes came.
 */
#pragma once

#include <vector>

#include "engine/device/AnalyticsSink.h"

namespace rw {

// Remembers every event in order, for tests.
class RecordingAnalytics final : public AnalyticsSink {
  public:
    struct Event {
        enum class Kind { Started, Finished } kind;
        std::string level;
        bool completed = false;
        float score = 0;
        Properties extraProperties;
    };

    void GameStarted(const std::string& level) override {
        // A start has no result yet, so the fields that describe one get neutral values here.
        events.push_back({Event::Kind::Started, level, false, 0.0f, {}});
    }
    void GameFinished(bool completed, float score, const std::string& level,
                      const Properties& extraProperties) override {
        events.push_back({Event::Kind::Finished, level, completed, score, extraProperties});
    }

    std::vector<Event> events;
};

}  // namespace rw
