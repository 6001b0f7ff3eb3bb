/*
 * Checks that the analytics sink leaves a usable log on disk whatever it finds there or however
 * the process ends. Tests prepare the place where the log belongs, open a sink on it, send events
 * and then read the file back from disk, parsing it line by line. Where a sink is given a stream
 * for its messages, the tests also check how much it says: nothing for a routine rotation, one
 * line for a bad file or for events that cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device/DataFiles.h"
#include "engine/device/JsonLinesAnalytics.h"
#include "support/ScratchDir.h"

namespace {

// Parses each line by itself. A malformed or blank line makes the parser throw, which fails the
// calling test, so the result also proves that the whole file is sound. A file that cannot be read
// gives an empty list, so callers check the size before they index.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream text(rw::ReadWholeFile(file).value_or(""));
    std::string line;
    while (std::getline(text, line))
        out.push_back(nlohmann::json::parse(line));
    return out;
}

// GoogleTest builds a new fixture object for each test, so `dir` belongs to one test; loops inside
// a test have to clear their own leftovers.
class AnalyticsFile : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir / rw::JsonLinesAnalytics::FILE_NAME; }
    ScratchDir dir;
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineOnDiskAsSoonAsItIsSent) {
    rw::JsonLinesAnalytics sink(File());
    sink.GameStarted("7");
    // Read while the sink is still open: what a kill right now would leave.
    auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_EQ(lines[0]["level"], "7");
    EXPECT_TRUE(lines[0]["time"].is_string());

    sink.GameFinished(true, 3.0f, "7", {{"mode", "daily"}});
    // With no extra properties the field must still be an empty object, not null or absent, as the
    // last check of this test shows.
    sink.GameFinished(false, 0.0f, "8", {});
    lines = Lines(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "game_finished");
    EXPECT_EQ(lines[1]["completed"], true);
    EXPECT_EQ(lines[1]["score"], 3.0);
    EXPECT_EQ(lines[1]["level"], "7");
    EXPECT_EQ(lines[1]["extraProperties"], (nlohmann::json{{"mode", "daily"}}));
    EXPECT_EQ(lines[2]["completed"], false);
    EXPECT_EQ(lines[2]["level"], "8");
    EXPECT_TRUE(lines[2]["extraProperties"].is_object());
}

TEST_F(AnalyticsFile, AnEventSurvivesAKillRightAfterIt) {
    // The sink has to live in a process of its own, since SIGKILL cannot be caught and would end
    // the test run too.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        rw::JsonLinesAnalytics sink(File());
        sink.GameFinished(true, 2.0f, "5", {});
        raise(SIGKILL);  // no destructor, no exit handlers: only what already reached the file
    }
    int status = 0;
    // Waiting comes before reading, so the child has finished writing. The signal check then
    // proves that it died by a signal and did not leave by a normal exit that could have flushed
    // buffers.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], "5");
}

TEST_F(AnalyticsFile, ALaterRunAppendsToTheSameFile) {
    // Each sink is a temporary, destroyed at the end of its statement, so the first has ended
    // before the second opens the file.
    rw::JsonLinesAnalytics(File()).GameStarted("1");
    rw::JsonLinesAnalytics(File()).GameStarted("2");
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["level"], "2");
}

TEST_F(AnalyticsFile, ABadFileIsKeptAsideWithOneLineAndANewOneIsStarted) {
    // The cases cover a last line cut short, text that is not JSON, and valid JSON that is not an
    // object. Strings with a NUL inside are built with an explicit length or by appending, because
    // a plain literal would end at the NUL.
    for (const std::string& bad : {std::string("{\"event\":\"game_started\"}\n{\"event\":"),
                                   std::string("not json\n"), std::string("[1]\n"),
                                   // a reader that stops at the NUL would take this for a sound line
                                   std::string("{\"event\":\"game_started\"}\0garbage\n", 34),
                                   // what a power cut can leave at the end
                                   std::string("{\"event\":\"game_started\"}\n") + std::string(16, '\0')}) {
        // Clears both files, so that neither the log nor the file set aside can come from the case
        // before.
        std::filesystem::remove(File());
        std::filesystem::remove(dir / "analytics.jsonl.bad");
        // The temporary stream closes at the end of the statement, which puts the bytes on disk
        // before the sink looks at them.
        std::ofstream(File(), std::ios::binary) << bad;
        std::ostringstream messages;
        rw::JsonLinesAnalytics sink(File(), messages);
        sink.GameStarted("4");
        // Byte for byte the same, sound lines included; the new log starts with the new event
        // alone and takes nothing over.
        EXPECT_EQ(rw::ReadWholeFile(dir / "analytics.jsonl.bad"), bad);
        const std::string said = messages.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(messages.str().find((dir / "analytics.jsonl.bad").string()), std::string::npos)
            << messages.str();
        const auto lines = Lines(File());
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(lines[0]["level"], "4");
    }
}

// A link or a folder in the file's place is moved aside as it is; nothing is written where a link points.
TEST_F(AnalyticsFile, ALinkOrAFolderInItsPlaceIsMovedAsideAndNeverFollowed) {
    ScratchDir elsewhere;
    const std::filesystem::path outside = elsewhere / "outside.jsonl";
    const std::string outsideLog = "{\"event\":\"game_started\"}\n";
    using Make = std::function<void()>;
    for (const auto& [name, make] :
         {std::pair<const char*, Make>{"dangling link",
                                       [&] { std::filesystem::create_symlink(outside, File()); }},
          std::pair<const char*, Make>{"link to a log outside",
                                       [&] {
                                           std::ofstream(outside) << outsideLog;
                                           std::filesystem::create_symlink(outside, File());
                                       }},
          std::pair<const char*, Make>{"folder",
                                       [&] { std::filesystem::create_directories(File() / "inside"); }}}) {
        // Removes a link itself and not what it points to, which is why `outside` is removed
        // separately.
        std::filesystem::remove_all(File());
        std::filesystem::remove_all(dir / "analytics.jsonl.bad");
        std::filesystem::remove(outside);
        make();
        // Asks about the link and not its target, so a link and a folder can be told apart here
        // and compared after the move.
        const auto type = std::filesystem::symlink_status(File()).type();
        std::ostringstream messages;
        {
            rw::JsonLinesAnalytics sink(File(), messages);
            sink.GameStarted("4");
        }
        EXPECT_NE(messages.str().find("analytics.jsonl.bad"), std::string::npos)
            << name << ": " << messages.str();
        EXPECT_EQ(std::filesystem::symlink_status(dir / "analytics.jsonl.bad").type(), type) << name;
        EXPECT_EQ(Lines(File()).size(), 1u) << name;
        // Where the target existed, its text must be unchanged. For the dangling link, an event
        // written through it would have created the target with text other than `outsideLog`.
        EXPECT_EQ(rw::ReadWholeFile(outside).value_or(""), std::filesystem::exists(outside) ? outsideLog : "")
            << name;
    }
}

TEST_F(AnalyticsFile, ALogPastTheRotationSizeKeepsItsNewestWholeLines) {
    {
        std::ofstream out(File(), std::ios::binary);
        const std::string padding(100, 'x');
        // Writes numbered lines until the file is just past the rotation size, so the sink has to
        // trim it; the numbers and padding keep each line a complete event.
        for (int i = 0; out.tellp() <= rw::JsonLinesAnalytics::ROTATE_BYTES; ++i)
            out << "{\"event\":\"game_started\",\"level\":\"" << i << "\",\"pad\":\"" << padding << "\"}\n";
        out << "{\"event\":\"game_started\",\"level\":\"last before\"}\n";
    }
    std::ostringstream messages;
    rw::JsonLinesAnalytics sink(File(), messages);
    sink.GameStarted("after");
    EXPECT_EQ(messages.str(), "");
    // The 100 bytes leave room for the event added after trimming. The lower bound on the next
    // line rules out a sink that simply empties the log.
    EXPECT_LE(std::filesystem::file_size(File()), rw::JsonLinesAnalytics::KEPT_BYTES + 100);
    EXPECT_GT(std::filesystem::file_size(File()), rw::JsonLinesAnalytics::KEPT_BYTES / 2);
    const auto lines = Lines(File());  // every line, the first included, is a whole event
    ASSERT_GE(lines.size(), 2u);
    // The newest line from before the rotation must come directly before the new event, so the
    // trimming takes lines from the front only.
    EXPECT_EQ(lines[lines.size() - 2]["level"], "last before");
    EXPECT_EQ(lines.back()["level"], "after");
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl.bad"));
}

TEST_F(AnalyticsFile, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    rw::JsonLinesAnalytics sink(File());
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that is not finished
    // here. By default the JSON library throws when it writes such text. Each bad byte becomes
    // U+FFFD, the bytes ef bf bd, in keys as well as in values.
    EXPECT_NO_THROW(sink.GameStarted("7\xff"));
    EXPECT_NO_THROW(sink.GameFinished(true, 1.0f, "7", {{"mode\xc3", "\xfe"}}));
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], "7\xef\xbf\xbd");
    EXPECT_EQ(lines[1]["extraProperties"], (nlohmann::json{{"mode\xef\xbf\xbd", "\xef\xbf\xbd"}}));
}

TEST_F(AnalyticsFile, WhenTheFileCannotBeWrittenEventsAreDroppedWithOneLine) {
    struct Case {
        const char* name;
        // Sets up the obstacle on disk and returns the log path that it blocks.
        std::function<std::filesystem::path()> make;
    };
    const std::vector<Case> cases = {
        {"the folder is a file",
         [&] {
             std::ofstream(dir / "plain-file") << "x";
             return dir / "plain-file" / "analytics.jsonl";
         }},
        {"the file is not ours to open",  // mode 000 holds back only a user who is not root
         [&] {
             std::filesystem::create_directories(dir / "locked");
             std::ofstream(dir / "locked" / "analytics.jsonl") << "{}\n";
             std::filesystem::permissions(dir / "locked" / "analytics.jsonl", std::filesystem::perms::none);
             return dir / "locked" / "analytics.jsonl";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = c.make();
        // Skipped for root, whom the file mode would not stop, so the events would be written and
        // no message would come.
        if (std::string(c.name) == "the file is not ours to open" && geteuid() == 0) continue;
        std::ostringstream messages;
        rw::JsonLinesAnalytics sink(file, messages);
        // What is said on opening is set apart, so the count below covers only what the three
        // events cause: one line in all, not one for each.
        const std::string opening = messages.str();
        sink.GameStarted("1");
        sink.GameFinished(true, 1.0f, "1", {});
        sink.GameStarted("2");
        const std::string said = messages.str().substr(opening.size());
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("events cannot be added to the analytics file " + file.string()),
                  std::string::npos)
            << said;
    }
    // The plain file standing where the folder should be must not be replaced or written to.
    EXPECT_EQ(rw::ReadWholeFile(dir / "plain-file"), "x");
}

}  // namespace
