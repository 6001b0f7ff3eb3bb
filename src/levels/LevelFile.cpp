/*
 * Reads level text into a pack, gathering faults as it goes instead of stopping at the first, and
 * writes levels back out in the same notation. Reader cuts the text into lines and sorts them into
 * headers, step lines and grid rows, which collect in one pending level. The next header, or the
 * end of the text, closes that level: its grid is checked and its tiles are made. Take comes last
 * and fills the pack only when no error was recorded, so one faulty level withholds them all.
 */
#include "levels/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "levels/LevelNotation.h"

namespace LevelFile {
namespace {

// A theme left out of this list is refused by the reader, even when the enum has it.
constexpr ThemeType kThemes[] = {ThemeType::CLASSIC, ThemeType::WOOD, ThemeType::MONEY, ThemeType::POPCORN};

// Compares with the names Format writes, letter case included, so reading and writing cannot drift
// apart.
std::optional<ThemeType> ParseTheme(std::string_view text) {
    for (ThemeType theme : kThemes) {
        if (ThemeTypeName(theme) == text) return theme;
    }
    return std::nullopt;
}

// The whole word must be the number: "12x" stops before the end and is refused, as is a value too
// large for int32_t, which from_chars reports as an error.
std::optional<int32_t> ParseCount(std::string_view text, int32_t lo, int32_t hi) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

// A word of a line and the 1-based column it starts at.
struct Word {
    // A view into the line it was cut from, so a Word must not outlive the text being read.
    std::string_view text;
    int column = 0;
};

// The column is the code's distance in bytes from the start of the line, so each code must be a
// view into that same line, not a copy.
std::vector<Word> Words(std::string_view line) {
    std::vector<Word> words;
    ForEachCode(line, [&](std::string_view code) {
        words.push_back({code, static_cast<int>(code.data() - line.data()) + 1});
    });
    return words;
}

// A grid row kept as raw text, with its line number for later faults.
struct Row {
    int line = 0;
    std::string_view text;
};

// Rows wait here unparsed because an exit may stand only in the bottom row, and which row that is
// shows only once the step has ended.
struct PendingStep {
    int line = 0;  // of its "step" line
    std::vector<Row> rows;
};

// What has been gathered of the level being read. A header fault clears headerOk, which bars the
// level from being built while its grid is still checked for further faults.
struct PendingLevel {
    int line = 0;
    int number = 0;
    bool headerOk = true;
    ThemeType theme = ThemeType::CLASSIC;
    int32_t start = 0;
    int32_t required = 0;
    int32_t columns = 0;  // 0 when the header did not give a usable count
    // Where the required count stands in the header line; it goes into the pack entry beside the
    // line number.
    int requiredColumn = 0;
    std::vector<PendingStep> steps;
};

// Serves one text: call Read once, then Take, which moves the errors and levels out. ReadFile also
// uses one with Fail and Take alone, to report a file it could not read.
class Reader {
  public:
    explicit Reader(std::string name) : _name(std::move(name)) {}

    void Read(std::string_view text) {
        if (text.empty()) {
            Fail(0, 0, "the file is empty");
            return;
        }
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            Fail(1, 1, "the file starts with a byte order mark; save it as plain UTF-8 without one");
            return;
        }
        int number = 0;
        size_t begin = 0;
        while (begin < text.size()) {
            // A last line without a line feed ends at the text's size, since find then returns
            // npos. A text that does end in a line feed yields no extra empty line.
            const size_t end = std::min(text.find('\n', begin), text.size());
            ++number;
            // Binary data ends the reading at once, and the level still open is neither checked
            // nor added.
            if (!Line(number, text.substr(begin, end - begin))) return;
            begin = end + 1;
        }
        // No header follows the last level to close it, so it is closed here.
        FinishLevel();
    }

