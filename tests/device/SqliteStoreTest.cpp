// The database-file store: what lasts, what a damaged file or an unusable folder gives.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/SqliteKeyValueStore.h"
#include "support/ScratchDir.h"

namespace {

// A file that is missing or cannot be opened gives an empty string, so callers that depend on
// content check for it themselves.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content, and the temporary stream closes the file before the function
// returns.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives names without the folder, sorted because directory iteration has no defined order.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class SqliteStore : public testing::Test {
  protected:
    // Clears the messages first, so a check after a reopening sees what that opening printed and
    // nothing from earlier ones.
    std::unique_ptr<rw::KeyValueStore> Open() {
        messages.str("");
        return rw::OpenSqliteStore(file, messages);
    }

    // A closed store file with enough values to span several database pages.
    void MakeFilledStore() {
        auto store = Open();
        // A failed assertion here returns from this helper only; the calling test goes on.
        ASSERT_NE(store, nullptr);
        // 300 values of 100 bytes are 30000 bytes, more than seven pages of 4096, so the damage
        // cases have later pages to hit. The store closes when the function returns.
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        store->SetInt("CurrentLevel", 9);
    }

    ScratchDir dir;
    // Initialised from dir, so it must stay declared after it. Tests may point it elsewhere before
    // they call Open.
    std::filesystem::path file = dir / "prefs.db";
    std::ostringstream messages;
};

TEST_F(SqliteStore, ValuesLastAcrossReopening) {
    {
        auto store = Open();
        store->SetInt("CurrentLevel", 14);
        store->SetFloat("volume", 0.75f);
        // Both kinds of quote are in the value, which would break a statement that had the text
        // pasted into it.
        store->SetString("name", "it's \"mine\"");
        store->SetInt("removed", 1);
        store->Remove("removed");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 14);
    // 0.75 has an exact binary form, so plain equality holds after the round trip.
    EXPECT_EQ(store->GetFloat("volume", 0), 0.75f);
    EXPECT_EQ(store->GetString("name", ""), "it's \"mine\"");
    EXPECT_EQ(store->GetInt("removed", -1), -1);
    EXPECT_EQ(messages.str(), "");
}

TEST_F(SqliteStore, AWriteIsOnDiskWhenItReturnsEvenIfTheProcessIsKilledRightAfter) {
    // Creates the file and closes it again before the fork, because an SQLite connection must not
    // be carried into a child process. The child opens its own.
    ASSERT_NE(Open(), nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = rw::OpenSqliteStore(file);
        store->SetInt("CurrentLevel", 5);
        store->SetString("note", "written before the kill");
        raise(SIGKILL);  // no destructor, no close, no checkpoint
        // Keeps the child from running on into the parent's checks, should the signal not end it.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the child died by a signal and did not leave in an orderly way, which could
    // have tidied the file.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 5);
    EXPECT_EQ(store->GetString("note", ""), "written before the kill");
    EXPECT_EQ(messages.str(), "");
}

// A level and a balance written as one unit move together, wherever a kill falls.
TEST_F(SqliteStore, AUnitOfWritesIsKeptWholeOrNotAtAllWhateverMomentAKillFalls) {
    // The pair follows the rule the loop keeps, money = level * 3 - 3: level 1 goes with 0, level
    // 2 with 3, level 5 with 12. A pair that breaks it comes from two different units.
    Open()->SetAll({{"CurrentLevel", 1}, {"MoneyAmount", 0}});
    // A fixed seed repeats the same delays on each run, although where in the child's work they
    // fall still varies.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = rw::OpenSqliteStore(file);
            for (;;) {
                // Read from the store, so each round goes on from the level the previous child
                // reached.
                const int32_t level = store->GetInt("CurrentLevel", 1) + 1;
                store->SetAll({{"CurrentLevel", level}, {"MoneyAmount", level * 3 - 3}});
            }
        }
        // Somewhere from the open to many units in.
        usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before the store is opened, so nothing can write between the two
        // reads below.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        auto store = Open();
        ASSERT_NE(store, nullptr);
        // Missing values fail too: level -1 asks for -6, while the money would read as its own
        // default of -1.
        const int32_t level = store->GetInt("CurrentLevel", -1);
        EXPECT_EQ(store->GetInt("MoneyAmount", -1), level * 3 - 3) << "level " << level << ", kill " << round;
        EXPECT_EQ(messages.str(), "") << "kill " << round;
    }
}

