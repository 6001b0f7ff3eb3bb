#include "app/commands/Command.h"

void AddRenderBench(CLI::App& bench, const GlobalOptions& /*options*/, int& /*exitCode*/) {
    bench.add_subcommand("render", "Frame time of drawing balls, a board and a canvas offscreen");
}
