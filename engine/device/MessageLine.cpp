/*
 * Blanks control bytes in a copy of the text, then writes it.
 */
#include "engine/device/MessageLine.h"

namespace rw {

void SayOneLine(std::ostream& out, const std::string& text) {
    std::string line = text;
    for (char& c : line) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass as below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    out << line << '\n';
}

}  // namespace rw
