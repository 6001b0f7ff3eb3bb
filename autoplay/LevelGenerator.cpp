#include "autoplay/LevelGenerator.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "board/BoardGrid.h"
#include "board/SlideRule.h"
#include "levels/LevelNotation.h"
#include "levels/LevelPack.h"

namespace {

// SplitMix64: the same numbers on every platform and library, which the standard distributions are not.
class Dice {
  public:
    explicit Dice(uint64_t seed) : _state(seed) {}

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo to hi, both included.
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool Chance(int percent) { return Range(1, 100) <= percent; }

  private:
    uint64_t _state;
};

enum Side { ABOVE, BELOW, LEFT, RIGHT };

// The piece whose openings are the two sides.
TileType PieceFor(Side a, Side b) {
    auto has = [&](Side s) { return a == s || b == s; };
    if (has(ABOVE) && has(BELOW)) return TileType::LINE_VERTICAL;
    if (has(LEFT) && has(RIGHT)) return TileType::LINE_HORIZONTAL;
    if (has(BELOW) && has(RIGHT)) return TileType::CURVE_0;
    if (has(ABOVE) && has(RIGHT)) return TileType::CURVE_90;
    if (has(LEFT) && has(ABOVE)) return TileType::CURVE_180;
    return TileType::CURVE_270;  // left and below
}

CellCode Code(TileType type) {
    CellCode cell;
    cell.type = type;
    return cell;
}

CellCode WithDoor(CellCode cell, DoorType type, int32_t value) {
    cell.hasDoor = true;
    cell.doorType = type;
    cell.doorValue = value;
    return cell;
}

// How far the scramble goes for each difficulty asked.
std::pair<int, int> ScrambleSlides(const std::optional<std::string>& band) {
    if (!band) return {6, 40};
    if (*band == "easy") return {3, 10};
    if (*band == "medium") return {8, 24};
    return {18, 60};
}

// One step: walls, entry and exit, a track between them with doors, decoys, empties and blocks, then
// scrambled by slides.
TileList MakeStep(Dice& dice, int columns, int32_t arriving, const GeneratorOptions& options) {
    const int rows = dice.Range(4, 6);
    std::vector<CellCode> cells(static_cast<size_t>(rows * columns), Code(TileType::FULL));
    auto at = [&](int r, int c) -> CellCode& { return cells[static_cast<size_t>(r * columns + c)]; };
    const int entry = dice.Range(0, columns - 1);
    const int exit = dice.Range(0, columns - 1);
    for (int c = 0; c < columns; ++c) {
        at(0, c) = Code(TileType::WALL);
        at(rows - 1, c) = Code(TileType::WALL);
    }
    at(0, entry).type = at(rows - 1, exit).type = TileType::LINE_VERTICAL;
    at(0, entry).isStart = true;
    at(rows - 1, exit).isEnd = true;

    // The track: down each row, with a sideways run of at most three cells in some of them.
    std::vector<int> track;
    int column = entry;
    for (int r = 1; r <= rows - 2; ++r) {
        int target = r == rows - 2 ? exit : column;
        // Balls roll a flat run of two cells (a bend and one straight piece) but stall on longer ones, in the
        // last row's run to the exit too.
        if (r < rows - 2 && dice.Chance(60)) target = std::clamp(column + dice.Range(-2, 2), 0, columns - 1);
        if (r < rows - 2) target = std::clamp(target, exit - 2 * (rows - 2 - r), exit + 2 * (rows - 2 - r));
        if (std::abs(target - column) > 2) target = column + (target > column ? 2 : -2);
        if (target == column) {
            at(r, column) = Code(TileType::LINE_VERTICAL);
            track.push_back(r * columns + column);
            continue;
        }
        const int step = target > column ? 1 : -1;
        at(r, column) = Code(PieceFor(ABOVE, step > 0 ? RIGHT : LEFT));
        track.push_back(r * columns + column);
        for (int c = column + step; c != target; c += step) {
            at(r, c) = Code(TileType::LINE_HORIZONTAL);
            track.push_back(r * columns + c);
        }
        at(r, target) = Code(PieceFor(step > 0 ? LEFT : RIGHT, BELOW));
        track.push_back(r * columns + target);
        column = target;
    }
    if (column != exit) return {};  // the last row could not reach the exit

    // Doors on the track: one or two multiplications, sometimes a subtraction before them; never on a flat
    // piece, where balls born in the door would roll too slowly.
    std::vector<int> doorCells;
    for (int cell : track) {
        if (cells[static_cast<size_t>(cell)].type != TileType::LINE_HORIZONTAL) doorCells.push_back(cell);
    }
    for (size_t i = doorCells.size(); i > 1; --i)
        std::swap(doorCells[i - 1], doorCells[static_cast<size_t>(dice.Range(0, static_cast<int>(i) - 1))]);
    const int doors = std::min<int>(dice.Range(1, 2), static_cast<int>(doorCells.size()));
    for (int d = 0; d < doors; ++d) {
        CellCode& cell = cells[static_cast<size_t>(doorCells[static_cast<size_t>(d)])];
        cell = WithDoor(cell, DoorType::MULTIPLICATION, dice.Range(2, 5));
    }
    if (static_cast<int>(doorCells.size()) > doors && dice.Chance(30) && arriving > 2) {
        CellCode& cell = cells[static_cast<size_t>(doorCells[static_cast<size_t>(doors)])];
        cell = WithDoor(cell, DoorType::SUBSTRACTION, dice.Range(1, std::max(1, arriving / 3)));
    }

    // The cells off the track: empties, decoys (a track piece's twin with another door, or none) and blocks.
    std::vector<int> free;
    for (int r = 1; r <= rows - 2; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (std::find(track.begin(), track.end(), r * columns + c) == track.end())
                free.push_back(r * columns + c);
        }
    }
    if (free.empty()) return {};
    for (size_t i = free.size(); i > 1; --i)
        std::swap(free[i - 1], free[static_cast<size_t>(dice.Range(0, static_cast<int>(i) - 1))]);
    size_t next = 0;
    const int empties = std::min<int>(dice.Range(1, 3), static_cast<int>(free.size()));
    for (int e = 0; e < empties; ++e)
        cells[static_cast<size_t>(free[next++])] = Code(TileType::EMPTY);
    const int decoys = dice.Range(1, 2);
    for (int d = 0; d < decoys && next < free.size(); ++d) {
        CellCode twin = cells[static_cast<size_t>(
            track[static_cast<size_t>(dice.Range(0, static_cast<int>(track.size()) - 1))])];
        twin.isFixed = false;
        twin.hasDoor = false;
        const int kind = twin.type == TileType::LINE_HORIZONTAL ? 0 : dice.Range(0, 2);
        if (kind == 1) twin = WithDoor(twin, DoorType::MULTIPLICATION, dice.Range(2, 9));
        if (kind == 2)
            twin = WithDoor(twin, DoorType::SUBSTRACTION,
                            dice.Range(std::max(1, arriving / 2), std::max(1, arriving * 2)));
        cells[static_cast<size_t>(free[next++])] = twin;
    }
    if (next < free.size() && dice.Chance(30)) cells[static_cast<size_t>(free[next])].isFixed = true;
    if (dice.Chance(40)) {
        // A fixed piece of the track, screwed down as the catalogue's are.
        cells[static_cast<size_t>(
                  track[static_cast<size_t>(dice.Range(0, static_cast<int>(track.size()) - 1))])]
            .isFixed = true;
    }

