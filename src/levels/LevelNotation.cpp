/*
 * Converts between the text notation and live tiles, in both directions. ParseStep splits rows
 * into codes and passes each parsed cell to MakeTile, while FormatStep and FormatCellCode write
 * tiles back as text. Fixed flags that the Tile constructor sets by itself are left out of the
 * text, so a wall comes back as W.
 */
#include "levels/LevelNotation.h"

std::shared_ptr<Tile> MakeTile(const CellCode& cell) {
    std::shared_ptr<Door> door;
    if (cell.hasDoor) door = std::make_shared<Door>(cell.doorType, cell.doorValue);
    return std::make_shared<Tile>(cell.type, std::move(door), cell.isFixed, cell.isStart, cell.isEnd);
}

std::optional<TileList> ParseStep(const std::vector<std::string_view>& rows) {
    TileList tiles;
    for (std::string_view row : rows) {
        bool valid = true;
        // The callback cannot stop the walk, so a bad code only clears the flag; the rest of the
        // row is still read before the whole step is dropped.
        ForEachCode(row, [&](std::string_view code) {
            const std::optional<CellCode> cell = ParseCellCode(code);
            if (cell) {
                tiles.push_back(MakeTile(*cell));
            } else {
                valid = false;
            }
        });
        if (!valid) return std::nullopt;
    }
    return tiles;
}

std::string FormatCellCode(const Tile& tile) {
    std::string_view kind = "?";
    const bool vertical = tile.type == TileType::LINE_VERTICAL;
    if (vertical && tile.isStart) {
        kind = "IN";
    } else if (vertical && tile.isEnd) {
        kind = "OUT";
    } else {
        for (const auto& k : notation_detail::kKindCodes) {
            // IN and OUT share LINE_VERTICAL with V and the last match wins, so without the two
            // flag tests a plain vertical piece would be written as OUT.
            if (k.type == tile.type && !k.isStart && !k.isEnd) kind = k.code;
        }
    }
    std::string code(kind);
    // Walls, entries and exits are fixed by construction; only a fixed flag beyond that is written.
    if (tile.isFixed && !tile.IsAWall() && !tile.isStart && !tile.isEnd) code += '*';
    if (tile.currentDoor) {
        code += ':';
        code += static_cast<char>(tile.currentDoor->GetSignType());
        code += std::to_string(tile.currentDoor->value);
    }
    return code;
}

std::vector<std::string> FormatStep(const TileList& tiles, int countColumn) {
    std::vector<std::string> rows;
    // Also keeps the remainder below from dividing by zero.
    if (countColumn <= 0) return rows;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // With five columns, tiles 0 and 5 each open a new row.
        if (i % countColumn == 0) {
            rows.emplace_back();
        } else {
            rows.back() += ' ';
        }
        rows.back() += tiles[i] ? FormatCellCode(*tiles[i]) : "?";
    }
    return rows;
}
