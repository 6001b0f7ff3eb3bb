// `rollway prefs` run as a program on a store in a temporary data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/device/SqliteKeyValueStore.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

// Counts line breaks, so an unfinished last line is not counted: "a\nb" gives 1.
size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder. Within a
// test, the runs share that folder and pass values on only through the saved store.
class PrefsCommand : public testing::Test {
  protected:
    // The arguments reach a shell unchanged, so a test must quote them itself. Stderr is included
    // by default, which lets error lines be checked and makes an empty output mean silence on both
    // streams.
    ProgramRun Prefs(const std::string& args, bool withStderr = true) {
        return RunRollway("--data-dir '" + dir.path().string() + "' prefs " + args, withStderr);
    }
    ScratchDir dir;
};

TEST_F(PrefsCommand, SetThenGetPrintsTheValue) {
    const ProgramRun set = Prefs("set CurrentLevel 14");
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.output, "");
    const ProgramRun get = Prefs("get CurrentLevel");
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.output, "14\n");
}

TEST_F(PrefsCommand, TheGameReadsWhatTheCommandSaved) {
    ASSERT_EQ(Prefs("set CurrentLevel 14").exitCode, 0);
    ASSERT_EQ(Prefs("set MoneyAmount 2147483647").exitCode, 0);
    auto store = rw::OpenSqliteStore(dir / "prefs.db");
    ASSERT_NE(store, nullptr);
    // The defaults 1 and 0 differ from the saved values, so a key that was not found cannot pass.
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 14);
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 2147483647);
}

// Without an option, a whole number in the 32-bit range becomes an int, another finite number such
// as 0.5 or 1e3 a float, and the rest text, including nan, 12abc and the empty string. The --
// before m keeps -inf from being taken for an option.
TEST_F(PrefsCommand, SetChoosesTheKindFromTheValueUnlessTold) {
    // Each case saves under its own key; one listing (sorted by key) then shows them all.
    const std::pair<const char*, const char*> cases[] = {
        {"set a 14", "a\tint\t14\n"},
        {"set b -3", "b\tint\t-3\n"},
        {"set c 2147483647", "c\tint\t2147483647\n"},
        {"set --float d 2147483648", "d\tfloat\t2147483648\n"},
        {"set e 0.5", "e\tfloat\t0.5\n"},
        {"set f 1e3", "f\tfloat\t1000\n"},
        {"set g nan", "g\ttext\tnan\n"},
        {"set h 12abc", "h\ttext\t12abc\n"},
        {"set i ''", "i\ttext\t\n"},
        {"set --text j 12", "j\ttext\t12\n"},
        {"set --float k 3", "k\tfloat\t3\n"},
        {"set --int l 7", "l\tint\t7\n"},
        {"set -- m -inf", "m\ttext\t-inf\n"},
    };
    // Joined in the order of the cases, which matches the sorted listing only while their keys
    // ascend from a to m. A new case must keep that order.
    std::string expected;
    for (const auto& [args, listed] : cases) {
        EXPECT_EQ(Prefs(args).exitCode, 0) << args;
        expected += listed;
    }
    EXPECT_EQ(Prefs("list").output, expected);
}

TEST_F(PrefsCommand, KeysAndValuesReachTheStoreVerbatim) {
    // The quotes would end a string literal if this text were pasted into an SQL statement;
    // reading it back unchanged shows that it is stored as plain data.
    ASSERT_EQ(Prefs("set \"it's\" \"'; DROP TABLE preferences; --\"").exitCode, 0);
    EXPECT_EQ(Prefs("get \"it's\"").output, "'; DROP TABLE preferences; --\n");
    // A listing shows control characters as escapes.
    ASSERT_EQ(Prefs("set 'two\nlines' \"$(printf 'a\\033b')\"").exitCode, 0);
    // The shell's printf turned \033 into one ESC byte. The listing must show it as \x1b and the
    // key's line break as \n, so the entry stays on a single line.
    const std::string listed = Prefs("list").output;
    EXPECT_NE(listed.find("two\\nlines\ttext\ta\\x1bb\n"), std::string::npos) << listed;
    EXPECT_EQ(listed.find('\033'), std::string::npos);
}

