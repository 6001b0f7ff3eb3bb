// The rollway program: plays the game in a window, or runs one of the tools below.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <iostream>

#include "app/PlayWindow.h"
#include "app/commands/Command.h"
#include "app/commands/OptionChecks.h"
#include "app/commands/WorkerPool.h"

// Binds the options to local variables, lets each command add its own, parses, then either opens
// the window or returns the code a command left in exitCode. CLI11 writes through references to
// options and window, so both must outlive the parse.
int main(int argc, char** argv) {
    // Runs before the parse, so a worker whose parent has already gone ends before any command
    // starts.
    DieWithParentIfWorker();
    CLI::App app{"Rollway: slide the tiles, join the track, pour the balls."};
    app.set_version_flag("--version", std::string("rollway ") + ROLLWAY_VERSION);
    GlobalOptions options;
    app.add_option("--data-dir", options.dataDir, "Folder of the saved progress, settings and reminders");
    // A value outside the range, such as 4294967296, fails the check with a ParseError, so the
    // program ends with 2.
    app.add_option("--seed", options.seed,
                   "Seed of the random generator, 0 to 4294967295 (default: from the device)")
        ->check(CLI::Range(0LL, static_cast<long long>(UINT32_MAX)));
    WindowPlay window;
    CLI::Option* scene = app.add_option("--scene", window.scene,
                                        "Scene the window opens on (default: the game; e.g. engine-sample)");
    app.add_flag("--autoplay", window.autoplay,
                 "The solver plays the saved level in the window; the window closes after its result")
        ->excludes(scene);
    app.add_option("--file", window.file,
                   "Play the levels of this level file in order, with progress of their own, kept apart")
        ->option_text("FILE")
        ->excludes(scene);
    app.add_flag("--report-start", window.reportStart,
                 "Say on stderr how long the start took, at the first frame after the loading scene");
    // Zero is allowed because no subcommand means playing in the window.
    app.require_subcommand(0, 1);

    int exitCode = 0;
    AddPrefsCommand(app, options, exitCode);
    AddLevelsCommand(app, options, exitCode);
    AddScreenshotCommand(app, options, exitCode);
    AddNotificationsCommand(app, options, exitCode);
    AddSimulateCommand(app, options, exitCode);
    AddGenerateCommand(app, options, exitCode);
    AddHintCommand(app, options, exitCode);
    AddBenchCommand(app, options, exitCode);
    AddIconCommand(app, options, exitCode);
    // Comes after the commands are added, so it is handed the app with their options in place.
    RefuseEmptyValues(app);

    // The calls for help and version derive from ParseError, so they are caught first; otherwise
    // --help would be reported as an error and return 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line for the error, then the usage; exit code 2 for any misuse.
        std::cerr << "rollway: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (app.get_subcommands().empty()) return PlayInWindow(options, window);
    return exitCode;
}
