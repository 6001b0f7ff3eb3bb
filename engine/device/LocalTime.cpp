/*
 * Breaks a clock time into local calendar fields and prints them as fixed-width text, giving an
 * empty string if either step fails.
 */
#include "engine/device/LocalTime.h"

#include <ctime>

namespace rw {

std::string FormatLocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[32];
    // The 19 characters and the terminator fit in 32 bytes; `n` leaves the terminator out and is 0
    // if the text did not fit.
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, n);
}

}  // namespace rw
