#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/DataLevel.h"
#include "levels/LevelPack.h"

// A level file: levels in the catalogue's grid notation, each under a header line, each step under a
// "step" line. Lines starting with '#' are comments; blank lines are ignored.
//
//   level theme CLASSIC start 15 required 10 columns 5
//   step
//   W IN W W W
//   F C90 C270 F F
//   F F E V:x2 F
//   W W OUT W W
//
// Reading is strict: every fault is reported with its line and column, and a file with any fault gives no
// levels.
namespace LevelFile {

inline constexpr size_t MAX_BYTES = 1 << 20;
inline constexpr int MAX_STEPS = 9;
inline constexpr int MAX_COLUMNS = 9;
inline constexpr int MAX_ROWS = 9;
inline constexpr int MIN_ROWS = 2;
inline constexpr int32_t MAX_BALLS = 100'000;
inline constexpr int32_t MAX_DOOR_VALUE = 1'000;

struct Error {
    int line = 0;    // 1-based; 0 for the file as a whole
    int column = 0;  // 1-based; 0 for the line as a whole
    int level = 0;   // 1-based number of the level it belongs to; 0 for none
    std::string message;
};

struct Reading {
    LevelPack pack;
    std::vector<Error> errors;  // in the order of the file

    bool ok() const { return errors.empty(); }
};

// The levels of a file's text. `name` names the pack.
Reading ReadText(std::string_view text, std::string name);

// The levels of the file at `path`: a missing file, a folder, a file over MAX_BYTES or one that cannot be
// read is one error of line 0.
Reading ReadFile(const std::string& path);

// "FILE:LINE:COLUMN: level K: message", leaving out what the error does not have.
std::string Describe(const std::string& file, const Error& error);

// The text of a file holding `levels`, which ReadText reads back to the same levels. `comment` lines (if
// any) come first, each after "# "; `notes[i]` (when given) is a comment line above level i.
std::string Format(const std::vector<DataLevel>& levels, const std::vector<std::string>& comment = {},
                   const std::vector<std::string>& notes = {});

}  // namespace LevelFile
