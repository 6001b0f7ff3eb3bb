#include "app/StartClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// Taken as early as static initialisation allows, for systems without /proc.
const auto g_loaded = std::chrono::steady_clock::now();

// The process's start in seconds after boot: field 22 of /proc/self/stat, in clock ticks. Fields are
// counted after the command name, which is in parentheses and may itself hold spaces or parentheses.
double ProcessStartSecondsAfterBoot() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    const long ticks = sysconf(_SC_CLK_TCK);
    if (close == std::string::npos || ticks <= 0) return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index)
        if (index == 22) return std::strtod(field.c_str(), nullptr) / static_cast<double>(ticks);
    return -1;
}

}  // namespace

double MillisecondsSinceProcessStart() {
    timespec now{};
    const double start = ProcessStartSecondsAfterBoot();
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - start) * 1000.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_loaded).count();
}