    TileList tiles;
    for (const CellCode& cell : cells)
        tiles.push_back(MakeTile(cell));

    // Scrambled by the player's own slides, never stepping straight back.
    BoardGrid grid(columns, tiles);
    const auto [fewest, most] = ScrambleSlides(options.band);
    // Scrambled further while the track is still whole: a step complete as dealt would pour at once.
    const int slides = dice.Range(fewest, most);
    int last = -1;
    for (int s = 0; s < slides || (grid.PathIsGood() && s < 4 * most); ++s) {
        std::vector<std::pair<int32_t, int32_t>> moves;
        for (int32_t i = 0; i < rows * columns; ++i) {
            for (DirectionType d :
                 {DirectionType::UP, DirectionType::DOWN, DirectionType::LEFT, DirectionType::RIGHT}) {
                if (!CanSlide(grid, i, d)) continue;
                const int32_t target = SlideTarget(grid, i, d);
                if (target != last) moves.emplace_back(i, target);
            }
        }
        if (moves.empty()) break;
        const auto [from, to] = moves[static_cast<size_t>(dice.Range(0, static_cast<int>(moves.size()) - 1))];
        ApplySlide(grid, from, to);
        last = from;
    }
    return grid.GetCurrentTiles();
}

// Three stars at 90 % of the best track's balls: a ball or two that a bounce keeps from the collector on
// some seed does not cost the third star.
int32_t RequiredFor(int32_t bestBalls) {
    int32_t required = bestBalls * 3 / 10;
    if (required >= 20) required -= required % 5;
    return std::max(required, 1);
}

