#include "balls/CountLabel.h"

#include <gtest/gtest.h>

namespace {

// The glass's and the end zone's labels read alike: what the game writes, and nothing more.
TEST(CountLabel, ReadsTheNumberTheGameWritesAndZeroForAnythingElse) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"12", 12}, {"0", 0},  {" 7", 7}, {"+3", 3}, {"  +40", 40},
                          {"", 0},    {"  ", 0}, {"x9", 0}, {"-", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseCountLabel(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
