/*
 * Passes each event straight to the device's analytics sink with its arguments unchanged, neither
 * storing nor checking them.
 */
#include "services/analytics/AnalyticsService.h"

#include "engine/device/Device.h"

void AnalyticsService::GameStarted(const std::string& level) {
    rw::Device::Analytics().GameStarted(level);
}

void AnalyticsService::GameFinished(bool completed, float score, const std::string& level,
                                    const rw::AnalyticsSink::Properties& extraProperties) {
    rw::Device::Analytics().GameFinished(completed, score, level, extraProperties);
}