// A unit that fails part way (here the file may grow no more, as on a full disk) changes nothing, neither in
// the file nor in what the failing store reads afterwards (a store that keeps what it read included).
TEST_F(SqliteStore, AUnitThatFailsPartWayLeavesEverythingAsItWas) {
    for (rw::StoreSharing sharing : {rw::StoreSharing::SHARED, rw::StoreSharing::ALONE}) {
        SCOPED_TRACE(static_cast<int>(sharing));
        {
            auto store = Open();
            store->SetAll({{"CurrentLevel", 4}, {"MoneyAmount", 9}});
        }
        // The size limit is set in a child, since a lowered hard limit cannot be raised again
        // without privileges and would bind the tests that follow.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = rw::OpenSqliteStore(file, std::cerr, sharing);
            // Reading both values before the failure gives a store that remembers what it read the
            // chance to have them in memory, where a failed unit could wrongly change them.
            const bool before = store->GetInt("CurrentLevel", 1) == 4 && store->GetInt("MoneyAmount", 0) == 9;
            // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, the
            // write returns an error instead, as on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            // Files may grow to 65536 bytes, while the value "big" has 262144. It stands between
            // the two small changes, so one has already been given when the unit hits the limit.
            const rlimit limit{64 << 10, 64 << 10};
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                store->SetAll(
                    {{"CurrentLevel", 5}, {"big", std::string(256 << 10, 'x')}, {"MoneyAmount", 12}});
            } catch (const rw::StoreError&) {
                // Refused, as it must be; the store still reads what the file holds.
                const bool after = store->GetInt("CurrentLevel", 1) == 4 &&
                                   store->GetInt("MoneyAmount", 0) == 9 &&
                                   store->GetString("big", "none") == "none";
                // Status 3 means refused with all values intact, 4 means refused but a value was
                // wrong, and 0 further down means the unit was accepted, which also fails the
                // test.
                _exit(before && after ? 3 : 4);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    // The parent has no limit, so this shows what the file holds, and the unit after it shows that
    // the failure did not leave the file unwritable.
    auto store = Open();
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 4);
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 9);
    EXPECT_EQ(store->GetString("big", "none"), "none");
    EXPECT_EQ(messages.str(), "");
    store->SetAll({{"CurrentLevel", 5}, {"MoneyAmount", 12}});
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 12);
}

TEST_F(SqliteStore, TwoProgramsOnOneFileSeeEachOthersWrites) {
    // The game and `rollway prefs` may have the store open at once.
    auto game = Open();
    auto tool = Open();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(tool, nullptr);
    tool->SetInt("CurrentLevel", 3);
    // The game's store was open before the tool wrote. One that had loaded its values on opening
    // would still answer with the default 1.
    EXPECT_EQ(game->GetInt("CurrentLevel", 1), 3);
    game->SetInt("MoneyAmount", 40);
    EXPECT_EQ(tool->GetInt("MoneyAmount", 0), 40);
}

TEST_F(SqliteStore, CreatesMissingFolders) {
    file = dir / "a" / "b" / "prefs.db";
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 1);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SqliteStore, AnEmptyFileIsAFreshStore) {
    // SQLite takes a file of zero bytes as a new database, so this is no damage: nothing may be
    // printed or moved aside.
    WriteBytes(file, "");
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(messages.str(), "");
    for (const auto& name : FilesIn(dir.path()))
        EXPECT_EQ(name.string().find(".bad"), std::string::npos);
}

