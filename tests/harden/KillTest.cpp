// A phone kills the game at any moment. A child process plays level after level headless on a real data
// folder and is killed at random: at a random time, or just after it announced a write (the win's batch,
// another store write, or a change to the reminders) with a random delay of a few milliseconds, so that
// many kills land inside the writes. After each kill the next start opens the store, the reminders and the
// analytics files, and every time: nothing was set aside as damaged, the saved level and the diamonds
// moved together (both or neither), and over the run play went on from level to level. Between levels the
// child spends its diamonds on ball skins; the diamonds counted are the balance plus the prices of the
// skins owned plus what the hints bought cost, so a purchase cut by a kill must leave them as they were.
//
// ROLLWAY_KILLS sets the number of kills (50 unless set; scripts/kill-harness.sh runs 500).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "autoplay/LevelRun.h"
#include "balls/BallSkins.h"
#include "content/Content.h"
#include "engine/device/Device.h"
#include "engine/device/FileLocalNotifications.h"
#include "engine/device/JsonLinesAnalytics.h"
#include "engine/device/SqliteKeyValueStore.h"
#include "game/Constants.h"
#include "game/GameSetup.h"
#include "game/HintController.h"
#include "harden/Announcing.h"
#include "support/ScratchDir.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The preference store's file: the one database the game keeps in its data folder.
std::filesystem::path StoreFile(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".db") return entry.path();
    return dir / "prefs.db";
}

// The child: the game's own services on `dir`, announcing their writes on `fd`, playing the saved level
// again and again. Never returns.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, int fd) {
    RegisterContent();
    OpenGameServices(dir.string());
    rw::Device::SetStore(std::make_unique<AnnouncingStore>(rw::OpenSqliteStore(StoreFile(dir)), fd));
    rw::Device::SetNotifications(std::make_unique<AnnouncingNotifications>(
        std::make_unique<rw::FileLocalNotifications>(dir / rw::FileLocalNotifications::FILE_NAME), fd));
    for (;;) {
        const int32_t level = rw::Device::Store().GetInt(Constants::CURRENT_LEVEL_KEY, 1);
        RunLevel(level);
        // The cheapest skin not owned yet, when the balance reaches it.
        for (int skin = 1; skin <= BallSkins::COUNT; ++skin) {
            if (BallSkins::IsOwned(skin)) continue;
            BallSkins::Buy(skin);
            break;
        }
    }
}

struct Saved {
    int32_t level = 1;
    int32_t money = 0;
    int32_t owned = 0;  // skins bought, one bit each
    int32_t hints = 0;  // hints bought

    // Every diamond earned: those left and those spent.
    int64_t Earned() const {
        int64_t spent = int64_t{hints} * HintController::PRICE;
        for (int skin = 1; skin <= BallSkins::COUNT; ++skin)
            if (owned >> (skin - 1) & 1) spent += BallSkins::Get(skin).price;
        return money + spent;
    }
};

// What the next start finds: every file opens, none is set aside, and the two progress keys.
Saved OpenLikeTheNextStart(const std::filesystem::path& dir) {
    std::ostringstream messages;
    Saved saved;
    {
        std::unique_ptr<rw::KeyValueStore> store = rw::OpenSqliteStore(StoreFile(dir), messages);
        EXPECT_TRUE(store) << messages.str();
        if (store) {
            saved.level = store->GetInt(Constants::CURRENT_LEVEL_KEY, 1);
            saved.money = store->GetInt(Constants::MONEY_AMOUNT_KEY, 0);
            saved.owned = store->GetInt(Constants::OWNED_SKINS_KEY, 0);
            saved.hints = store->GetInt(Constants::HINTS_BOUGHT_KEY, 0);
        }
        rw::FileLocalNotifications reminders(dir / rw::FileLocalNotifications::FILE_NAME, messages);
        rw::JsonLinesAnalytics analytics(dir / rw::JsonLinesAnalytics::FILE_NAME, messages);
    }
    EXPECT_EQ(messages.str(), "") << "a start after a kill complained";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".bad"), std::string::npos) << "set aside: " << entry.path();
    return saved;
}

// Waits for the child's announcements; true when the `count`-th of kind `what` (any kind for 0) came.
bool WaitForAnnouncement(int fd, char what, int count, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int seen = 0;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;  // the child is gone
        for (ssize_t i = 0; i < n; ++i)
            if ((what == 0 || buffer[i] == what) && ++seen >= count) return true;
    }
    return false;
}

TEST(KillHarness, KilledAtRandomMomentsTheGameKeepsLevelAndBalanceTogetherAndPlaysOn) {
    const int kills = EnvInt("ROLLWAY_KILLS", 50);
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    std::mt19937 random(static_cast<uint32_t>(EnvInt("ROLLWAY_KILL_SEED", 13)));
    // Diamonds to spend from the start, so that skins are bought within the first kills.
    Saved last;
    last.money = 200;
    rw::OpenSqliteStore(StoreFile(dir.path()))->SetInt(Constants::MONEY_AMOUNT_KEY, last.money);
    int inWrites = 0;
    for (int k = 0; k < kills; ++k) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            PlayUntilKilled(dir.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Half the kills at a random moment of play, half just after an announced write.
        const int mode = static_cast<int>(random() % 4);
        if (mode == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1500));
        } else {
            const char kinds[] = {'b', 'w', 'n'};
            const char what = kinds[mode - 1];
            const int count = what == 'b' ? 1 : 1 + static_cast<int>(random() % 4);
            if (WaitForAnnouncement(pipeFds[0], what, count, std::chrono::seconds(60))) ++inWrites;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        const Saved now = OpenLikeTheNextStart(dir.path());
        const int32_t levels = now.level - last.level;
        const int64_t diamonds = now.Earned() - last.Earned();
        ASSERT_EQ(now.owned & ~0xFF, 0) << "kill " << k;
        ASSERT_GE(levels, 0) << "kill " << k;
        // Every level of the catalogue is won with one to three stars.
        if (levels == 0) {
            ASSERT_EQ(diamonds, 0) << "kill " << k << ": diamonds without the level, or a purchase half made";
        } else {
            ASSERT_GE(diamonds, levels) << "kill " << k << ": the level without its diamonds";
            ASSERT_LE(diamonds, 3 * levels) << "kill " << k;
        }
        last = now;
    }
    EXPECT_GT(last.level, 3) << "play went on from level to level";
    EXPECT_NE(last.owned, 0) << "skins were bought";
    std::printf(
        "%d kills, %d of them just after an announced write; saved level %d, %d diamonds, skins %#x\n", kills,
        inWrites, last.level, last.money, static_cast<unsigned>(last.owned));
}

}  // namespace
