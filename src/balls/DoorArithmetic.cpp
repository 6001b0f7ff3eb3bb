/*
 * Computes door effects, door labels and star ratings as pure functions, without touching any
 * scene object.
 */
#include "balls/DoorArithmetic.h"

#include <algorithm>

#include "levels/Door.h"

// The order of the doors matters: 10 balls through x5 then -45 leave 5, but through -45 then x5
// they leave 0.
int32_t CountBallsThroughDoors(int32_t count, const std::vector<DoorSpec>& doors) {
    int64_t balls = std::max<int64_t>(count, 0);
    for (const DoorSpec& door : doors) {
        switch (door.type) {
            case DoorType::MULTIPLICATION:
                // Both factors fit in 32 bits, so the 64-bit product cannot overflow before the
                // cap.
                if (door.value > 1) balls = std::min<int64_t>(balls * door.value, INT32_MAX);
                break;
            case DoorType::SUBSTRACTION:
                balls = std::max<int64_t>(balls - std::max(door.value, 0), 0);
                break;
            default:
                break;
        }
    }
    return static_cast<int32_t>(balls);
}

std::string DoorLabel(const DoorSpec& door) {
    const char16_t sign = Door(door.type, door.value).GetSignType();
    std::string label = std::to_string(door.value);
    if (sign != u'\0') label.insert(label.begin(), static_cast<char>(sign));
    return label;
}

int StarsForBalls(int32_t balls, int32_t required) {
    if (required <= 0) return 0;
    // Widened because three times a large requirement would overflow 32 bits.
    const int64_t b = balls;
    if (b >= 3 * int64_t{required}) return 3;
    if (b >= 2 * int64_t{required}) return 2;
    if (b >= required) return 1;
    return 0;
}
