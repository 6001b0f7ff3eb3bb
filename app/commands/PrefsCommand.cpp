#include "app/commands/Command.h"

void AddPrefsCommand(CLI::App& app, const GlobalOptions& /*options*/, int& /*exitCode*/) {
    app.add_subcommand("prefs", "Inspect or reset the saved progress and settings");
}
