#pragma once

#include <string_view>

// The number a counter label shows (a glass's balls, the end zone's count still needed), as the game
// writes it: a decimal integer, maybe after spaces and a '+'; 0 when the text holds none.
int ParseCountLabel(std::string_view text);
