/*
 * Sends one started and two finished events through the static service, then reads them back in
 * call order from a recording sink installed as the device's analytics.
 */
#include "services/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "support/RecordingAnalytics.h"

namespace {

TEST(AnalyticsServiceTest, TheTwoEventsReachTheDevicesAnalyticsWithTheirValues) {
    const rw::EngineContext context;
    auto sink = std::make_unique<rw::RecordingAnalytics>();
    // Taken before the pointer is moved away: the move hands over ownership but leaves the object
    // where it is, so the reference still reaches the sink the device now holds.
    const rw::RecordingAnalytics& recorder = *sink;
    rw::Device::SetAnalytics(std::move(sink));
    AnalyticsService::GameStarted("7");
    AnalyticsService::GameFinished(true, 3.0f, "7");
    AnalyticsService::GameFinished(false, 0.0f, "8", {{"reason", "empty glass"}});

    using Kind = rw::RecordingAnalytics::Event::Kind;
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].kind, Kind::Started);
    EXPECT_EQ(recorder.events[0].level, "7");
    EXPECT_EQ(recorder.events[1].kind, Kind::Finished);
    EXPECT_TRUE(recorder.events[1].completed);
    EXPECT_FLOAT_EQ(recorder.events[1].score, 3.0f);
    EXPECT_TRUE(recorder.events[1].extraProperties.empty());
    EXPECT_FALSE(recorder.events[2].completed);
    EXPECT_EQ(recorder.events[2].level, "8");
    EXPECT_EQ(recorder.events[2].extraProperties.at("reason"), "empty glass");
}

}  // namespace
