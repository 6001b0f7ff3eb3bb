// Cost of what every level start asks of the reminders: the five-day schedule, cancelling the previous
// one, on the stored notification service (the file is rewritten whole after each change).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/device/Device.h"
#include "engine/device/FileLocalNotifications.h"
#include "services/notification/NotificationService.h"

static void BM_ScheduleAtLevelStart(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "rollway-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    rw::Device::SetNotifications(std::make_unique<rw::FileLocalNotifications>(
        std::filesystem::path(dir) / rw::FileLocalNotifications::FILE_NAME));
    Brenmoor::Notification::Models::NotificationStrategy strategy;
    strategy.Type = Brenmoor::Notification::Models::NotificationStrategyTypes::MIXED;
    strategy.Title = "New levels unlocked";
    strategy.Text = "Will you manage to have enough ball?";
    for (auto _ : state)
        Brenmoor::Notification::NotificationService::CreateFromStrategy(strategy);
    rw::Device::SetNotifications(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScheduleAtLevelStart)->Unit(benchmark::kMicrosecond);
