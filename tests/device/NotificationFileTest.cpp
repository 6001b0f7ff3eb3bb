/*
 * Drives the notification service that keeps channels and scheduled entries in a JSON file, mostly
 * by changing things through one instance and reading them back through another opened on the same
 * path, so that the answers come from the disk. The fixture gives each test a fresh scratch folder
 * and the path of the file in it. Several tests put something unusable at that path before the
 * service opens, then check the message it prints, the copy it sets aside and whether it can still
 * save. The last test calls the move-aside helper directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device/DataFiles.h"
#include "engine/device/FileLocalNotifications.h"
#include "support/ScratchDir.h"

namespace {

using namespace std::chrono_literals;

// Name and description derive from the id, so a mixed-up channel shows in a comparison. The
// importance is left as constructed, which the renaming test relies on when it compares with
// IMPORTANCE_DEFAULT.
rw::NotificationChannel Channel(const std::string& id) {
    rw::NotificationChannel c;
    c.id = id;
    c.name = id + " name";
    c.description = id + " description";
    c.canShowBadge = true;
    c.vibrationPattern = {0, 100, 50, 100};
    return c;
}

// A file that cannot be read gives a marker that is neither JSON nor any expected content, so the
// caller's parse or comparison fails instead of passing on an empty result.
std::string Slurp(const std::filesystem::path& path) {
    return rw::ReadWholeFile(path).value_or("<unreadable>");
}

class NotificationFile : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir / rw::FileLocalNotifications::FILE_NAME; }
    ScratchDir dir;
};

TEST_F(NotificationFile, ChannelsAndScheduledNotificationsOutliveTheService) {
    // Three days ahead, so neither entry falls due while the test runs.
    const auto fire = std::chrono::system_clock::now() + 72h;
    {
        // The inner scope destroys this service before the file is opened again, so the second one
        // can have its data from the file alone.
        rw::FileLocalNotifications service(File());
        service.RegisterChannel(Channel("one"));
        EXPECT_EQ(service.Send({"Title", "Text", fire}, "one"), 1);
        EXPECT_EQ(service.Send({"Again", "More", fire + 1h}, "one"), 2);
    }
    rw::FileLocalNotifications reopened(File());
    const auto channels = reopened.Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "one");
    EXPECT_EQ(channels[0].description, "one description");
    EXPECT_TRUE(channels[0].canShowBadge);
    EXPECT_EQ(channels[0].vibrationPattern, (std::vector<int64_t>{0, 100, 50, 100}));
    const auto scheduled = reopened.Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].channelId, "one");
    EXPECT_EQ(scheduled[0].notification.title, "Title");
    EXPECT_EQ(scheduled[1].notification.text, "More");
    // The file holds whole milliseconds (fireTimeMs) while the clock may count finer, so both
    // sides are rounded down before they are compared.
    EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(scheduled[1].notification.fireTime),
              std::chrono::floor<std::chrono::milliseconds>(fire + 1h));
    // Ids 1 and 2 were given out before the reload. A count that restarted would give 1 again, and
    // two scheduled entries would share an id.
    EXPECT_EQ(reopened.Send({"Third", "", fire}, "one"), 3) << "ids go on after a reload";
}

TEST_F(NotificationFile, CancelAllEmptiesTheScheduleForGoodButKeepsTheChannels) {
    {
        rw::FileLocalNotifications service(File());
        service.RegisterChannel(Channel("one"));
        // This entry is due at once, and no check depends on whether it has fired: the schedule
        // must be empty after the cancel either way.
        service.Send({"Title", "Text", std::chrono::system_clock::now()}, "one");
        service.CancelAll();
    }
    rw::FileLocalNotifications reopened(File());
    EXPECT_TRUE(reopened.Scheduled().empty());
    EXPECT_EQ(reopened.Channels().size(), 1u);
}

TEST_F(NotificationFile, RegisteringAKnownIdChangesOnlyItsNameAndDescription) {
    rw::FileLocalNotifications service(File());
    service.RegisterChannel(Channel("one"));
    // Differs from the registered channel in three fields. The name must be taken over, while
    // importance 5 and the cleared badge flag must be ignored.
    rw::NotificationChannel changed = Channel("one");
    changed.name = "renamed";
    changed.importance = 5;
    changed.canShowBadge = false;
    service.RegisterChannel(changed);
    service.RegisterChannel(Channel("two"));
    // Reads the file while the first service is still alive, so each registration must have been
    // saved by the time it returned and not left for the destructor.
    const auto channels = rw::FileLocalNotifications(File()).Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].name, "renamed");
    EXPECT_EQ(channels[0].importance, rw::NotificationChannel::IMPORTANCE_DEFAULT);
    EXPECT_TRUE(channels[0].canShowBadge);
    // The renamed channel kept its place in the list and was not added a second time, so "two"
    // comes second.
    EXPECT_EQ(channels[1].id, "two");
}

TEST_F(NotificationFile, TheFileIsAlwaysWholeJsonWithNoTemporaryLeftBehind) {
    rw::FileLocalNotifications service(File());
    service.RegisterChannel(Channel("one"));
    for (int i = 0; i < 3; ++i) {
        service.Send({"T", "X", std::chrono::system_clock::now()}, "one");
        // The parser throws on a file that is empty or cut short, so getting past this line after
        // each Send shows that the save was complete.
        const auto json = nlohmann::json::parse(Slurp(File()));
        EXPECT_EQ(json.at("scheduled").size(), static_cast<size_t>(i + 1));
    }
    // The name has to match for each entry in the folder, so a leftover temporary file fails here
    // whatever it is called.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), rw::FileLocalNotifications::FILE_NAME);
}

TEST_F(NotificationFile, ABadFileIsKeptAsideAndTheServiceStartsEmpty) {
    // The texts fail at different stages: parsing, the shape of the document, the kind of a field,
    // and the range of a number. 9000000000000000000 milliseconds fits in 64 bits but no longer
    // does in the finer ticks of a nanosecond clock. 4294967297 is 2^32 + 1, which would turn into
    // a harmless-looking 1 if it were simply cut to 32 bits.
    const std::vector<std::string> badContents = {
        "{\"channels\": [",                                                 // cut short
        "[]",                                                               // not an object
        "{\"channels\": {}, \"scheduled\": [], \"nextId\": 1}",             // channels not a list
        "{\"channels\": [{\"id\": 7}], \"scheduled\": [], \"nextId\": 1}",  // wrong kind of field
        "{\"channels\": [], \"scheduled\": [{\"id\": 1}], \"nextId\": 1}",  // missing fields
        // numbers the service cannot hold: a fire time past the clock's range, a fraction or an id wider
        // than 32 bits where a whole number is kept
        "{\"channels\": [], \"scheduled\": [{\"id\": 1, \"channel\": \"c\", \"title\": \"t\", \"text\": "
        "\"x\", "
        "\"fireTimeMs\": 9000000000000000000}], \"nextId\": 2}",
        "{\"channels\": [], \"scheduled\": [{\"id\": 1, \"channel\": \"c\", \"title\": \"t\", \"text\": "
        "\"x\", "
        "\"fireTimeMs\": 1e300}], \"nextId\": 2}",
        "{\"channels\": [], \"scheduled\": [], \"nextId\": 4294967297}",
        "{\"channels\": [{\"id\": \"c\", \"name\": \"n\", \"description\": \"d\", \"importance\": 1e300, "
        "\"lockScreenVisibility\": 0, \"canBypassDnd\": false, \"canShowBadge\": false, \"enableLights\": "
        "false, "
        "\"enableVibration\": false, \"vibrationPattern\": []}], \"scheduled\": [], \"nextId\": 1}",
        "",
    };
    for (const std::string& bad : badContents) {
        // Both names must be free at the start of a round. With an earlier .bad file still there,
        // this round's file would go to .bad.2 and the checks below would read the wrong one.
        std::filesystem::remove(File());
        std::filesystem::remove(dir / "notifications.json.bad");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the service opens the file.
        std::ofstream(File()) << bad;
        std::ostringstream messages;
        rw::FileLocalNotifications service(File(), messages);
        const std::string said = messages.str();
        // One newline means one message on one line, so a parser error that spans several lines
        // must be joined before it is printed.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(messages.str().find((dir / "notifications.json.bad").string()), std::string::npos)
            << messages.str();
        EXPECT_TRUE(service.Channels().empty()) << bad;
        EXPECT_TRUE(service.Scheduled().empty()) << bad;
        EXPECT_FALSE(std::filesystem::exists(File())) << bad;
        EXPECT_EQ(Slurp(dir / "notifications.json.bad"), bad);
        service.RegisterChannel(Channel("fresh"));
        EXPECT_EQ(rw::FileLocalNotifications(File()).Channels().size(), 1u) << "the new file works";
    }
}

TEST_F(NotificationFile, IdsAtTheTopOfTheRangeStayUsable) {
    // Two ways to reach the top of the range: an entry that already has id 2147483647 while nextId
    // lags behind at 1, and a counter that stands there itself. In both, the next id is held at
    // INT32_MAX and repeats, where a plain increment would overflow.
    for (const char* ids : {"\"scheduled\": [{\"id\": 2147483647, \"channel\": \"c\", \"title\": \"t\", "
                            "\"text\": \"x\", \"fireTimeMs\": 0}], \"nextId\": 1",
                            "\"scheduled\": [], \"nextId\": 2147483647"}) {
        // Opening for output truncates, so the second round replaces what the first round's
        // service saved.
        std::ofstream(File()) << "{\"channels\": [], " << ids << "}";
        rw::FileLocalNotifications service(File());
        EXPECT_EQ(service.Send({"T", "X", std::chrono::system_clock::now()}, "c"), INT32_MAX) << ids;
        EXPECT_EQ(service.Send({"T", "X", std::chrono::system_clock::now()}, "c"), INT32_MAX) << ids;
        EXPECT_TRUE(std::filesystem::exists(File())) << ids;
    }
}

TEST_F(NotificationFile, TextThatIsNotUtf8IsKeptWithReplacementCharacters) {
    {
        rw::FileLocalNotifications service(File());
        rw::NotificationChannel channel = Channel("one");
        // The byte e9 is Latin-1 for an accented e. In UTF-8 it opens a sequence of three bytes,
        // so at the end of the text it is malformed.
        channel.name = "caf\xe9";
        // The JSON library by default throws when it writes a string that is not UTF-8, so the
        // service has to deal with such text before or while saving.
        EXPECT_NO_THROW(service.RegisterChannel(channel));
        EXPECT_NO_THROW(service.Send({"T\xff", "X", std::chrono::system_clock::now()}, "one"));
    }
    rw::FileLocalNotifications reopened(File());
    ASSERT_EQ(reopened.Channels().size(), 1u);
    // The bytes ef bf bd are U+FFFD, the replacement character, here one for the one bad byte. The
    // letters before it are kept.
    EXPECT_EQ(reopened.Channels()[0].name, "caf\xef\xbf\xbd");
    ASSERT_EQ(reopened.Scheduled().size(), 1u);
    EXPECT_EQ(reopened.Scheduled()[0].notification.title, "T\xef\xbf\xbd");
}

// A folder or a link in the file's place is moved aside as it is; nothing is read or written through a link.
TEST_F(NotificationFile, AFolderOrALinkInItsPlaceIsMovedAsideAndNeverFollowed) {
    ScratchDir elsewhere;
    const std::filesystem::path outside = elsewhere / "outside.json";
    // Valid content on purpose: a service that followed the link would load it without complaint,
    // and the check for a message would catch that.
    const std::string outsideFile = "{\"channels\": [], \"scheduled\": [], \"nextId\": 1}";
    using Make = std::function<void()>;
    for (const auto& [name, make] :
         {std::pair<const char*, Make>{"folder",
                                       [&] { std::filesystem::create_directories(File() / "inside"); }},
          std::pair<const char*, Make>{"dangling link",
                                       [&] { std::filesystem::create_symlink(outside, File()); }},
          std::pair<const char*, Make>{"link to a file outside", [&] {
                                           std::ofstream(outside) << outsideFile;
                                           std::filesystem::create_symlink(outside, File());
                                       }}}) {
        // remove_all copes with the non-empty folder the first case leaves under the .bad name,
        // and on a link it removes the link itself and not its target.
        std::filesystem::remove_all(File());
        std::filesystem::remove_all(dir / "notifications.json.bad");
        std::filesystem::remove(outside);
        make();
        // Taken before the service opens, as the entry is moved then. symlink_status reports the
        // link itself, where status would report the target, or nothing found for a dangling link.
        const auto type = std::filesystem::symlink_status(File()).type();
        std::ostringstream messages;
        rw::FileLocalNotifications service(File(), messages);
        EXPECT_TRUE(service.Scheduled().empty()) << name;
        EXPECT_NE(messages.str().find("notifications.json.bad"), std::string::npos)
            << name << ": " << messages.str();
        // The same type under the new name shows that the entry was renamed and not copied or
        // resolved.
        EXPECT_EQ(std::filesystem::symlink_status(dir / "notifications.json.bad").type(), type) << name;
        service.RegisterChannel(Channel("one"));
        EXPECT_EQ(rw::FileLocalNotifications(File()).Channels().size(), 1u) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(File()))) << name;
        // With the folder and the dangling link there is no outside file, so both sides are empty.
        // Had the save gone through the dangling link, the outside file would exist and hold
        // channel "one", which differs from outsideFile.
        EXPECT_EQ(rw::ReadWholeFile(outside).value_or(""),
                  std::filesystem::exists(outside) ? outsideFile : "")
            << name;
    }
}

// Whatever stops the file being written, the service goes on in memory and says so once.
TEST_F(NotificationFile, WhenTheFileCannotBeWrittenTheServiceGoesOnInMemoryAndSaysSoOnce) {
    // make sets up the obstruction and returns the path to open. It is a function so that each
    // case touches the folder only when its turn comes.
    struct Case {
        const char* name;
        std::function<std::filesystem::path()> make;  // where the file is to be
        const char* why;                              // a part of the line
    };
    const std::vector<Case> cases = {
        {"the folder is a file",
         [&] {
             // A plain file stands where a parent folder is needed, so the system itself refuses
             // the path, and its own error text is what the message must carry.
             std::ofstream(dir / "plain-file") << "x";
             return dir / "plain-file" / "notifications.json";
         },
         "Not a directory"},
        {"the temporary file's name is a folder",
         [&] {
             // Only the temporary name is taken here and the final name is free, so the save must
             // fail at the temporary step.
             std::filesystem::create_directories(dir / "tmp-folder" / "notifications.json.tmp");
             return dir / "tmp-folder" / "notifications.json";
         },
         "notifications.json.tmp is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        rw::FileLocalNotifications service(c.make(), messages);
        // Three changes in a row, each of which would be saved. The count of newlines below shows
        // that the failure is reported once and not once per change.
        service.RegisterChannel(Channel("one"));
        service.Send({"T", "X", std::chrono::system_clock::now()}, "one");
        service.CancelAll();
        EXPECT_EQ(service.Channels().size(), 1u);
        const std::string said = messages.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("reminders could not be saved"), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
    }
}

TEST_F(NotificationFile, AFilePastTheCapIsSetAsideUnreadAndTheServiceStartsEmpty) {
    {
        std::ofstream out(File());
        out << "{\"channels\": [], \"nextId\": 1, \"scheduled\": [";
        const std::string entry =
            "{\"id\": 1, \"channel\": \"c\", \"title\": \"t\", \"text\": \"x\", \"fireTimeMs\": 0}";
        // Runs until the entries with their commas exceed the cap. One more entry without a comma
        // then closes the list, so the file is valid JSON and its size is the one reason to refuse
        // it.
        for (int64_t written = 0; written <= rw::FileLocalNotifications::MAX_BYTES;
             written += entry.size() + 1)
            out << entry << ",";
        out << entry << "]}";
    }
    // Measured after the inner scope has closed the stream, as buffered bytes would otherwise be
    // missing from the size.
    const auto size = std::filesystem::file_size(File());
    std::ostringstream messages;
    rw::FileLocalNotifications service(File(), messages);
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_NE(messages.str().find(std::to_string(size) + " bytes"), std::string::npos) << messages.str();
    EXPECT_EQ(std::filesystem::file_size(dir / "notifications.json.bad"), size);
}

TEST_F(NotificationFile, TheFileNeverGrowsPastTheCapTheOldestNotificationsGiveWay) {
    rw::FileLocalNotifications service(File());
    service.RegisterChannel(Channel("one"));
    // Fifty texts of a fortieth of the cap come to about 1.25 times the cap before any other field
    // is counted, so some entries must be dropped.
    const size_t textBytes = rw::FileLocalNotifications::MAX_BYTES / 40;
    const std::string text(textBytes, 'x');
    // Fire times rise by a minute per entry, so the first sent is also the first due, and "oldest"
    // means the same in either sense.
    const auto start = std::chrono::system_clock::now();
    const int sent = 50;
    for (int i = 0; i < sent; ++i)
        service.Send({"T" + std::to_string(i), text, start + std::chrono::minutes(i)}, "one");
    EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(File())),
              rw::FileLocalNotifications::MAX_BYTES);
    rw::FileLocalNotifications reread(File());
    ASSERT_FALSE(reread.Scheduled().empty());
    EXPECT_LT(reread.Scheduled().size(), static_cast<size_t>(sent));
    // The newest title is T49. Dropping from the wrong end would leave an earlier one last.
    EXPECT_EQ(reread.Scheduled().back().notification.title, "T" + std::to_string(sent - 1))
        << "the newest stay";
    EXPECT_EQ(reread.Channels().size(), 1u);
}

TEST_F(NotificationFile, ADamagedFilesBytesThatAreNotUtf8AreEscapedInTheMessage) {
    std::ofstream(File()) << "{\"channels\": \xff\xfe\x80}";
    std::ostringstream messages;
    rw::FileLocalNotifications service(File(), messages);
    const std::string said = messages.str();
    // The parser's error text may quote the bytes it stopped at, and raw ones would make the
    // message malformed. The next check looks for the four characters of the escape, a backslash
    // followed by xff.
    EXPECT_EQ(said.find('\xff'), std::string::npos) << said;
    EXPECT_NE(said.find("\\xff"), std::string::npos) << said;
}

// The first file takes the plain .bad name. The second finds it taken and gets .bad.2, the third
// .bad.3, so numbering starts at 2 and earlier copies keep their content.
TEST(DataFiles, MoveAsideNeverOverwritesAnEarlierBadFile) {
    ScratchDir dir;
    const auto file = dir / "data.json";
    for (const char* content : {"first", "second", "third"}) {
        std::ofstream(file) << content;
        rw::MoveAside(file);
    }
    EXPECT_EQ(Slurp(dir / "data.json.bad"), "first");
    EXPECT_EQ(Slurp(dir / "data.json.bad.2"), "second");
    EXPECT_EQ(Slurp(dir / "data.json.bad.3"), "third");
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
