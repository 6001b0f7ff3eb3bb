#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/DoorType.h"

// A door as the solver counts it: its operation and its value when the balls arrive.
struct DoorSpec {
    DoorType type = DoorType::MULTIPLICATION;
    int32_t value = 0;

    friend bool operator==(const DoorSpec&, const DoorSpec&) = default;
};

// The number of balls that leave a track whose doors, in rolling order, are `doors`, when `count` balls
// enter it. A multiplication door turns every ball into `value` balls (a value of 1 or less adds none); a
// subtraction door absorbs up to `value` balls; addition and division doors change nothing. The count never
// falls below zero and is capped at INT32_MAX.
int32_t CountBallsThroughDoors(int32_t count, const std::vector<DoorSpec>& doors);

// "x5", "-45": the sign of the door followed by its value.
std::string DoorLabel(const DoorSpec& door);

// Stars lit by `balls` collected against `required`: one, two or three at one, two and three times the
// required count; none when the required count is 0 or less.
int StarsForBalls(int32_t balls, int32_t required);
