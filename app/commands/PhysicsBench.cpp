#include "app/commands/Command.h"

void AddPhysicsBench(CLI::App& bench, const GlobalOptions& /*options*/, int& /*exitCode*/) {
    bench.add_subcommand("physics", "Step time of a ball stream: our components against bare Box2D");
}
