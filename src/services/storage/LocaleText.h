#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Brenmoor::Storage {

// A stored text that does not read as the value it should hold.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The texts of 64-bit integers and of dates and times, in the current C++ locale (std::locale(), the
// program's global locale): digits with that locale's grouping and signs; the date and time in its general
// form (strftime's "%c") in local time, to the second. The parsers take the whole text (surrounding spaces
// allowed) and throw FormatError for anything else.
std::string FormatInt64(int64_t value);
int64_t ParseInt64(const std::string& text);
std::string FormatDateTime(std::chrono::system_clock::time_point value);
std::chrono::system_clock::time_point ParseDateTime(const std::string& text);

}  // namespace Brenmoor::Storage