// Each case damages a store file in its own way; every one must be kept aside and replaced.
struct Damage {
    const char* name;
    // Takes the bytes of a good store file and returns those to put in its place. A case is free
    // to ignore the original.
    std::function<std::string(const std::string& original)> apply;
    // GoogleTest finds this by argument lookup and prints the case's name in reports, where it
    // would otherwise dump the object's bytes.
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class DamagedStore : public SqliteStore, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsKeptAsideOnceAndAFreshStoreServesDefaults) {
    MakeFilledStore();
    // The filled store is closed by now, and SQLite moves its log into the database file on the
    // last close, so these bytes are the complete store.
    const std::string damaged = GetParam().apply(ReadBytes(file));
    WriteBytes(file, damaged);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(LineCount(messages.str()), 1u) << messages.str();
    EXPECT_NE(messages.str().find("could not be read"), std::string::npos) << messages.str();
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    EXPECT_TRUE(store->List().empty());

    // The unreadable bytes are still there, under the name the message gives.
    std::filesystem::path aside;
    for (const auto& name : FilesIn(dir.path())) {
        const std::string text = name.string();
        const bool sideFile = text.ends_with("-wal") || text.ends_with("-shm");
        // The log and its index may be set aside too. They are skipped so that the comparison
        // below is made with the database file itself.
        if (text.starts_with("prefs.db.bad") && !sideFile) aside = name;
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(messages.str().find(aside.string()), std::string::npos);
    EXPECT_TRUE(ReadBytes(dir / aside.string()) == damaged);

    // The new store works, lasts, and reopening it says nothing more.
    store->SetInt("CurrentLevel", 2);
    // Closed before the next opening. The assignment alone would open the new store while the old
    // one was still there.
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 2);
    EXPECT_EQ(messages.str(), "");
}

