#pragma once

#include <CLI/CLI.hpp>
#include <string>

// Options every subcommand may use.
struct GlobalOptions {
    std::string dataDir;  // empty: the user's data directory
    long long seed = -1;  // -1 (no --seed given): seeded from the device; the option takes 0 to UINT32_MAX
};

// Each subcommand adds itself to the program's command line; its callback runs when it is chosen and sets
// the program's exit code.
void AddPrefsCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddLevelsCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddScreenshotCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddNotificationsCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddSimulateCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddGenerateCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddIconCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddHintCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);

// `rollway bench <what>`: each benchmark adds itself under the bench command.
void AddBenchCommand(CLI::App& app, const GlobalOptions& options, int& exitCode);
void AddPhysicsBench(CLI::App& bench, const GlobalOptions& options, int& exitCode);
void AddRenderBench(CLI::App& bench, const GlobalOptions& options, int& exitCode);
void AddPileBench(CLI::App& bench, const GlobalOptions& options, int& exitCode);
void AddFrameBench(CLI::App& bench, const GlobalOptions& options, int& exitCode);
void AddWindowBench(CLI::App& bench, const GlobalOptions& options, int& exitCode);
void AddAudioBench(CLI::App& bench, const GlobalOptions& options, int& exitCode);
void AddHintBench(CLI::App& bench, const GlobalOptions& options, int& exitCode);
