/*
 * Checks the reader and writer of level text: what it rejects and where it places the fault, and
 * that what it accepts builds the right levels. Most tests feed short texts to ReadText and look
 * at the Reading, which carries either errors or a pack of levels. The catalogue is also written
 * out by Format and read back, and ReadFile is tried on real paths in a scratch folder. Lines and
 * columns count from 1; 0 stands for the file as a whole.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "levels/LevelCatalogue.h"
#include "levels/LevelFile.h"
#include "levels/LevelNotation.h"
#include "support/ScratchDir.h"

namespace {

// A level of three columns that reads cleanly; each case below spoils one thing.
const std::string kHeader = "level theme CLASSIC start 5 required 5 columns 3\n";
const std::string kGood = kHeader +
                          "step\n"
                          "W IN W\n"
                          "E V:x2 E\n"
                          "W OUT W\n";

// The position is where the error must point, and says is a part of its message, so the rest of
// the wording may change freely.
struct Case {
    const char* what;
    std::string text;
    int line, column;
    const char* says;
};

TEST(LevelFile, EveryFaultIsReportedAtItsLineAndColumn) {
    // A wrong code is reported at its first character: in "E Q E" the Q is column 3. A short row
    // is reported just past its end, column 4 for "E V", and a long one at the first surplus code,
    // column 7 for "E V E F". A missing entry or exit has no cell to point at, so it goes to the
    // "step" line. The binary case passes its length, since the NUL would otherwise end the
    // string.
    const Case cases[] = {
        {"unknown code", kHeader + "step\nW IN W\nE Q E\nW OUT W\n", 4, 3, "unknown code \"Q\""},
        {"ragged row, short", kHeader + "step\nW IN W\nE V\nW OUT W\n", 4, 4, "ragged row: 2 codes"},
        {"ragged row, long", kHeader + "step\nW IN W\nE V E F\nW OUT W\n", 4, 7, "ragged row: 4 codes"},
        {"no entry", kHeader + "step\nW W W\nE V E\nW OUT W\n", 2, 1, "no entry"},
        {"no exit", kHeader + "step\nW IN W\nE V E\nW W W\n", 2, 1, "no exit"},
        {"entry below the top row", kHeader + "step\nW W W\nE IN E\nW OUT W\n", 4, 3, "top row"},
        {"two entries", kHeader + "step\nIN IN W\nE V E\nW OUT W\n", 3, 4, "second entry"},
        {"door on a wall", kHeader + "step\nW IN W:x2\nE V E\nW OUT W\n", 3, 6, "door on \"W:x2\""},
        {"door on an empty cell", kHeader + "step\nW IN W\nE:-3 V E\nW OUT W\n", 4, 1, "door on"},
        {"door on the exit", kHeader + "step\nW IN W\nE V E\nW OUT:x2 W\n", 5, 3, "door on"},
        {"a door the game does not play", kHeader + "step\nW IN W\nE V:+2 E\nW OUT W\n", 4, 3, "use x or -"},
        {"a door of value 0", kHeader + "step\nW IN W\nE V:x0 E\nW OUT W\n", 4, 3, "value is from 1"},
        {"ten columns", "level theme CLASSIC start 5 required 5 columns 10\nstep\nIN\nOUT\n", 1, 48,
         "columns must be"},
        {"unknown theme", "level theme PLAID start 5 required 5 columns 3\n", 1, 13, "unknown theme"},
        {"a missing field", "level theme WOOD start 5 columns 3\nstep\nW IN W\nW OUT W\n", 1, 1,
         "no \"required\""},
        {"no start balls", "level theme WOOD start 0 required 5 columns 3\n", 1, 24, "start balls"},
        {"a row before any step", kHeader + "W IN W\n", 2, 1, "before the level's first \"step\""},
        {"a step before any level", "step\n", 1, 1, "before the first level header"},
        {"a level without steps", kHeader, 1, 1, "no step"},
        {"a step of one row", kHeader + "step\nIN OUT W\n", 2, 1, "2 to 9 rows"},
        {"CRLF lines", kHeader + "step\r\nW IN W\nE V E\nW OUT W\n", 2, 5, "carriage return"},
        {"a byte order mark", "\xEF\xBB\xBF" + kGood, 1, 1, "byte order mark"},
        {"binary data", kHeader + std::string("st\0p\n", 5), 2, 3, "binary"},
        {"empty", "", 0, 0, "empty"},
    };
    for (const Case& c : cases) {
        const LevelFile::Reading reading = LevelFile::ReadText(c.text, "t.txt");
        ASSERT_FALSE(reading.ok()) << c.what;
        EXPECT_TRUE(reading.pack.empty()) << c.what << ": nothing is played from a file that did not read";
        std::string all;
        bool found = false;
        for (const LevelFile::Error& e : reading.errors) {
            all += "\n  " + LevelFile::Describe("t.txt", e);
            // One matching error is enough, as a spoiled text may cause others besides; the full
            // list is kept for the failure message.
            found = found ||
                    (e.line == c.line && e.column == c.column && e.message.find(c.says) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.what << ": wanted " << c.line << ":" << c.column << " \"" << c.says
                           << "\", got" << all;
    }
}

TEST(LevelFile, MoreThanNineStepsIsAFault) {
    std::string text = kHeader;
    for (int s = 0; s < 10; ++s)
        text += "step\nW IN W\nW OUT W\n";
    const LevelFile::Reading reading = LevelFile::ReadText(text, "t.txt");
    ASSERT_EQ(reading.errors.size(), 1u);
    EXPECT_EQ(reading.errors[0].line, 2 + 9 * 3);
    EXPECT_NE(reading.errors[0].message.find("more than 9 steps"), std::string::npos);
}

TEST(LevelFile, GivesEveryFaultOfEveryLevelNamingTheLevel) {
    const std::string text = kGood + "\n" + kHeader + "step\nW IN W\nE Q E\nW OUT W\n" + kHeader +
                             "step\nW IN W\nE V E F\nW W W\n";
    const LevelFile::Reading reading = LevelFile::ReadText(text, "t.txt");
    ASSERT_EQ(reading.errors.size(), 3u);
    EXPECT_EQ(reading.errors[0].level, 2);
    EXPECT_EQ(reading.errors[1].level, 3);
    EXPECT_EQ(reading.errors[2].level, 3);
    EXPECT_EQ(LevelFile::Describe("t.txt", reading.errors[0]), "t.txt:10:3: level 2: unknown code \"Q\"");
    EXPECT_EQ(reading.errors[1].line, 13);
    EXPECT_EQ(reading.errors[2].line, 15);
}

TEST(LevelFile, TheCatalogueWrittenOutReadsBackTheSame) {
    std::vector<DataLevel> levels;
    for (int index = 0; index < LevelCatalogue::COUNT; ++index)
        levels.push_back(LevelCatalogue::Build(index));
    const std::string text = LevelFile::Format(levels, {"the catalogue"});
    const LevelFile::Reading reading = LevelFile::ReadText(text, "catalogue.txt");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(reading.ok()) << LevelFile::Describe("catalogue.txt", reading.errors.front());
    ASSERT_EQ(reading.pack.size(), LevelCatalogue::COUNT);
    for (int index = 0; index < LevelCatalogue::COUNT; ++index) {
        const DataLevel read = reading.pack.Build(index);
        const DataLevel& built = levels[static_cast<size_t>(index)];
        EXPECT_EQ(read.currentTheme, built.currentTheme);
        EXPECT_EQ(read.countStartBalls, built.countStartBalls);
        EXPECT_EQ(read.countBallsRequired, built.countBallsRequired);
        ASSERT_EQ(read.tilesSteps.size(), built.tilesSteps.size());
        for (size_t s = 0; s < built.tilesSteps.size(); ++s)
            EXPECT_EQ(FormatStep(read.tilesSteps[s], 5), FormatStep(built.tilesSteps[s], 5)) << index;
    }
    // The loop compares with a fixed width of 5; comparing the written text also takes in the
    // header line of the first level.
    EXPECT_EQ(LevelFile::Format({reading.pack.Build(0)}), LevelFile::Format({levels[0]}));
}

TEST(LevelFile, APackBuildsNewRecordsOnEveryRequest) {
    const LevelFile::Reading reading = LevelFile::ReadText(kGood, "t.txt");
    ASSERT_TRUE(reading.ok());
    DataLevel a = reading.pack.Build(0);
    const DataLevel b = reading.pack.Build(0);
    // Changes the x2 door of the middle cell in one result only; the other must keep its 2.
    a.tilesSteps[0][4]->currentDoor->value = 1;
    EXPECT_EQ(b.tilesSteps[0][4]->currentDoor->value, 2);
    EXPECT_NE(a.tilesSteps[0][4], b.tilesSteps[0][4]);
    EXPECT_EQ(reading.pack.entry(0).line, 1);
    // The column of the value after "required" in the header, not of the word itself, which starts
    // at 29.
    EXPECT_EQ(reading.pack.entry(0).requiredColumn, 38);
}

TEST(LevelFile, AFileThatIsNoLevelFileIsOneFaultOfTheWholeFile) {
    ScratchDir dir;
    const std::string big = (dir / "big.txt").string();
    {
        // The inner scope closes the stream, so the whole file is on disk before ReadFile opens
        // it.
        std::ofstream out(big);
        out << kGood;
        // The filler alone is MAX_BYTES long, so together with the level before it the file is
        // surely over the limit.
        out << std::string(LevelFile::MAX_BYTES, '#') << '\n';
    }
    const std::string good = (dir / "good.txt").string();
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file.
    std::ofstream(good) << kGood;
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {dir.path().string(), "folder"},
        {(dir / "missing.txt").string(), "no such file"},
        {big, "over 1 MB"},
    };
    for (const auto& c : cases) {
        const LevelFile::Reading reading = LevelFile::ReadFile(c.path);
        ASSERT_EQ(reading.errors.size(), 1u) << c.path;
        EXPECT_EQ(reading.errors[0].line, 0);
        EXPECT_NE(reading.errors[0].message.find(c.says), std::string::npos) << reading.errors[0].message;
    }
    // The counterpart to the failures: a readable file from the same folder gives a pack named by
    // the path as it was passed in.
    const LevelFile::Reading reading = LevelFile::ReadFile(good);
    EXPECT_TRUE(reading.ok());
    EXPECT_EQ(reading.pack.name(), good);
}

}  // namespace
