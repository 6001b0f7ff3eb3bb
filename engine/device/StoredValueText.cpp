#include "engine/device/StoredValueText.h"

#include <array>
#include <charconv>

namespace rw {

std::string StoredFloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace rw
