#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// Runs the built rollway program with arguments (a shell word list) and collects what it printed. A
// launcher (such as `env -u NAME`) may be put in front of it.
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout, then stderr when asked for
};

inline ProgramRun RunRollway(const std::string& args, bool withStderr = true,
                             const std::string& launcher = "") {
    const std::string command = (launcher.empty() ? "" : launcher + " ") + std::string(ROLLWAY_BINARY) + " " +
                                args + (withStderr ? " 2>&1" : " 2>/dev/null");
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
