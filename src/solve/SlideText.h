#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/DirectionType.h"
#include "solve/SlideBoard.h"

// Directions as text, for slide lists that other players read back: "UP", "DOWN", "LEFT", "RIGHT".
const char* DirectionName(DirectionType direction);
// The direction a name gives, or none for any other text (the comparison is exact).
std::optional<DirectionType> DirectionFromName(std::string_view name);

// A list of slides written "13:LEFT,7:UP" (cell index, a colon, a direction name; commas between, spaces
// around items allowed; the empty text is no slide). None when the text is not such a list; `error` then
// says which item is wrong.
std::optional<std::vector<Slide>> ParseSlides(std::string_view text, std::string& error);
