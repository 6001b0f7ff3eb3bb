/*
 * Runs the notifications command over data folders prepared in four ways: empty, filled by the
 * game's own service, holding a broken file, and holding control characters. The tests write
 * through the same file-backed service that the game uses, let it go out of scope, and only then
 * start the program on that folder. What the program prints is compared with what was scheduled,
 * with fire times read back as local time.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/device/Device.h"
#include "engine/device/FileLocalNotifications.h"
#include "services/notification/NotificationService.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

using Brenmoor::Notification::NotificationService;
using Brenmoor::Notification::Models::NotificationStrategy;
using Brenmoor::Notification::Models::NotificationStrategyTypes;
using Clock = std::chrono::system_clock;

// "YYYY-MM-DDTHH:MM:SS" read as local time; nullopt unless the whole text has that form.
std::optional<Clock::time_point> ParseLocal(const std::string& text) {
    // Zeroed first, because strptime leaves alone the fields its format does not name.
    std::tm local{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &local);
    // strptime accepts numbers without leading zeros, so the length is checked too: the full form
    // is exactly 19 characters, and "2024-1-2T3:4:5" is refused.
    if (!end || *end != '\0' || text.size() != 19) return std::nullopt;
    // Lets mktime work out whether summer time applies on that date. A fixed 0 could put a summer
    // date one hour off.
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

// A folder with no file in it is a normal state, not an error: both lists are present and empty in
// JSON, and the text form says so in words.
TEST(NotificationsCommand, AFreshDataFolderHasNoChannelAndNothingScheduled) {
    ScratchDir dir;
    const ProgramRun run = RunRollway("--data-dir " + dir.path().string() + " notifications --json", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json, (nlohmann::json{{"channels", nlohmann::json::array()},
                                    {"scheduled", nlohmann::json::array()}}));

    const ProgramRun text = RunRollway("--data-dir " + dir.path().string() + " notifications", false);
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.output.find("Nothing scheduled"), std::string::npos) << text.output;
}

TEST(NotificationsCommand, ListsWhatTheGameScheduledWithLocalFireTimes) {
    ScratchDir dir;
    NotificationStrategy strategy;
    strategy.Type = NotificationStrategyTypes::MIXED;
    strategy.Title = "New levels unlocked";
    strategy.Text = "Will you manage to have enough ball?";
    // Taken before scheduling, so that the expected fire times can be worked out from it.
    const auto start = Clock::now();
    {
        // The file is let go of, with everything written, when the context ends.
        const rw::EngineContext context;
        // The file-backed service has to be in place before the strategy runs, so that the
        // notifications go to the file the program will read.
        rw::Device::SetNotifications(
            std::make_unique<rw::FileLocalNotifications>(dir / rw::FileLocalNotifications::FILE_NAME));
        NotificationService::CreateFromStrategy(strategy);
    }

    const ProgramRun run = RunRollway("--data-dir " + dir.path().string() + " notifications --json", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto json = nlohmann::json::parse(run.output);
    ASSERT_EQ(json["channels"].size(), 1u);
    EXPECT_EQ(json["channels"][0]["id"], "rollwaychannel");
    const auto& scheduled = json["scheduled"];
    ASSERT_EQ(scheduled.size(), 5u);
    // One strategy gives five notifications, listed in the order of these day offsets.
    const int days[] = {1, 3, 7, 14, 30};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(scheduled[i]["channel"], "rollwaychannel");
        EXPECT_EQ(scheduled[i]["title"], "New levels unlocked");
        EXPECT_EQ(scheduled[i]["text"], "Will you manage to have enough ball?");
        const auto fire = ParseLocal(scheduled[i]["fireTime"].get<std::string>());
        ASSERT_TRUE(fire) << scheduled[i]["fireTime"];
        // Counted in elapsed hours, so 30 days is 720 hours even across a clock change. The five
        // seconds allow for the printed time having no fractions and for the moment between taking
        // the start and scheduling.
        const auto expected = start + std::chrono::hours(24 * days[i]);
        EXPECT_LE(std::chrono::abs(*fire - expected), std::chrono::seconds(5)) << scheduled[i]["fireTime"];
    }

    const ProgramRun text = RunRollway("--data-dir " + dir.path().string() + " notifications", false);
    EXPECT_NE(text.output.find("rollwaychannel"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Scheduled (5)"), std::string::npos) << text.output;
}

TEST(NotificationsCommand, ACorruptFileIsKeptAsideAndTheListingStartsFresh) {
    ScratchDir dir;
    // The JSON is cut off inside its first list, so it cannot be parsed. The program must still
    // exit with 0 and keep the unreadable file under a .bad name, so that its content is not lost.
    std::ofstream(dir / "notifications.json") << "{\"channels\": [";
    const ProgramRun run = RunRollway("--data-dir " + dir.path().string() + " notifications --json", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(nlohmann::json::parse(run.output)["scheduled"].empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "notifications.json.bad"));
}

TEST(NotificationsCommand, ControlCharactersInTheFileNeverReachTheTerminal) {
    ScratchDir dir;
    {
        // The inner block ends the service before the program opens the same file.
        rw::FileLocalNotifications service(dir / rw::FileLocalNotifications::FILE_NAME);
        rw::NotificationChannel channel;
        channel.id = "one";
        // An escape sequence that many terminals take as an order to change the window title,
        // ended by the bell character.
        channel.name = "\x1b]0;renamed\x07";
        service.RegisterChannel(channel);
        service.Send({"line\nbreak", "bell\x07", Clock::now()}, "one");
    }
    const ProgramRun run = RunRollway("--data-dir " + dir.path().string() + " notifications", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x07'), std::string::npos) << run.output;
    // The characters are shown as visible escapes, not dropped. The line break in the title
    // becomes a backslash and an n, which keeps the title and text on one line of the listing.
    EXPECT_NE(run.output.find("\\x1b]0;renamed\\x07"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line\\nbreak: bell\\x07"), std::string::npos) << run.output;
}

}  // namespace