    Reading Take() {
        Reading reading;
        reading.errors = std::move(_errors);
        // Faults are not found in file order: a missing step is reported on the header's line only
        // after later lines were read. The stable sort keeps faults at the same place in the order
        // found.
        std::stable_sort(reading.errors.begin(), reading.errors.end(), [](const Error& a, const Error& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        if (reading.errors.empty()) reading.pack = LevelPack(_name, std::move(_levels));
        return reading;
    }

    // The fault carries the number of the level open at the time, or 0 before the first header, so
    // a level's own checks must run before _current is reset.
    void Fail(int line, int column, std::string message) {
        _errors.push_back({line, column, _current ? _current->number : 0, std::move(message)});
    }

  private:
    // False when the file cannot be read further (binary data).
    bool Line(int number, std::string_view line) {
        // A file with CRLF ends is one fault, at its first; the line is then read without its CR.
        if (!line.empty() && line.back() == '\r') {
            if (!_sawCarriageReturn)
                Fail(
                    number, static_cast<int>(line.size()),
                    "a carriage return: lines must end with a line feed alone (the file has CRLF line ends)");
            _sawCarriageReturn = true;
            line.remove_suffix(1);
        }
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            const int column = static_cast<int>(i) + 1;
            if (c == '\0') {
                Fail(number, column, "binary data (a NUL byte): this is not a level file");
                return false;
            }
            if (c == '\r') {
                Fail(number, column, "a carriage return: lines must end with a line feed alone");
                // Only this line is dropped; reading goes on to find more faults, and the one just
                // recorded already keeps the pack from being filled.
                return true;
            }
            if (c == '\t') {
                Fail(number, column, "a tab: separate codes with spaces");
                return true;
            }
        }
        const std::vector<Word> words = Words(line);
        // Blank and comment lines are skipped even between the rows of a step, so they do not end
        // it. A # counts only at the start of the first word, not after codes.
        if (words.empty() || words[0].text.front() == '#') return true;
        if (words[0].text == "level") {
            // The level before must be closed first, as Header overwrites _current.
            FinishLevel();
            Header(number, words);
        } else if (words[0].text == "step") {
            if (!_current) {
                Fail(number, words[0].column, "a step before the first level header");
            } else {
                if (words.size() > 1) Fail(number, words[1].column, "nothing may follow \"step\"");
                // The step is opened even after a fault on its line, so that the rows below have a
                // place and are not reported as well.
                _current->steps.push_back({number, {}});
            }
        } else if (!_current || _current->steps.empty()) {
            Fail(number, words[0].column,
                 _current ? "a grid row before the level's first \"step\" line"
                          : "a grid row before the first level header");
        } else {
            _current->steps.back().rows.push_back({number, line});
        }
        return true;
    }

    void Header(int number, const std::vector<Word>& words) {
        _current = PendingLevel{};
        _current->line = number;
        // Faulty headers count too, so a level's number in a message is its place in the file.
        _current->number = ++_levelCount;
        bool seen[4] = {false, false, false, false};
        static constexpr std::string_view kKeys[] = {"theme", "start", "required", "columns"};
        // Fields are read as pairs of key and value. An unknown key skips its value too: "foo 5
        // start 20" gives one fault for foo and still reads start.
        for (size_t i = 1; i < words.size(); i += 2) {
            const Word& key = words[i];
            int k = 0;
            while (k < 4 && kKeys[k] != key.text)
                ++k;
            if (k == 4) {
                HeaderFail(number, key.column,
                           "unknown header field \"" + std::string(key.text) +
                               "\" (the fields are theme, start, required and columns)");
                continue;
            }
            if (seen[k]) HeaderFail(number, key.column, "\"" + std::string(key.text) + "\" is given twice");
            // Set before the value is looked at, so a field with a missing or bad value is not
            // also reported as absent.
            seen[k] = true;
            if (i + 1 >= words.size()) {
                HeaderFail(number, key.column, "\"" + std::string(key.text) + "\" has no value");
                break;
            }
            HeaderValue(number, k, words[i + 1]);
        }
        for (int k = 0; k < 4; ++k) {
            if (!seen[k]) HeaderFail(number, 1, "the header has no \"" + std::string(kKeys[k]) + "\"");
        }
    }

    // The key is the field's index in kKeys, so the cases here must follow the order of that list.
    void HeaderValue(int number, int key, const Word& value) {
        const std::string text(value.text);
        switch (key) {
            case 0:
                if (const auto theme = ParseTheme(value.text)) {
                    _current->theme = *theme;
                } else {
                    HeaderFail(number, value.column,
                               "unknown theme \"" + text + "\" (CLASSIC, WOOD, MONEY or POPCORN)");
                }
                break;
            case 1:
            case 2:
                if (const auto count = ParseCount(value.text, 1, MAX_BALLS)) {
                    (key == 1 ? _current->start : _current->required) = *count;
                    if (key == 2) _current->requiredColumn = value.column;
                } else {
                    HeaderFail(number, value.column,
                               std::string(key == 1 ? "start" : "required") +
                                   " balls must be a whole number from 1 to " + std::to_string(MAX_BALLS) +
                                   ", not \"" + text + "\"");
                }
                break;
            default:
                // A refused count leaves columns at 0, which tells Step to skip the width check
                // instead of calling each row ragged.
                if (const auto count = ParseCount(value.text, 1, MAX_COLUMNS)) {
                    _current->columns = *count;
                } else {
                    HeaderFail(number, value.column,
                               "columns must be a whole number from 1 to " + std::to_string(MAX_COLUMNS) +
                                   ", not \"" + text + "\"");
                }
        }
    }

    // Header faults must come through here: FinishLevel compares only the errors added during its
    // own checks and would not notice earlier ones.
    void HeaderFail(int line, int column, std::string message) {
        _current->headerOk = false;
        Fail(line, column, std::move(message));
    }

    // Closes the pending level, if there is one: checks its steps, makes their tiles and adds it
    // to the levels when both header and grid passed.
    void FinishLevel() {
        if (!_current) return;
        const size_t errorsBefore = _errors.size();
        PendingLevel& level = *_current;
        if (level.steps.empty()) Fail(level.line, 1, "the level has no step");
        if (level.steps.size() > static_cast<size_t>(MAX_STEPS)) {
            // Index MAX_STEPS is the first step too many, so the fault points at that line.
            Fail(level.steps[MAX_STEPS].line, 1,
                 "more than " + std::to_string(MAX_STEPS) + " steps (" + std::to_string(level.steps.size()) +
                     ")");
        }
        std::vector<TileList> steps;
        // Steps are worked through even when the header failed, so one reading shows the grid's
        // faults as well.
        for (const PendingStep& step : level.steps)
            steps.push_back(Step(step, level.columns));
        if (level.headerOk && _errors.size() == errorsBefore) {
            _levels.push_back(
                {DataLevel(level.theme, level.columns, level.start, level.required, std::move(steps)),
                 level.line, level.requiredColumn});
        }
        // Must stay last: level refers into _current, and Fail reads the level number from it.
        _current.reset();
    }

    // The tiles of a step; faults are reported and the tiles are then of no use.
    TileList Step(const PendingStep& step, int32_t columns) {
        // One flat list, row after row from the top and left to right; with 5 columns, the third
        // cell of the second row is at index 7.
        TileList tiles;
        const int rowCount = static_cast<int>(step.rows.size());
        if (rowCount < MIN_ROWS || rowCount > MAX_ROWS) {
            Fail(step.line, 1,
                 "a step has " + std::to_string(MIN_ROWS) + " to " + std::to_string(MAX_ROWS) +
                     " rows, not " + std::to_string(rowCount));
        }
        int entries = 0, exits = 0;
        for (int r = 0; r < rowCount; ++r) {
            const Row& row = step.rows[static_cast<size_t>(r)];
            const std::vector<Word> words = Words(row.text);
            if (columns > 0 && words.size() != static_cast<size_t>(columns)) {
                // Points at the first code too many, or just past the end of a short row. With 5
                // columns and 7 codes it is the sixth code.
                const int column = words.size() > static_cast<size_t>(columns)
                                       ? words[static_cast<size_t>(columns)].column
                                       : static_cast<int>(row.text.size()) + 1;
                Fail(row.line, column,
                     "a ragged row: " + std::to_string(words.size()) + " codes where the level has " +
                         std::to_string(columns) + " columns");
            }
            for (const Word& word : words) {
                const std::optional<CellCode> cell = ParseCellCode(word.text);
                if (!cell) {
                    Fail(row.line, word.column, "unknown code \"" + std::string(word.text) + "\"");
                    // The tile is left out, which shifts those after it; the recorded fault keeps
                    // the list from becoming a level.
                    continue;
                }
                Cell(*cell, row.line, word, r, rowCount, entries, exits);
                tiles.push_back(MakeTile(*cell));
            }
        }
        if (entries == 0) Fail(step.line, 1, "the step has no entry (IN) in its top row");
        if (exits == 0) Fail(step.line, 1, "the step has no exit (OUT) in its bottom row");
        return tiles;
    }

    // Checks one cell against its row and adds to the step's entry and exit counts, which Step
    // tests once all rows are done.
    void Cell(const CellCode& cell, int line, const Word& word, int row, int rowCount, int& entries,
              int& exits) {
        const std::string code(word.text);
        if (cell.isStart) {
            if (row != 0) Fail(line, word.column, "the entry (IN) must be in the step's top row");
            // An entry in the wrong row is still counted, so the step is not also reported as
            // having none.
            if (++entries > 1) Fail(line, word.column, "a second entry (IN): a step has one");
        }
        if (cell.isEnd) {
            if (row != rowCount - 1)
                Fail(line, word.column, "an exit (OUT) must be in the step's bottom row");
            // Several exits are allowed; the count only shows whether there is one at all.
            ++exits;
        }
        // The door tests run from place to operation to value and stop at the first that fails, so
        // a door gives at most one fault.
        if (!cell.hasDoor) return;
        const bool track = cell.type != TileType::EMPTY && cell.type != TileType::WALL &&
                           cell.type != TileType::FULL && !cell.isStart && !cell.isEnd;
        if (!track) {
            Fail(line, word.column,
                 "a door on \"" + code + "\": only a track piece (H, V, C0, C90, C180, C270) carries one");
        } else if (cell.doorType != DoorType::MULTIPLICATION && cell.doorType != DoorType::SUBSTRACTION) {
            Fail(line, word.column, "a door the game does not play in \"" + code + "\": use x or -");
        } else if (cell.doorValue < 1 || cell.doorValue > MAX_DOOR_VALUE) {
            Fail(line, word.column,
                 "a door's value is from 1 to " + std::to_string(MAX_DOOR_VALUE) + ", not in \"" + code +
                     "\"");
        }
    }

    std::string _name;
    std::vector<Error> _errors;
    std::vector<LevelPack::Entry> _levels;
    std::optional<PendingLevel> _current;
    int _levelCount = 0;
    bool _sawCarriageReturn = false;
};

}  // namespace

// The text need only last for this call: the views into it are gone with the reader, and messages
// hold their own copies.
Reading ReadText(std::string_view text, std::string name) {
    Reader reader(std::move(name));
    reader.Read(text);
    return reader.Take();
}

Reading ReadFile(const std::string& path) {
    namespace fs = std::filesystem;
    Reader failed(path);
    // Passing an error code makes status report failure through it instead of throwing.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        failed.Fail(0, 0, "no such file");
    } else if (fs::is_directory(status)) {
        failed.Fail(0, 0, "a folder, not a level file");
    } else if (!fs::is_regular_file(status)) {
        // Refused before opening, since reading from something like a pipe could wait without end.
        failed.Fail(0, 0, "not a regular file");
    } else {
        std::ifstream in(path, std::ios::binary);
        std::string text;
        if (in) {
            // One byte more than allowed says whether the file is too big, whatever its size claims.
            text.resize(MAX_BYTES + 1);
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<size_t>(in.gcount()));
        }
        // A file shorter than the buffer sets both the fail and end-of-file bits, which is the
        // normal case. A file that did not open has fail alone and is reported.
        if (!in && !in.eof()) {
            failed.Fail(0, 0, "the file cannot be read");
        } else if (text.size() > MAX_BYTES) {
            failed.Fail(0, 0, "the file is over " + std::to_string(MAX_BYTES / (1 << 20)) + " MB");
        } else {
            return ReadText(text, path);
        }
    }
    return failed.Take();
}

