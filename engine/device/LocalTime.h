#pragma once

#include <chrono>
#include <string>

namespace rw {

// The moment in the device's local time zone as ISO 8601 without a zone designator, to the second:
// "2025-03-09T14:05:00".
std::string FormatLocalTime(std::chrono::system_clock::time_point when);

}  // namespace rw
