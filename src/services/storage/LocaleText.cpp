#include "services/storage/LocaleText.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Brenmoor::Storage {
namespace {

// The general date-and-time form of the C locale, spelled out: libstdc++ formats "%c" in that locale but
// cannot read it back, so a text in that form is also read with this pattern.
constexpr const char* C_LOCALE_DATE_TIME = "%a %b %e %H:%M:%S %Y";

// True when the stream read without error and nothing but spaces is left.
bool ReadToTheEnd(std::istringstream& in) {
    if (in.fail()) return false;
    in >> std::ws;
    return in.eof();
}

bool TryParseDateTime(const std::string& text, const char* pattern, std::tm& out) {
    std::istringstream in(text);
    in.imbue(std::locale());
    out = std::tm{};
    in >> std::get_time(&out, pattern);
    return ReadToTheEnd(in);
}

}  // namespace

std::string FormatInt64(int64_t value) {
    std::ostringstream out;
    out.imbue(std::locale());
    out << value;
    return out.str();
}

int64_t ParseInt64(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale());
    int64_t value = 0;
    in >> value;
    if (!ReadToTheEnd(in)) throw FormatError("not a 64-bit integer: \"" + text + "\"");
    return value;
}

std::string FormatDateTime(std::chrono::system_clock::time_point value) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(value);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out.imbue(std::locale());
    out << std::put_time(&local, "%c");
    return out.str();
}

std::chrono::system_clock::time_point ParseDateTime(const std::string& text) {
    // libstdc++ reads "%c" of the C locale as an empty pattern, which would take a blank text.
    const bool blank = text.find_first_not_of(" \t\n\r\f\v") == std::string::npos;
    std::tm local{};
    const bool read =
        !blank && (TryParseDateTime(text, "%c", local) || TryParseDateTime(text, C_LOCALE_DATE_TIME, local));
    if (!read) throw FormatError("not a date and time: \"" + text + "\"");
    local.tm_isdst = -1;  // let the time zone rules say whether summer time applies
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace Brenmoor::Storage
