/*
 * Drives the notification service against a recording device and checks the calls it makes, the
 * times it schedules and the channel it registers. The fixture installs a new recorder before each
 * test and keeps a plain pointer to it, while the device owns it. The service turns a strategy
 * into sends; the recorder then yields both the ordered call log and the scheduled entries. Some
 * tests clear the log after their own preparations, so that it holds just the calls under test.
 */
#include "services/notification/NotificationService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "support/RecordingLocalNotifications.h"

namespace {

using namespace std::chrono_literals;
using Brenmoor::Notification::NotificationService;
using Brenmoor::Notification::Models::NotificationStrategy;
using Brenmoor::Notification::Models::NotificationStrategyTypes;
using Call = rw::RecordingLocalNotifications::Call;
using Clock = std::chrono::system_clock;

NotificationStrategy Strategy(NotificationStrategyTypes type, bool cancelExisting) {
    NotificationStrategy s;
    s.Type = type;
    s.CancelExisting = cancelExisting;
    s.Title = "New levels unlocked";
    s.Text = "Will you manage to have enough ball?";
    return s;
}

class NotificationServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto service = std::make_unique<rw::RecordingLocalNotifications>();
        device = service.get();
        rw::Device::SetNotifications(std::move(service));
    }
    int Count(Call call) const {
        return static_cast<int>(std::count(device->calls.begin(), device->calls.end(), call));
    }
    // Runs the strategy and checks that the fire times are the days given after the moment of the call.
    void ExpectSchedules(const NotificationStrategy& strategy, const std::vector<int>& days) {
        // A cancelling strategy empties the schedule, so its entries start at index 0; otherwise
        // they follow those already there. With five present and SHORT without cancelling, before
        // is 5 and the new entries are 5, 6 and 7.
        const size_t before = strategy.CancelExisting ? 0 : device->Scheduled().size();
        // The moment the service counts from can't be seen from here, so two clock readings
        // bracket it: each fire time must lie between start and end, both moved on by its days.
        const Clock::time_point start = Clock::now();
        NotificationService::CreateFromStrategy(strategy);
        const Clock::time_point end = Clock::now();
        const auto scheduled = device->Scheduled();
        // A wrong count has to stop the helper here, because the loop indexes the list without
        // checking.
        ASSERT_EQ(scheduled.size(), before + days.size());
        for (size_t i = 0; i < days.size(); ++i) {
            const auto& n = scheduled[before + i].notification;
            EXPECT_GE(n.fireTime, start + 24h * days[i]) << "day " << days[i];
            EXPECT_LE(n.fireTime, end + 24h * days[i]) << "day " << days[i];
            EXPECT_EQ(n.title, strategy.Title);
            EXPECT_EQ(n.text, strategy.Text);
            EXPECT_EQ(scheduled[before + i].channelId, "rollwaychannel");
        }
    }

    rw::EngineContext context;
    // Not owned: the device took the recorder in SetUp, and a test that installs another must
    // point this at the new one.
    rw::RecordingLocalNotifications* device = nullptr;
};

TEST_F(NotificationServiceTest, TheGamesCallOnAFreshInstallRegistersTheChannelOnceAndSchedulesFive) {
    ExpectSchedules(Strategy(NotificationStrategyTypes::MIXED, true), {1, 3, 7, 14, 30});
    // Ensure the channel, cancel (ensuring again), then ensure before each of the five sends.
    std::vector<Call> expected = {Call::ListChannels, Call::RegisterChannel, Call::ListChannels,
                                  Call::CancelAll};
    // Only the first listing finds no channel, so one registration is expected. The four calls
    // above and five pairs make 14.
    for (int i = 0; i < 5; ++i) {
        expected.push_back(Call::ListChannels);
        expected.push_back(Call::Send);
    }
    // The helper's reads through Scheduled() leave no entry in this log.
    EXPECT_EQ(device->calls, expected);

    const auto channels = device->Channels();
    ASSERT_EQ(channels.size(), 1u);
    const rw::NotificationChannel& c = channels[0];
    EXPECT_EQ(c.id, "rollwaychannel");
    EXPECT_EQ(c.name, "RollwayChannel");
    EXPECT_EQ(c.description, "Rollway notifications");
    EXPECT_EQ(c.importance, 3);
    EXPECT_EQ(c.lockScreenVisibility, 0);
    EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
    EXPECT_TRUE(c.vibrationPattern.empty());
}