// The cuts fall at different depths: 60 bytes is less than SQLite's header of 100, 4096 leaves the
// first page alone, and half a file keeps a good header that promises more pages than exist. The
// function at the end makes test names out of the case names, so those must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    testing::Values(
        Damage{"NotADatabase",
               [](const std::string&) { return std::string("CurrentLevel=14\nthis is text\n"); }},
        Damage{"CutInsideTheHeader", [](const std::string& bytes) { return bytes.substr(0, 60); }},
        Damage{"CutToOnePage", [](const std::string& bytes) { return bytes.substr(0, 4096); }},
        Damage{"CutInHalf", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        // SQLite's check reports this one in text of several lines.
        Damage{"FreeSpaceOfTheLastPage",
               [](const std::string& bytes) {
                   std::string damaged = bytes;
                   // The second byte of the last page: in a file of 40960 bytes, index 36865.
                   // Flipping all its bits makes sure it differs from the original.
                   damaged[damaged.size() - 4096 + 1] ^= '\xff';
                   return damaged;
               }},
        Damage{"PageOverwritten",
               [](const std::string& bytes) {
                   std::string damaged = bytes;
                   // Indexes 4096 to 8191 are the second page. The first page with the header
                   // stays good, so the damage is not found by looking at the start of the file.
                   for (size_t i = 4096; i < 8192 && i < damaged.size(); ++i)
                       damaged[i] = '\x5a';
                   return damaged;
               }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, TheLogBesideAnUnreadableFileGoesAsideWithIt) {
    MakeFilledStore();
    // A killed process leaves its last write in the log beside the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = rw::OpenSqliteStore(file);
        // A small write under a new key, left in the log because the kill prevents the close that
        // would move it into the file.
        store->SetInt("aaa", 1);
        raise(SIGKILL);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    const std::string log = ReadBytes(dir / "prefs.db-wal");
    // With an empty log the comparison further down would prove nothing, so the test stops here.
    ASSERT_FALSE(log.empty());
    // Damage the last page of the file, which that write did not touch.
    std::string bytes = ReadBytes(file);
    std::fill(bytes.end() - 4096, bytes.end(), '\x5a');
    WriteBytes(file, bytes);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_NE(messages.str().find("could not be read"), std::string::npos) << messages.str();
    // Compared as booleans: the bytes themselves are unreadable in a report.
    EXPECT_TRUE(ReadBytes(dir / "prefs.db.bad") == bytes);
    // The log belongs to the damaged file. Left behind, it would lie beside the new database under
    // the name SQLite looks for, and old pages could be played into the new file.
    EXPECT_TRUE(ReadBytes(dir / "prefs.db.bad-wal") == log);
    EXPECT_EQ(store->GetInt("aaa", 0), 0);
}

TEST_F(SqliteStore, TwoDamagedFilesInTurnAreBothKept) {
    WriteBytes(file, "first garbage");
    // The store returned here is dropped at once, so the fresh file is closed before the next line
    // overwrites it with garbage.
    ASSERT_NE(Open(), nullptr);
    WriteBytes(file, "second garbage");
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> kept;
    // Picks files by ".bad" without fixing the rest of the name, and skips the -shm index. Any
    // other extra file set aside would make the list too long and fail the comparison.
    for (const auto& name : FilesIn(dir.path()))
        if (name.string().find(".bad") != std::string::npos && !name.string().ends_with("-shm"))
            kept.push_back(ReadBytes(dir / name.string()));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(SqliteStore, AFolderThatCannotBeMadeGivesNoStoreAndOneMessage) {
    WriteBytes(dir / "occupied", "a file where the folder should be");
    // The path leads through a plain file, so its folders cannot be created.
    file = dir / "occupied" / "rollway" / "prefs.db";
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(LineCount(messages.str()), 1u) << messages.str();
    EXPECT_NE(messages.str().find("cannot keep preferences"), std::string::npos);
    // The blocking file lies outside the store's own names, so it must stay where it is and not be
    // moved aside.
    EXPECT_EQ(ReadBytes(dir / "occupied"), "a file where the folder should be");
}

// Something other than a plain file where the store keeps one of its files: each is moved aside as it
// is (never followed, never deleted) and the store opens, in the data folder and nowhere else.
struct Obstacle {
    const char* name;
    const char* where;  // the name it takes in the data folder
    // at is the name to occupy in the data folder. outside lies in another folder and is what the
    // link cases point to; the others ignore it.
    std::function<void(const std::filesystem::path& at, const std::filesystem::path& outside)> make;
    bool keepsValues;  // whether the values already saved beside it are still there
    friend void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }
};

class StoreObstacle : public SqliteStore, public testing::WithParamInterface<Obstacle> {};

TEST_P(StoreObstacle, IsMovedAsideWithOneLineAndTheStoreOpensInTheFolder) {
    const Obstacle& obstacle = GetParam();
    ScratchDir elsewhere;
    const std::filesystem::path outside = elsewhere / "outside.db";
    const std::filesystem::path at = dir / obstacle.where;
    // Filled before the obstacle is made, because the store needs those side names itself while it
    // is open.
    if (obstacle.keepsValues) MakeFilledStore();
    obstacle.make(at, outside);
    // Does not follow links, so a link is recorded as a link, dangling or not.
    const auto before = std::filesystem::symlink_status(at).type();
    const bool hadOutside = std::filesystem::exists(outside);
    const std::string outsideBytes = hadOutside ? ReadBytes(outside) : "";

    auto store = Open();
    ASSERT_NE(store, nullptr) << messages.str();
    EXPECT_EQ(LineCount(messages.str()), 1u) << messages.str();
    // The suffix goes after the full name, so an obstacle at the log ends up as prefs.db-wal.bad,
    // unlike a log that follows its damaged database to prefs.db.bad-wal.
    const std::filesystem::path aside = at.string() + ".bad";
    EXPECT_NE(messages.str().find(aside.string()), std::string::npos) << messages.str();
    EXPECT_EQ(std::filesystem::symlink_status(aside).type(), before) << "kept as it was";
    // 9 comes from the filled store and 1 is the default. The outside store of the link case holds
    // 30, so a 1 there also shows that the link was not read.
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), obstacle.keepsValues ? 9 : 1);

    store->SetInt("MoneyAmount", 40);
    // Closing may still write the log into the database, so the outside file is checked only after
    // that.
    store.reset();
    // Nothing is written where a link points.
    EXPECT_EQ(std::filesystem::exists(outside), hadOutside);
    if (hadOutside) {
        EXPECT_TRUE(ReadBytes(outside) == outsideBytes);
    }
    // A store opened through the link could have made its log beside the target, even with the
    // target's own bytes unchanged.
    EXPECT_FALSE(std::filesystem::exists(outside.string() + "-wal"));
    store = Open();
    EXPECT_EQ(store->GetInt("MoneyAmount", 0), 40);
    EXPECT_EQ(messages.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreObstacle,
    testing::Values(
        Obstacle{"FolderAtTheFile", "prefs.db",
                 [](const auto& at, const auto&) { std::filesystem::create_directories(at / "inside"); },
                 false},
        Obstacle{"FolderAtTheLog", "prefs.db-wal",
                 [](const auto& at, const auto&) { std::filesystem::create_directories(at); }, true},
        Obstacle{"DanglingLinkAtTheFile", "prefs.db",
                 [](const auto& at, const auto& outside) { std::filesystem::create_symlink(outside, at); },
                 false},
        Obstacle{"LinkAtTheFileToAStoreOutside", "prefs.db",
                 [](const auto& at, const auto& outside) {
                     // Makes a real, readable store outside, so following the link would succeed
                     // and be noticed only by its value of 30.
                     rw::OpenSqliteStore(outside)->SetInt("CurrentLevel", 30);
                     std::filesystem::create_symlink(outside, at);
                     // Clears side files this setup may have left, so that a log found later must
                     // come from the store under test. Removing a name that does not exist is no
                     // error.
                     std::filesystem::remove(outside.string() + "-wal");
                     std::filesystem::remove(outside.string() + "-shm");
                 },
                 false},
        Obstacle{"DanglingLinkAtTheLog", "prefs.db-wal",
                 [](const auto& at, const auto& outside) { std::filesystem::create_symlink(outside, at); },
                 true},
        // Opening reads a FIFO under any of the names, which would wait for a writer forever.
        Obstacle{"FifoAtTheFile", "prefs.db", [](const auto& at, const auto&) { mkfifo(at.c_str(), 0644); },
                 false},
        Obstacle{"FifoAtTheLog", "prefs.db-wal",
                 [](const auto& at, const auto&) { mkfifo(at.c_str(), 0644); }, true},
        Obstacle{"FifoAtTheLogIndex", "prefs.db-shm",
                 [](const auto& at, const auto&) { mkfifo(at.c_str(), 0644); }, true},
        Obstacle{"FolderAtTheLogIndex", "prefs.db-shm",
                 [](const auto& at, const auto&) { std::filesystem::create_directories(at); }, true},
        Obstacle{"FifoAtTheJournal", "prefs.db-journal",
                 [](const auto& at, const auto&) { mkfifo(at.c_str(), 0644); }, true},
        Obstacle{"FolderAtTheJournal", "prefs.db-journal",
                 [](const auto& at, const auto&) { std::filesystem::create_directories(at); }, true},
        Obstacle{"LinkAtTheJournal", "prefs.db-journal",
                 [](const auto& at, const auto& outside) {
                     std::ofstream(outside) << "not a journal";
                     std::filesystem::create_symlink(outside, at);
                 },
                 true}),
    [](const testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.name); });

