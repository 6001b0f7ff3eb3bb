#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device/DataFiles.h"
#include "engine/device/JsonLinesAnalytics.h"
#include "support/ScratchDir.h"

namespace {

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream text(rw::ReadWholeFile(file).value_or(""));
    std::string line;
    while (std::getline(text, line))
        out.push_back(nlohmann::json::parse(line));
    return out;
}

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
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        rw::JsonLinesAnalytics sink(File());
        sink.GameFinished(true, 2.0f, "5", {});
        raise(SIGKILL);  // no destructor, no exit handlers: only what already reached the file
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], "5");
}

TEST_F(AnalyticsFile, ALaterRunAppendsToTheSameFile) {
    rw::JsonLinesAnalytics(File()).GameStarted("1");
    rw::JsonLinesAnalytics(File()).GameStarted("2");
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["level"], "2");
}

TEST_F(AnalyticsFile, ABadFileIsKeptAsideAndANewOneIsStarted) {
    for (const std::string bad : {"{\"event\":\"game_started\"}\n{\"event\":", "not json\n", "[1]\n"}) {
        std::filesystem::remove(File());
        std::filesystem::remove(dir / "analytics.jsonl.bad");
        std::ofstream(File()) << bad;
        rw::JsonLinesAnalytics sink(File());
        sink.GameStarted("4");
        EXPECT_EQ(rw::ReadWholeFile(dir / "analytics.jsonl.bad"), bad);
        const auto lines = Lines(File());
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(lines[0]["level"], "4");
    }
}

TEST_F(AnalyticsFile, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    rw::JsonLinesAnalytics sink(File());
    EXPECT_NO_THROW(sink.GameStarted("7\xff"));
    EXPECT_NO_THROW(sink.GameFinished(true, 1.0f, "7", {{"mode\xc3", "\xfe"}}));
    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], "7\xef\xbf\xbd");
    EXPECT_EQ(lines[1]["extraProperties"], (nlohmann::json{{"mode\xef\xbf\xbd", "\xef\xbf\xbd"}}));
}

TEST_F(AnalyticsFile, WhenTheFileCannotBeWrittenEventsAreDropped) {
    std::ofstream(dir / "plain-file") << "x";
    rw::JsonLinesAnalytics sink(dir / "plain-file" / "analytics.jsonl");
    sink.GameStarted("1");
    sink.GameFinished(true, 1.0f, "1", {});
    EXPECT_EQ(rw::ReadWholeFile(dir / "plain-file"), "x");
}

}  // namespace
