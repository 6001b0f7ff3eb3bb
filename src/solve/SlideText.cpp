#include "solve/SlideText.h"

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
    return "?";
}

std::optional<DirectionType> DirectionFromName(std::string_view name) {
    for (const auto& entry : kNames)
        if (name == entry.name) return entry.direction;
    return std::nullopt;
}
