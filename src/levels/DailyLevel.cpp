/*
 * Turns a calendar date into a day count, the count into a weekday and a week, and those into a
 * pack index, so a date finds its level without anything being stored. Progress keeps the last win
 * as text; it is parsed back into a day count so that gaps between wins are plain subtraction.
 */
#include "levels/DailyLevel.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "levels/LevelCatalogue.h"
#include "levels/LevelFile.h"

namespace DailyLevel {
namespace {

// Rounds down where C++ division cuts toward zero: -1 / 7 is 0 but the floor is -1, which keeps
// dates before the epoch in the right week.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// 1970-01-05 was a Monday.
constexpr int64_t kFirstMonday = 4;

}  // namespace

// The civil-calendar conversions of H. Hinnant's public-domain date algorithms.
int64_t DaysFromCivil(CivilDate date) {
    // The year is counted from March, so the leap day comes last in it; January and February
    // belong to the year before.
    const int64_t y = date.year - (date.month <= 2);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (date.month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

int Weekday(CivilDate date) {
    // 1970-01-01 gives -4, which the floor turns into 3, a Thursday.
    const int64_t days = DaysFromCivil(date) - kFirstMonday;
    return static_cast<int>(days - FloorDiv(days, 7) * 7);
}

int Index(CivilDate date, int size) {
    const int64_t days = DaysFromCivil(date) - kFirstMonday;
    const int64_t week = FloorDiv(days, 7);
    const int weekday = Weekday(date);
    const int base = size / 7, longer = size % 7;
    // With 366 levels, base is 52 and longer 2: Tuesday starts at 53 with 53 levels, Wednesday at
    // 106 with 52.
    const int runStart = weekday * base + std::min(weekday, longer);
    const int runSize = base + (weekday < longer ? 1 : 0);
    // The week wraps within its run. A size below 7 would leave a run empty and divide by zero
    // here, hence the size test in Build.
    return runStart + static_cast<int>(week - FloorDiv(week, runSize) * runSize);
}

CivilDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(CivilDate date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CivilDate> ParseDate(const std::string& text) {
    CivilDate date;
    char end = 0;
    // The last %c matches only a leftover character, which makes the count 4 and refuses the text.
    if (text.size() != 10 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &end) != 3)
        return std::nullopt;
    // A date that does not exist (2027-02-30) does not come back as itself.
    if (date.month < 1 || date.month > 12 || CivilFromDays(DaysFromCivil(date)) != date) return std::nullopt;
    return date;
}

const LevelPack& Pack() {
    static const LevelPack pack = LevelFile::ReadText(PackText(), "content/daily/daily-levels.txt").pack;
    return pack;
}

DataLevel Build(CivilDate date) {
    const LevelPack& pack = Pack();
    // The pack's test keeps it whole; a pack that did not read would still leave a level to play.
    if (pack.size() < 7) return LevelCatalogue::Build(0);
    return pack.Build(Index(date, pack.size()));
}

Progress AfterWin(const Progress& before, CivilDate date, bool& counted) {
    const std::optional<CivilDate> last = ParseDate(before.last);
    const int64_t today = DaysFromCivil(date);
    // An empty or unreadable last date counts as no win yet, so the streak then starts at 1.
    counted = !last || today > DaysFromCivil(*last);
    if (!counted) return before;
    const bool yesterday = last && today == DaysFromCivil(*last) + 1;
    return {DateText(date), yesterday ? before.streak + 1 : 1};
}

int32_t StreakOn(const Progress& progress, CivilDate today) {
    const std::optional<CivilDate> last = ParseDate(progress.last);
    if (!last) return 0;
    const int64_t gap = DaysFromCivil(today) - DaysFromCivil(*last);
    // A last win dated after today gives a negative gap, and so 0.
    return gap == 0 || gap == 1 ? progress.streak : 0;
}

bool WonOn(const Progress& progress, CivilDate today) {
    const std::optional<CivilDate> last = ParseDate(progress.last);
    return last && *last == today;
}

}  // namespace DailyLevel