TEST_F(PrefsCommand, MisuseAndAbsentKeysFailWithOneLine) {
    const ProgramRun notAnInt = Prefs("set --int k 1.5");
    EXPECT_EQ(notAnInt.exitCode, 2);
    EXPECT_EQ(notAnInt.output, "rollway: \"1.5\" is not a 32-bit integer\n");

    // An absent key gives exit code 1 and misuse gives 2, so a script can tell them apart.
    const ProgramRun absent = Prefs("get CurrentLevel");
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(LineCount(absent.output), 1u) << absent.output;
    EXPECT_EQ(absent.output.rfind("rollway: ", 0), 0u);

    // Refused, saving nothing: two kinds at once, an empty key, a whole number too wide for an int (it would
    // silently become a float).
    for (const char* args : {"set --int --text k 1", "set '' 1", "set k 2147483648", "set k -2147483649",
                             "set k 99999999999999999999"}) {
        const ProgramRun run = Prefs(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.output.rfind("rollway: ", 0), 0u) << run.output;
    }
    EXPECT_EQ(Prefs("set k 2147483648").output,
              "rollway: 2147483648 is a whole number outside the 32-bit range (-2147483648 to 2147483647); "
              "save it with --float or --text\n");
    // All the refused calls above used this same store, so an empty listing shows that none of
    // them saved a value.
    EXPECT_EQ(Prefs("list").output, "No saved preferences.\n");
}

TEST_F(PrefsCommand, ResetNeedsYesAndThenDeletesEverything) {
    ASSERT_EQ(Prefs("set CurrentLevel 14").exitCode, 0);
    ASSERT_EQ(Prefs("set Name Ann").exitCode, 0);

    const ProgramRun refused = Prefs("reset");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(LineCount(refused.output), 1u) << refused.output;
    EXPECT_NE(refused.output.find("--yes"), std::string::npos);
    // The value is still there, so the refused reset deleted nothing.
    EXPECT_EQ(Prefs("get CurrentLevel").output, "14\n");

    const ProgramRun reset = Prefs("reset --yes");
    EXPECT_EQ(reset.exitCode, 0);
    EXPECT_EQ(reset.output, "Deleted 2 preferences.\n");
    EXPECT_EQ(Prefs("get CurrentLevel").exitCode, 1);
    EXPECT_EQ(Prefs("list").output, "No saved preferences.\n");
}

TEST_F(PrefsCommand, AnUnreadableStoreIsReportedOnceAndReplaced) {
    // These bytes are no SQLite file, so the store cannot be opened as it stands.
    std::ofstream(dir / "prefs.db") << "not a database";
    const ProgramRun first = Prefs("set CurrentLevel 3");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(LineCount(first.output), 1u) << first.output;
    EXPECT_NE(first.output.find("prefs.db.bad"), std::string::npos) << first.output;
    // Stderr is part of this output too, so the exact match also shows that the second run no
    // longer reports the broken file.
    EXPECT_EQ(Prefs("get CurrentLevel").output, "3\n");
}

TEST_F(PrefsCommand, AnUnusableDataFolderFailsWithOneLine) {
    // A regular file stands where a parent folder is needed, so the sub folder below it cannot be
    // created, whatever rights the user running the test has.
    std::ofstream(dir / "file") << "in the way";
    const ProgramRun run =
        RunRollway("--data-dir '" + (dir / "file").string() + "/sub' prefs set CurrentLevel 3");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(LineCount(run.output), 1u) << run.output;
    EXPECT_EQ(run.output.rfind("rollway: cannot keep preferences", 0), 0u) << run.output;
}

}  // namespace
