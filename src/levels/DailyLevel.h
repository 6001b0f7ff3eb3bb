#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "levels/DataLevel.h"
#include "levels/LevelPack.h"

// A day of the calendar.
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The daily level: one level of a pack of 366 for each local date. The pack lists its levels from the
// easiest to the hardest in seven runs, one per weekday from Monday to Sunday (the first 366 mod 7 runs
// one level longer); a date plays the run of its weekday, one level further each week, so that every week
// rises from an easy Monday to a hard Sunday.
namespace DailyLevel {

inline constexpr int PACK_SIZE = 366;

// Days from 1970-01-01 (negative before it), in the proleptic Gregorian calendar.
int64_t DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(int64_t days);
// 0 for Monday to 6 for Sunday.
int Weekday(CivilDate date);
// The pack index of a date, for a pack of `size` levels (at least 7).
int Index(CivilDate date, int size = PACK_SIZE);

// Today, by the device's local clock.
CivilDate Today();
// "2027-01-04", and back; none for a text that is not such a date.
std::string DateText(CivilDate date);
std::optional<CivilDate> ParseDate(const std::string& text);

// The pack built into the program (content/daily/daily-levels.txt), read once.
const LevelPack& Pack();
// A new level for a date.
DataLevel Build(CivilDate date);
// The pack's text, as built in.
const char* PackText();

// What the player has of the daily levels: the date of the last one won and the days won in a row.
struct Progress {
    std::string last;    // "DailyLast"; empty when none was won
    int32_t streak = 0;  // "DailyStreak"
};

// The progress after winning the level of `date`. Only a win on a date after the last one counts: a day
// won again, or a date before it (a clock moved backwards), changes nothing. The streak grows when the
// last win was the day before, and starts again at 1 otherwise.
Progress AfterWin(const Progress& before, CivilDate date, bool& counted);

// The streak as it stands on `today`: the saved one while the last win is today or yesterday, else 0.
int32_t StreakOn(const Progress& progress, CivilDate today);
// Whether the level of `today` is already won.
bool WonOn(const Progress& progress, CivilDate today);

}  // namespace DailyLevel
