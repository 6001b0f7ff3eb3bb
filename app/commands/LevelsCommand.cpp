#include "app/commands/Command.h"

void AddLevelsCommand(CLI::App& app, const GlobalOptions& /*options*/, int& /*exitCode*/) {
    app.add_subcommand("levels", "The level catalogue and what the solver finds");
}
