/*
 * Prints the notification channels and the scheduled reminders held by the device's notification
 * service, as readable text or as one JSON object. The subcommand's callback opens the game
 * services on the chosen data folder, takes both lists from the service and then formats them. The
 * result goes into the exit code shared with the caller, and an empty list is an ordinary result
 * with code 0.
 */
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/commands/Command.h"
#include "app/commands/TerminalText.h"
#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/LocalTime.h"
#include "engine/device/NotificationJson.h"
#include "game/GameSetup.h"

namespace {

int ListNotifications(const GlobalOptions& options, bool asJson) {
    OpenGameServices(options.dataDir);  // the reminders are listed whether or not preferences can be kept
    rw::LocalNotifications& service = rw::Device::Notifications();
    const std::vector<rw::NotificationChannel> channels = service.Channels();
    const std::vector<rw::ScheduledNotification> scheduled = service.Scheduled();
    if (asJson) {
        // Both arrays exist before anything is added, so an empty list prints as [] and a reader
        // of the JSON finds both keys every time.
        nlohmann::json out = {{"channels", nlohmann::json::array()}, {"scheduled", nlohmann::json::array()}};
        for (const auto& c : channels)
            out["channels"].push_back(rw::ToJson(c));
        for (const auto& s : scheduled)
            out["scheduled"].push_back(rw::ToJson(s));
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    // An empty channel list does not end the text output: the reminders below are still printed.
    if (channels.empty()) std::cout << "No channel registered.\n";
    for (const auto& c : channels)
        std::cout << "Channel " << OneLine(c.id) << ": " << OneLine(c.name) << " (" << OneLine(c.description)
                  << ")\n";
    if (scheduled.empty()) {
        std::cout << "Nothing scheduled.\n";
        return 0;
    }
    std::cout << "Scheduled (" << scheduled.size() << "):\n";
    for (const auto& s : scheduled) {
        std::cout << "  " << rw::FormatLocalTime(s.notification.fireTime) << "  [" << OneLine(s.channelId)
                  << "] " << OneLine(s.notification.title) << ": " << OneLine(s.notification.text) << "\n";
    }
    return 0;
}

}  // namespace

void AddNotificationsCommand(CLI::App& app, const GlobalOptions& options, int& exitCode) {
    CLI::App* command =
        app.add_subcommand("notifications", "List the reminder channel and the scheduled reminders");
    // The flag is written during parsing, after this function has returned, so it lives on the
    // heap and the callback's copy of the pointer keeps it alive. `options` and `exitCode` are
    // captured by reference and must outlive the app.
    auto asJson = std::make_shared<bool>(false);
    command->add_flag("--json", *asJson, "Print one JSON object with the channels and the scheduled list");
    command->callback([&options, &exitCode, asJson] { exitCode = ListNotifications(options, *asJson); });
}
