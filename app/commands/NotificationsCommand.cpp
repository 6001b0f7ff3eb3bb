#include "app/commands/Command.h"

void AddNotificationsCommand(CLI::App& app, const GlobalOptions& /*options*/, int& /*exitCode*/) {
    app.add_subcommand("notifications", "List the reminder channel and the scheduled reminders");
}
