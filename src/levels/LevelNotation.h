#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/DoorType.h"
#include "levels/Tile.h"

// The text notation of step grids in which the catalogue is written: one code per cell, cells separated by
// spaces, rows from the top.
//
//   E EMPTY, W WALL, F FULL, H LINE_HORIZONTAL, V LINE_VERTICAL, C0 C90 C180 C270 the curves,
//   IN the entry (LINE_VERTICAL, isStart), OUT the exit (LINE_VERTICAL, isEnd).
//   Suffix "*": built with isFixed true. Suffix ":x5", ":-25" (also ":+n", ":/n"): a door of that sign and
//   value. The star comes before the door: "V*:x10".

// What one cell code asks for.
struct CellCode {
    TileType type = TileType::NONE;
    bool isFixed = false;
    bool isStart = false;
    bool isEnd = false;
    bool hasDoor = false;
    DoorType doorType = DoorType::MULTIPLICATION;
    int32_t doorValue = 0;
};

namespace notation_detail {
struct KindCode {
    std::string_view code;
    TileType type;
    bool isStart;
    bool isEnd;
};
inline constexpr KindCode kKindCodes[] = {
    {"E", TileType::EMPTY, false, false},          {"W", TileType::WALL, false, false},
    {"F", TileType::FULL, false, false},           {"H", TileType::LINE_HORIZONTAL, false, false},
    {"V", TileType::LINE_VERTICAL, false, false},  {"C0", TileType::CURVE_0, false, false},
    {"C90", TileType::CURVE_90, false, false},     {"C180", TileType::CURVE_180, false, false},
    {"C270", TileType::CURVE_270, false, false},   {"IN", TileType::LINE_VERTICAL, true, false},
    {"OUT", TileType::LINE_VERTICAL, false, true},
};
}  // namespace notation_detail

// The cell a code names, or none when the code is not of the notation.
constexpr std::optional<CellCode> ParseCellCode(std::string_view code) {
    const size_t kindEnd = code.find_first_of("*:");
    const std::string_view kind = code.substr(0, kindEnd);
    CellCode cell;
    bool known = false;
    for (const auto& k : notation_detail::kKindCodes) {
        if (k.code == kind) {
            cell.type = k.type;
            cell.isStart = k.isStart;
            cell.isEnd = k.isEnd;
            known = true;
        }
    }
    if (!known) return std::nullopt;
    std::string_view rest = kindEnd == std::string_view::npos ? std::string_view{} : code.substr(kindEnd);
    if (!rest.empty() && rest.front() == '*') {
        cell.isFixed = true;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return cell;
    if (rest.size() < 3 || rest[0] != ':') return std::nullopt;
    switch (rest[1]) {
        case 'x':
            cell.doorType = DoorType::MULTIPLICATION;
            break;
        case '+':
            cell.doorType = DoorType::ADDITION;
            break;
        case '/':
            cell.doorType = DoorType::DIVISION;
            break;
        case '-':
            cell.doorType = DoorType::SUBSTRACTION;
            break;
        default:
            return std::nullopt;
    }
    int64_t value = 0;
    for (char digit : rest.substr(2)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + (digit - '0');
        if (value > INT32_MAX) return std::nullopt;
    }
    cell.hasDoor = true;
    cell.doorValue = static_cast<int32_t>(value);
    return cell;
}

// Calls `onCode` with each code of a row, in order; the codes are separated by spaces.
template <class OnCode>
constexpr void ForEachCode(std::string_view row, OnCode&& onCode) {
    size_t i = 0;
    while (i < row.size()) {
        if (row[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(row.find(' ', i), row.size());
        onCode(row.substr(i, end - i));
        i = end;
    }
}

// Whether a row holds exactly `countColumn` codes of the notation.
constexpr bool IsWellFormedRow(std::string_view row, int countColumn) {
    int count = 0;
    bool valid = true;
    ForEachCode(row, [&](std::string_view code) {
        ++count;
        if (!ParseCellCode(code)) valid = false;
    });
    return valid && count == countColumn;
}

// A new tile (and a new door, built just before it) for a cell.
std::shared_ptr<Tile> MakeTile(const CellCode& cell);

// A new tile list from rows in the notation, or none when a code is not of the notation.
std::optional<TileList> ParseStep(const std::vector<std::string_view>& rows);

// The code of a tile. A kind the notation has no code for (NONE) gives "?".
std::string FormatCellCode(const Tile& tile);

// The rows of a step, `countColumn` codes each, separated by single spaces.
std::vector<std::string> FormatStep(const TileList& tiles, int countColumn);
