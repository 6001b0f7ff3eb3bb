/*
 * Checks door and star arithmetic from tables of inputs and expected results, and door labels one
 * by one, without a scene or physics. Each table runs in a single loop that prints the input on a
 * mismatch.
 */
#include <gtest/gtest.h>

#include "balls/DoorArithmetic.h"

namespace {

constexpr DoorSpec X(int32_t v) {
    return {DoorType::MULTIPLICATION, v};
}
constexpr DoorSpec M(int32_t v) {
    return {DoorType::SUBSTRACTION, v};
}

TEST(DoorArithmetic, MultipliesSubtractsAndNeverGoesBelowZero) {
    struct Case {
        int32_t count;
        std::vector<DoorSpec> doors;
        int32_t balls;
    };
    // Doors apply in list order: 10 through x5 then -45 is 50, then 5, while -45 first leaves
    // nothing to multiply. The INT32_MAX row needs the product to saturate instead of overflowing.
    const Case cases[] = {
        {15, {}, 15},
        {15, {X(2)}, 30},
        {1, {X(2), X(3)}, 6},  // balls born at a door are multiplied by the doors after it
        {7, {X(1)}, 7},        // a value of 1 or less adds no ball
        {7, {X(0)}, 7},
        {10, {M(3)}, 7},
        {2, {M(5)}, 0},  // a subtraction door absorbs what there is and no more
        {10, {X(5), M(45)}, 5},
        {10, {M(45), X(5)}, 0},
        {10, {{DoorType::ADDITION, 4}, {DoorType::DIVISION, 2}}, 10},
        {INT32_MAX, {X(3)}, INT32_MAX},
        {-4, {X(2)}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountBallsThroughDoors(c.count, c.doors), c.balls) << c.count;
}

TEST(DoorArithmetic, LabelsAreSignThenValue) {
    EXPECT_EQ(DoorLabel(X(5)), "x5");
    EXPECT_EQ(DoorLabel(M(45)), "-45");
    EXPECT_EQ(DoorLabel({DoorType::ADDITION, 1}), "+1");
    EXPECT_EQ(DoorLabel({DoorType::DIVISION, 2}), "/2");
}

TEST(Stars, OneTwoAndThreeTimesTheRequiredCount) {
    struct Case {
        int32_t balls, required;
        int stars;
    };
    // A star needs a whole multiple, so 29 of 10 is still 2, and a required count of 0 earns none.
    const Case cases[] = {{9, 10, 0},  {10, 10, 1}, {19, 10, 1},
                          {20, 10, 2}, {29, 10, 2}, {30, 10, 3},
                          {31, 10, 3}, {500, 0, 0}, {INT32_MAX, INT32_MAX, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StarsForBalls(c.balls, c.required), c.stars) << c.balls;
}

}  // namespace
