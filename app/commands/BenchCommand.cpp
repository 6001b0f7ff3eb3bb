/*
 * Gathers the separate benchmarks under one `bench` command and requires exactly one to be named.
 * Each gets the same references to the options and the exit code, which its callback may use
 * later.
 */
#include "app/commands/Command.h"

void AddBenchCommand(CLI::App& app, const GlobalOptions& options, int& exitCode) {
    CLI::App* bench = app.add_subcommand(
        "bench", "Measure the engine: physics, drawing, the window, the sound; and the hint");
    bench->require_subcommand(1);
    AddPhysicsBench(*bench, options, exitCode);
    AddRenderBench(*bench, options, exitCode);
    AddPileBench(*bench, options, exitCode);
    AddFrameBench(*bench, options, exitCode);
    AddWindowBench(*bench, options, exitCode);
    AddAudioBench(*bench, options, exitCode);
    AddHintBench(*bench, options, exitCode);
}