TEST_F(NotificationServiceTest, StartingAgainLeavesExactlyTheNewFive) {
    NotificationService::CreateFromStrategy(Strategy(NotificationStrategyTypes::MIXED, true));
    const auto firstFire = device->Scheduled().front().notification.fireTime;
    ExpectSchedules(Strategy(NotificationStrategyTypes::MIXED, true), {1, 3, 7, 14, 30});
    EXPECT_EQ(device->Scheduled().size(), 5u);
    EXPECT_GE(device->Scheduled().front().notification.fireTime, firstFire);
    // Cancelling drops the scheduled entries but not the channel, so the second run finds it and
    // registers nothing.
    EXPECT_EQ(Count(Call::RegisterChannel), 1);
}

TEST_F(NotificationServiceTest, EachTypeHasItsDays) {
    const std::vector<std::pair<NotificationStrategyTypes, std::vector<int>>> cases = {
        {NotificationStrategyTypes::SHORT, {1, 3, 7}},
        {NotificationStrategyTypes::LONG, {3, 7, 30}},
        {NotificationStrategyTypes::MIXED, {1, 3, 7, 14, 30}},
    };
    // The cases share one device; each cancels what the one before left, so each count starts from
    // zero.
    for (const auto& [type, days] : cases)
        ExpectSchedules(Strategy(type, true), days);
}

TEST_F(NotificationServiceTest, WithoutCancelExistingTheNewOnesAddToWhatIsThere) {
    NotificationService::CreateFromStrategy(Strategy(NotificationStrategyTypes::MIXED, true));
    ExpectSchedules(Strategy(NotificationStrategyTypes::SHORT, false), {1, 3, 7});
    EXPECT_EQ(device->Scheduled().size(), 8u);
    EXPECT_EQ(Count(Call::CancelAll), 1) << "only the first strategy cancelled";
}

TEST_F(NotificationServiceTest, ATypeOutsideTheThreeSchedulesNothingButStillEnsuresAndCancels) {
    // Gives the cancel something to remove and gets the channel registered beforehand, so the log
    // below has listings but no registration.
    NotificationService::CreateNotification("Old", "One", Clock::now() + 1h);
    device->calls.clear();
    NotificationService::CreateFromStrategy(Strategy(static_cast<NotificationStrategyTypes>(3), true));
    EXPECT_TRUE(device->Scheduled().empty());
    EXPECT_EQ(device->calls, (std::vector<Call>{Call::ListChannels, Call::ListChannels, Call::CancelAll}));

    // A new recorder has no channel yet, which shows that an unknown type still registers it.
    // Without cancelling there is only one ensure, hence a single listing.
    rw::Device::SetNotifications(std::make_unique<rw::RecordingLocalNotifications>());
    device = static_cast<rw::RecordingLocalNotifications*>(&rw::Device::Notifications());
    NotificationService::CreateFromStrategy(Strategy(static_cast<NotificationStrategyTypes>(3), false));
    EXPECT_EQ(device->calls, (std::vector<Call>{Call::ListChannels, Call::RegisterChannel}));
    EXPECT_EQ(device->Channels().size(), 1u);
}

TEST_F(NotificationServiceTest, AChannelAlreadyThereIsFoundByIdAndNeverChanged) {
    rw::NotificationChannel old;
    old.id = "rollwaychannel";
    old.name = "Older name";
    old.importance = 5;
    device->RegisterChannel(old);
    rw::NotificationChannel other;
    other.id = "RollwayChannel";  // ids compare case-sensitively: this is not the app's channel
    device->RegisterChannel(other);
    // The two registrations above are the test's own and must not count as the service's.
    device->calls.clear();

    NotificationService::CreateFromStrategy(Strategy(NotificationStrategyTypes::SHORT, true));
    NotificationService::CancelAll();
    EXPECT_EQ(Count(Call::RegisterChannel), 0);
    const auto channels = device->Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].name, "Older name");
    EXPECT_EQ(channels[0].importance, 5);
}

TEST_F(NotificationServiceTest, CreateNotificationSchedulesOneAtTheTimeGiven) {
    // The caller's time point is passed through, so it can be compared exactly, with no bracket as
    // for strategies.
    const auto when = Clock::now() + 90min;
    NotificationService::CreateNotification("Title", "Body", when);
    const auto scheduled = device->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.fireTime, when);
    EXPECT_EQ(scheduled[0].notification.title, "Title");
    EXPECT_EQ(scheduled[0].channelId, "rollwaychannel");
}

}  // namespace
