#pragma once

#include <CLI/CLI.hpp>
#include <string>

// Options every subcommand may use.
struct GlobalOptions {
    std::string dataDir;  // empty: the user's data directory
    long long seed = -1;  // negative: seeded from the device
};

// Each subcommand adds itself to the program's command line; its callback runs when it is chosen and
// sets the program's exit code.
void AddPrefsCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddLevelsCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
