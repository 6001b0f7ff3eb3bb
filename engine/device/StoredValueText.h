#pragma once

#include <string>

namespace rw {

// The shortest text that reads back as the same float: what store listings show for a float value.
std::string StoredFloatText(float value);

}  // namespace rw
