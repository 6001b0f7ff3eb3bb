#include "app/commands/Command.h"

void AddScreenshotCommand(CLI::App& app, const GlobalOptions& /*options*/, int& /*exitCode*/) {
    app.add_subcommand("screenshot", "Run a scene headless and save a frame as PNG");
}