constexpr ThemeType kThemes[] = {ThemeType::CLASSIC, ThemeType::WOOD, ThemeType::MONEY, ThemeType::POPCORN};

}  // namespace

GeneratedCandidate GenerateCandidate(uint64_t seed, uint64_t index, const GeneratorOptions& options) {
    Dice dice(seed * 0x100000001B3ull ^ (index + 1) * 0x9E3779B97F4A7C15ull);
    GeneratedCandidate candidate;
    const ThemeType theme = options.theme ? *options.theme : kThemes[dice.Range(0, 3)];
    const int stepCount = dice.Range(options.minSteps, options.maxSteps);
    const int columns = dice.Range(options.minColumns, options.maxColumns);
    const int32_t start = dice.Range(1, 3) * 5;
    std::vector<TileList> steps;
    int32_t arriving = start;
    for (int s = 0; s < stepCount; ++s) {
        TileList step = MakeStep(dice, columns, arriving, options);
        if (step.empty()) {
            candidate.rejected = "no track fits the step";
            return candidate;
        }
        steps.push_back(std::move(step));
        arriving *= 3;  // about what a step's doors give, for the next step's subtraction doors
    }
    candidate.level.emplace(theme, columns, start, 1, std::move(steps));
    DataLevel& level = *candidate.level;

    const auto proving = std::chrono::steady_clock::now();
    const LevelTracks tracks = FindLevelTracks(level, options.solver);
    candidate.proofSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - proving).count();
    if (!tracks.proven) {
        candidate.rejected = "not proven";
        return candidate;
    }
    const LevelRating best = RateTracks(tracks, start, 1);
    if (best.bestBalls < 15) {
        candidate.rejected = "too few balls";
        return candidate;
    }
    if (best.mostBalls > options.mostBalls) {
        candidate.rejected = "too many balls";
        return candidate;
    }
    level.countBallsRequired = RequiredFor(best.bestBalls);
    candidate.rating = RateTracks(tracks, start, level.countBallsRequired);
    const LevelRating& rating = candidate.rating;
    const bool dealt = std::any_of(tracks.steps.begin(), tracks.steps.end(), [](const auto& step) {
        return !step.empty() && step.front().slides == 0;
    });
    if (dealt) {
        candidate.rejected = "a step complete as dealt";
    } else if (rating.slidesToThreeStars < 0) {
        candidate.rejected = "no three-star track";
    } else if (rating.decoys == 0) {
        candidate.rejected = "no decoy";
    } else if (rating.quickestStars == 3) {
        candidate.rejected = "the quickest track lights three stars";
    } else if (options.band && *options.band != DifficultyBand(rating.difficulty)) {
        candidate.rejected = "not " + *options.band;
    }
    return candidate;
}

DataLevel MirrorLevel(const DataLevel& level) {
    DataLevel mirrored = CopyDataLevel(level);
    const int columns = mirrored.countColumn;
    for (TileList& step : mirrored.tilesSteps) {
        for (size_t row = 0; row + static_cast<size_t>(columns) <= step.size();
             row += static_cast<size_t>(columns))
            std::reverse(step.begin() + static_cast<std::ptrdiff_t>(row),
                         step.begin() + static_cast<std::ptrdiff_t>(row + static_cast<size_t>(columns)));
        for (const std::shared_ptr<Tile>& tile : step) {
            switch (tile->type) {
                case TileType::CURVE_0:  // below and right become below and left
                    tile->type = TileType::CURVE_270;
                    break;
                case TileType::CURVE_270:
                    tile->type = TileType::CURVE_0;
                    break;
                case TileType::CURVE_90:  // above and right become above and left
                    tile->type = TileType::CURVE_180;
                    break;
                case TileType::CURVE_180:
                    tile->type = TileType::CURVE_90;
                    break;
                default:
                    break;
            }
        }
    }
    return mirrored;
}

std::string PuzzleKey(const DataLevel& level) {
    auto grids = [](const DataLevel& l) {
        std::string text = std::to_string(l.countColumn);
        for (const TileList& step : l.tilesSteps) {
            text += '|';
            for (const std::string& row : FormatStep(step, l.countColumn))
                text += row + '/';
        }
        return text;
    };
    return std::min(grids(level), grids(MirrorLevel(level)));
}
