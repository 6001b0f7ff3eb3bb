#include "engine/device/StoredValueText.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace rw {

std::string StoredFloatText(float value) {
    std::array<char, 32> buffer{};
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
    // This standard library has no floating-point to_chars: the fewest digits that read back the same.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer.data(), nullptr) == value) break;
    }
    return std::string(buffer.data());
#else
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
#endif
}

}  // namespace rw
