/*
 * Converts directions to names and back through one table, so both ways agree, and parses a
 * comma-separated slide list. ParseSlides cuts items off the front one by one and gives up at the
 * first bad one.
 */
#include "solve/SlideText.h"

#include <charconv>

namespace {
constexpr struct {
    DirectionType direction;
    const char* name;
} kNames[] = {
    {DirectionType::UP, "UP"},
    {DirectionType::DOWN, "DOWN"},
    {DirectionType::LEFT, "LEFT"},
    {DirectionType::RIGHT, "RIGHT"},
};
}  // namespace

const char* DirectionName(DirectionType direction) {
    for (const auto& entry : kNames)
        if (entry.direction == direction) return entry.name;
    // This text does not convert back: DirectionFromName gives none for it.
    return "?";
}

std::optional<DirectionType> DirectionFromName(std::string_view name) {
    for (const auto& entry : kNames)
        if (name == entry.name) return entry.direction;
    return std::nullopt;
}

namespace {

// Strips spaces but not tabs; the result still points into the caller's text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::vector<Slide>> ParseSlides(std::string_view text, std::string& error) {
    std::vector<Slide> slides;
    // Needed before the loop, which would reject a blank text as an empty item.
    if (Trimmed(text).empty()) return slides;
    for (;;) {
        const size_t comma = text.find(',');
        const std::string_view item = Trimmed(text.substr(0, comma));
        const size_t colon = item.find(':');
        const std::string_view number = colon == std::string_view::npos ? item : item.substr(0, colon);
        int32_t index = -1;
        const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), index);
        const std::optional<DirectionType> direction =
            colon == std::string_view::npos ? std::nullopt : DirectionFromName(item.substr(colon + 1));
        // "13x" stops before the end and "-1" parses as a number, so both need their own test. The
        // index has no upper bound here, as no board is known.
        if (failure != std::errc() || end != number.data() + number.size() || index < 0 || !direction) {
            error = "'" + std::string(item) +
                    "' is not a slide such as 13:LEFT (a cell index, then UP, DOWN, "
                    "LEFT or RIGHT)";
            return std::nullopt;
        }
        slides.push_back({index, *direction});
        if (comma == std::string_view::npos) return slides;
        // After a trailing comma an empty item remains, which is refused.
        text.remove_prefix(comma + 1);
    }
}
