#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardGrid.h"
#include "board/SlideRule.h"
#include "levels/LevelNotation.h"
#include "solve/StepSolver.h"

// A step from rows in the grid notation.
inline TileList Step(const std::vector<std::string_view>& rows) {
    return ParseStep(rows).value();
}

// New records with the same content.
inline TileList DeepCopy(const TileList& tiles) {
    TileList copy;
    for (const auto& tile : tiles) {
        std::shared_ptr<Door> door;
        if (tile->currentDoor) door = std::make_shared<Door>(*tile->currentDoor);
        copy.push_back(std::make_shared<Tile>(tile->type, door, tile->isFixed, tile->isStart, tile->isEnd));
    }
    return copy;
}

// Plays a solution on the board's own grid with the slide rule: every slide must be one the player can
// make, no layout before the last may complete the track (the roll would start there), and the last must
// complete the reported track with the reported doors and balls.
inline testing::AssertionResult PlaysOut(const TileList& tiles, int32_t countColumn,
                                         const StepSolution& solution, int32_t arrivingBalls) {
    BoardGrid grid(countColumn, DeepCopy(tiles));
    for (size_t i = 0; i < solution.slides.size(); ++i) {
        if (grid.PathIsGood()) return testing::AssertionFailure() << "track complete before slide " << i;
        const Slide& slide = solution.slides[i];
        if (!CanSlide(grid, slide.index, slide.direction))
            return testing::AssertionFailure()
                   << "slide " << i << " from cell " << slide.index << " is illegal";
        ApplySlide(grid, slide.index, SlideTarget(grid, slide.index, slide.direction));
    }
    if (!grid.PathIsGood()) return testing::AssertionFailure() << "track not complete after the slides";
    if (grid.GetTrackCells() != solution.track) return testing::AssertionFailure() << "another track";
    std::vector<DoorSpec> doors;
    for (int32_t cell : solution.track) {
        if (const auto& door = grid.GetTileByIndex(cell)->currentDoor)
            doors.push_back({door->type, door->value});
    }
    if (doors != solution.doors) return testing::AssertionFailure() << "other doors";
    if (CountBallsThroughDoors(arrivingBalls, doors) != solution.balls)
        return testing::AssertionFailure() << "other ball count";
    return testing::AssertionSuccess();
}

inline TileList StepFromRows(const std::vector<std::string>& rows) {
    return Step(std::vector<std::string_view>(rows.begin(), rows.end()));
}

// A random step of 5 columns: walls with the entry on top and the exit at the bottom, and `middleRows` rows
// of empty cells, blocks and track pieces between them, some with doors, some fixed.
inline std::vector<std::string> RandomStepRows(std::mt19937& random, int middleRows) {
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    auto edge = [&](const char* opening) {
        std::string row;
        const int column = pick(5);
        for (int c = 0; c < 5; ++c)
            row += std::string(c ? " " : "") + (c == column ? opening : "W");
        return row;
    };
    static const char* const kKinds[] = {"E", "E", "E", "F", "V", "V", "H", "C0", "C90", "C180", "C270", "W"};
    static const char* const kDoors[] = {":x2", ":x3", ":-1", ":-4"};
    std::vector<std::string> rows{edge("IN")};
    for (int r = 0; r < middleRows; ++r) {
        std::string row;
        for (int c = 0; c < 5; ++c) {
            std::string code = kKinds[pick(12)];
            const bool track = code != "E" && code != "F" && code != "W";
            if (code != "E" && code != "W" && pick(8) == 0) code += '*';
            if (track && pick(3) == 0) code += kDoors[pick(4)];
            row += (c ? " " : "") + code;
        }
        rows.push_back(row);
    }
    rows.push_back(edge("OUT"));
    return rows;
}

// A random step that a few slides have scrambled from a layout with a complete track: the entry on top, the
// exit at the bottom, `middleRows` rows between them holding a track that winds down through them, other
// cells empty, blocks or spare pieces, some pieces with doors, some cells fixed.
inline TileList RandomScrambledStep(std::mt19937& random, int middleRows, int scrambleSlides) {
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    const int rows = middleRows + 2;
    std::vector<std::string> codes(rows * 5, "W");
    int column = pick(5);
    codes[column] = "IN";
    for (int r = 1; r <= middleRows; ++r) {
        // Down into row r at `column`, across to `to`, then down out of it.
        const int to = pick(5);
        auto at = [&](int c) -> std::string& { return codes[r * 5 + c]; };
        if (to == column) {
            at(column) = "V";
        } else if (to > column) {
            at(column) = "C90";
            for (int c = column + 1; c < to; ++c)
                at(c) = "H";
            at(to) = "C270";
        } else {
            at(column) = "C180";
            for (int c = to + 1; c < column; ++c)
                at(c) = "H";
            at(to) = "C0";
        }
        column = to;
    }
    codes[(rows - 1) * 5 + column] = "OUT";
    // Spare copies of the track pieces, some with a better door than the piece in place, so that tracks
    // can differ in the balls they give.
    std::vector<int> track;
    for (int cell = 5; cell < middleRows * 5 + 5; ++cell) {
        if (codes[cell] != "W") track.push_back(cell);
    }
    for (int cell : track) {
        const std::string piece = codes[cell];
        const int spare = 5 + pick(middleRows * 5);
        if (codes[spare] != "W") continue;
        codes[spare] = piece;
        if (pick(2) == 0) {
            codes[spare] += ":x3";
            codes[cell] += ":-3";
        }
    }
    static const char* const kFill[] = {"E", "E", "E",  "W",   "W",    "F",   "V",
                                        "V", "H", "C0", "C90", "C180", "C270"};
    static const char* const kDoors[] = {":x2", ":x3", ":x4", ":-1", ":-3", ":-6"};
    for (int r = 1; r <= middleRows; ++r) {
        for (int c = 0; c < 5; ++c) {
            std::string& code = codes[r * 5 + c];
            if (code == "W") code = kFill[pick(13)];
            const bool track = code != "E" && code != "F" && code != "W";
            if ((track || code == "F") && pick(10) == 0)
                code.insert(std::min(code.find(':'), code.size()), "*");
            if (track && code.find(':') == std::string::npos && pick(2) == 0) code += kDoors[pick(6)];
        }
    }
    std::vector<std::string> text;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < 5; ++c)
            row += (c ? " " : "") + codes[r * 5 + c];
        text.push_back(row);
    }
    BoardGrid grid(5, StepFromRows(text));
    constexpr DirectionType kDirections[] = {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT,
                                             DirectionType::RIGHT};
    for (int slide = 0; slide < scrambleSlides; ++slide) {
        std::vector<std::pair<int32_t, DirectionType>> moves;
        for (int32_t i = 0; i < rows * 5; ++i) {
            for (DirectionType d : kDirections) {
                if (CanSlide(grid, i, d)) moves.push_back({i, d});
            }
        }
        if (moves.empty()) break;
        const auto [index, direction] = moves[pick(static_cast<int>(moves.size()))];
        ApplySlide(grid, index, SlideTarget(grid, index, direction));
    }
    return grid.GetCurrentTiles();
}
