#pragma once

#include <optional>
#include <string_view>

#include "levels/DirectionType.h"

// Directions as text, for slide lists that other players read back: "UP", "DOWN", "LEFT", "RIGHT".
const char* DirectionName(DirectionType direction);
// The direction a name gives, or none for any other text (the comparison is exact).
std::optional<DirectionType> DirectionFromName(std::string_view name);
