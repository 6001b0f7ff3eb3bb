/*
 * Parses label text by stepping over leading spaces and one '+', which std::from_chars would not
 * accept.
 */
#include "balls/CountLabel.h"

#include <charconv>

int ParseCountLabel(std::string_view text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0;
    if (text[at] == '+') ++at;
    int value = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}
