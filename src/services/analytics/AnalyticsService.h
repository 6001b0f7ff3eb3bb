#pragma once

#include <string>

#include "engine/device/AnalyticsSink.h"

// The game's two play events, sent to the device's analytics.
class AnalyticsService {
  public:
    AnalyticsService() = delete;

    // A level began: its number as text.
    static void GameStarted(const std::string& level);
    // A level ended, won (`completed`) or lost, with its score and number as text.
    static void GameFinished(bool completed, float score, const std::string& level,
                             const rw::AnalyticsSink::Properties& extraProperties = {});
};
