#pragma once

#include <ostream>
#include <string>

namespace rw {

// Writes `text` and a line break to `out`, with every control character in it (line breaks of a quoted
// error or a file name included) turned into a space, so that one message stays one line, and every byte
// that is not part of well-formed UTF-8 (a damaged file's contents, quoted) shown as \xNN.
void SayOneLine(std::ostream& out, const std::string& text);

}  // namespace rw