// The game and `rollway prefs` (or two windows) may open a data folder that has no store yet at the same
// moment: both must get a store that saves.
TEST_F(SqliteStore, TwoProcessesOpeningANewFolderAtOnceBothKeepTheirWrites) {
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        // A new folder for each round, so both processes race to create the folder, the file and
        // its contents.
        const std::filesystem::path fresh = dir / ("round" + std::to_string(round)) / "prefs.db";
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                // The child must close its own copy of the write end. A pipe reports its end only
                // when all copies are closed, so the read below would otherwise wait forever.
                close(gate[1]);
                char byte;
                (void)!read(gate[0], &byte, 1);  // both start when the gate closes
                std::ostringstream said;
                auto store = rw::OpenSqliteStore(fresh, said);
                // Status 1 stands for no store or an unexpected message, such as the other's
                // half-made file being taken for damage. Status 2 below stands for a refused
                // write.
                if (!store || !said.str().empty()) _exit(1);
                try {
                    // Each child writes its own key, writer0 = 1 and writer1 = 2, so neither can
                    // hide the loss of the other's value.
                    store->SetInt("writer" + std::to_string(c), c + 1);
                } catch (const rw::StoreError&) {
                    _exit(2);
                }
                _exit(0);
            }
        }
        close(gate[0]);
        // Closing the last write end releases both children at nearly the same moment.
        close(gate[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
        }
        // Opened after both children have ended, so it reads what reached the file. A value lost
        // because one process replaced the other's file would show as 0.
        auto store = rw::OpenSqliteStore(fresh, messages);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("writer0", 0), 1) << "round " << round;
        EXPECT_EQ(store->GetInt("writer1", 0), 2) << "round " << round;
        // The EXPECT checks do not end the test, so this stops after the first bad round instead
        // of repeating its report.
        if (HasFailure()) break;
    }
}

}  // namespace
