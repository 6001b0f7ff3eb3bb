// A long session in one process: level after level through the loading scene, as the game plays them, with
// the saved progress carrying each to the next. Every level is won with no ball lost, and nothing piles up:
// from the second round of the catalogue on, at each result the scene holds no more objects, tweens, timed
// tasks or bodies than it did at the same entry thirteen levels before; once the session is over every object
// is gone; and (without sanitizers, which keep freed memory aside) resident memory between levels, taken over
// each round of the catalogue, stays within 5 % of what it was up to level 20.
//
// ROLLWAY_SOAK_LEVELS sets the number of levels (50 unless set; scripts/soak.sh plays 500).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "autoplay/LevelRun.h"
#include "content/Content.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/AnalyticsSink.h"
#include "engine/device/Device.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/LocalNotifications.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenRunner.h"
#include "game/Constants.h"
#include "game/GameSetup.h"
#include "support/ScratchDir.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

namespace {

constexpr int kCatalogue = 13;
constexpr int kSettleLevels = 20;

struct Held {
    int objects = 0, tweens = 0, tasks = 0, bodies = 0;
};

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

Held Count() {
    Held held;
    held.objects = rw::ObjectRegistry::LiveCount();
    if (rw::Scene* scene = rw::SceneManager::GetActiveScene()) {
        held.tweens = rw::TweenRunner::Of(*scene).count();
        held.tasks = scene->tasks().PendingCount();
        held.bodies = rw::PhysicsWorld::Of(*scene).bodyCount();
    }
    return held;
}

TEST(Soak, LevelAfterLevelInOneProcessWinsEachAndHoldsNothingMore) {
    const char* text = std::getenv("ROLLWAY_SOAK_LEVELS");
    const int levels = text && *text ? std::atoi(text) : 50;
    ScratchDir dir;
    const rw::EngineContext context;  // ends, with the store open in the folder, before the folder goes
    RegisterContent();
    OpenGameServices(dir.path().string());
    const int objectsBefore = rw::ObjectRegistry::LiveCount();

    std::vector<Held> held;
    std::vector<long> residentKb;
    for (int i = 0; i < levels; ++i) {
        const int32_t level = rw::Device::Store().GetInt(Constants::CURRENT_LEVEL_KEY, 1);
        ASSERT_EQ(level, i + 1) << "each win saved the next level";
        LevelRunOptions options;
        options.atResult = [&held] { held.push_back(Count()); };
        const LevelRunResult result = RunLevel(level, options);
        residentKb.push_back(ResidentKb());  // between levels: the scene and its engine are gone
        ASSERT_TRUE(result.won()) << "level " << level << ": " << ResultName(result) << " " << result.failure;
        EXPECT_EQ(result.lost, 0) << "level " << level << ": balls fell off the track";
        ASSERT_EQ(held.size(), static_cast<size_t>(i + 1));
        if (i < kCatalogue) continue;
        const Held& now = held[static_cast<size_t>(i)];
        const Held& before = held[static_cast<size_t>(i - kCatalogue)];
        EXPECT_LE(now.objects, before.objects) << "level " << level;
        EXPECT_LE(now.tweens, before.tweens) << "level " << level;
        EXPECT_LE(now.tasks, before.tasks) << "level " << level;
        EXPECT_LE(now.bodies, before.bodies) << "level " << level;
    }
    EXPECT_EQ(rw::ObjectRegistry::LiveCount(), objectsBefore) << "objects outlived the session's scenes";

    // Over each round of the catalogue's thirteen entries (a heavy entry lifts the memory for a while, a
    // light one lets it fall back), the median between levels against that of the round up to level 20.
    if (!kSanitized && levels >= kSettleLevels + kCatalogue) {
        auto medianOf = [&residentKb](size_t from) {
            std::vector<long> round(residentKb.begin() + static_cast<std::ptrdiff_t>(from),
                                    residentKb.begin() + static_cast<std::ptrdiff_t>(from + kCatalogue));
            std::nth_element(round.begin(), round.begin() + kCatalogue / 2, round.end());
            return round[kCatalogue / 2];
        };
        const long settled = medianOf(kSettleLevels - kCatalogue);
        long low = settled, high = settled;
        for (size_t from = kSettleLevels; from + kCatalogue <= residentKb.size(); from += kCatalogue) {
            const long median = medianOf(from);
            EXPECT_LE(median, settled * 105 / 100) << "round from level " << from + 1;
            EXPECT_GE(median, settled * 95 / 100) << "round from level " << from + 1;
            low = std::min(low, median);
            high = std::max(high, median);
        }
        std::printf(
            "resident memory between levels, median of each round of %d: %ld KB up to level %d, "
            "%ld to %ld KB after; peak %ld KB\n",
            kCatalogue, settled, kSettleLevels, low, high,
            *std::max_element(residentKb.begin(), residentKb.end()));
    }
}

}  // namespace