// Builds text such as "a.txt:12:3: level 2: message", leaving out the parts that are 0; a column
// is printed only after a line.
std::string Describe(const std::string& file, const Error& error) {
    std::string text = file;
    if (error.line > 0) text += ":" + std::to_string(error.line);
    if (error.line > 0 && error.column > 0) text += ":" + std::to_string(error.column);
    text += ": ";
    if (error.level > 0) text += "level " + std::to_string(error.level) + ": ";
    return text + error.message;
}

// Each comment and note must be a single line, because only its start gets the # that makes the
// reader skip it. Notes match levels by index; the list may be shorter, and an empty note writes
// nothing.
std::string Format(const std::vector<DataLevel>& levels, const std::vector<std::string>& comment,
                   const std::vector<std::string>& notes) {
    std::ostringstream out;
    for (const std::string& line : comment)
        out << "# " << line << '\n';
    for (size_t i = 0; i < levels.size(); ++i) {
        const DataLevel& level = levels[i];
        // A blank line parts a level from what precedes it, but the output does not open with one.
        if (i > 0 || !comment.empty()) out << '\n';
        if (i < notes.size() && !notes[i].empty()) out << "# " << notes[i] << '\n';
        out << "level theme " << ThemeTypeName(level.currentTheme) << " start " << level.countStartBalls
            << " required " << level.countBallsRequired << " columns " << level.countColumn << '\n';
        for (const TileList& step : level.tilesSteps) {
            out << "step\n";
            for (const std::string& row : FormatStep(step, level.countColumn))
                out << row << '\n';
        }
    }
    return out.str();
}

}  // namespace LevelFile
